#include "gridsvc/TotalText.h"

#include "gridsvc/NumberFormat.h"
#include "platform/NumberText.h"

namespace TotalText {

QString Of(const FixedPoint::Amount &total, FieldKind kind, const QString &displayFormat)
{
    if (kind != FieldKind::Float && kind != FieldKind::Integer)
        return QStringLiteral("0");
    if (total.outOfRange())
        return kOverflow;
    if (!displayFormat.isEmpty())
        return NumberFormat::Apply(displayFormat, total.toDouble());
    if (kind == FieldKind::Integer) // an average of whole numbers shows as a whole number too
        return QString::number(total.dividedBy(int(FixedPoint::kOne)).value());
    return NumberText::FromDouble(total.toDouble());
}

} // namespace TotalText
