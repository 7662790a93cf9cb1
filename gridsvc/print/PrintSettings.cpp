/*
 * Converts, reads, writes and checks page margins held as 64-bit integers in ten-thousandths of
 * their unit. FromText and Check throw AppError with a message for the user.
 */
#include "gridsvc/print/PrintSettings.h"

#include "gridsvc/FixedPoint.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"

#include <cmath>

namespace PrintMargins {
namespace {
qint64 scaled(qint64 margin, qint64 factorTenThousandths)
{
    // Multiplies in long double before dividing and rounding: 20000 (2 cm) times 3937 is
    // 78,740,000, divided by 10000 that is 7874, or 0.7874 in.
    return FixedPoint::Nearest((long double)margin * factorTenThousandths / FixedPoint::kOne).value();
}

const QString kNegative = QStringLiteral("页边距不能是负数！");
} // namespace

TPageParams Converted(const TPageParams &margins, TMeasureUnits from, TMeasureUnits to)
{
    if (from == to)
        return margins;
    // 3937 is 0.3937 and 25400 is 2.54, both in ten-thousandths.
    const qint64 factor = to == TMeasureUnits::Inches ? 3937 : 25400;
    return {scaled(margins.BottomMargin, factor), scaled(margins.LeftMargin, factor),
            scaled(margins.RightMargin, factor), scaled(margins.TopMargin, factor)};
}

qint64 FromText(const QString &text)
{
    const std::optional<double> value = NumberText::ToDouble(text);
    // Text that does not parse, is not finite or exceeds 1e9 in magnitude is refused before
    // scaling.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e9)
        throw AppError(QStringLiteral("页边距“%1”不是有效的数字！").arg(text.trimmed()));
    if (*value < 0)
        throw AppError(kNegative);
    return FixedPoint::Nearest(FixedPoint::Scaled(*value)).value();
}

QString ToText(qint64 margin) { return NumberText::FromDouble(FixedPoint::Amount(margin).toDouble()); }

void Check(const TPageParams &margins)
{
    for (qint64 margin : {margins.BottomMargin, margins.LeftMargin, margins.RightMargin, margins.TopMargin})
        if (margin < 0)
            throw AppError(kNegative);
}
} // namespace PrintMargins
