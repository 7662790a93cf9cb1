/*
 * Shows a caught exception in the error box. An AppError shows its own text; any other exception
 * shows its what() decoded as UTF-8.
 */
#include "platform/ErrorReport.h"

#include "platform/AppError.h"
#include "platform/MessageBoxes.h"

namespace ErrorReport {

void Show(const std::exception &error)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        MessageBoxes::ShowError(appError->text());
    else
        MessageBoxes::ShowError(QString::fromUtf8(error.what()));
}

void ShowUnknown() { MessageBoxes::ShowError(QStringLiteral("Unknown error")); }

} // namespace ErrorReport
