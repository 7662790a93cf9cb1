#include "platform/Desktop.h"
#include "platform/DialogLanguage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace Desktop {
namespace {
SaveFileAnswerer &saveFileAnswerer()
{
    static SaveFileAnswerer instance;
    return instance;
}

Opener &opener()
{
    static Opener instance;
    return instance;
}

// "Text files|*.txt|All|*" becomes the dialog's "Text files (*.txt);;All (*)".
QString dialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                + QLatin1Char(')');
    return entries.join(QStringLiteral(";;"));
}

// "Excel 工作簿 (*.xlsx)" gives "xlsx"; a type of many patterns or none gives nothing.
QString suffixOf(const QString &nameFilter)
{
    static const QRegularExpression onePattern(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
    return onePattern.match(nameFilter).captured(1);
}

// Not every desktop's dialog adds a suffix to a name typed without one.
QString withSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty() || QFileInfo(path).isDir())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString askDialog(const SaveFileRequest &request)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(dialogFilter(request.filter));
    // Qt's common Cancel button is not among the dialog's own texts.
    dialog.setLabelText(QFileDialog::Reject, DialogLanguage::ButtonText("Cancel"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The suffix of the file type chosen, when it has one; the dialog itself
    // would add one default suffix whatever type is chosen.
    const QString suffix = suffixOf(dialog.selectedNameFilter());
    return withSuffix(dialog.selectedFiles().constFirst(), suffix.isEmpty() ? request.defaultSuffix : suffix);
}
} // namespace

void SetSaveFileAnswerer(SaveFileAnswerer answerer) { saveFileAnswerer() = std::move(answerer); }
void SetOpener(Opener o) { opener() = std::move(o); }

QString ChooseSaveFile(const SaveFileRequest &request)
{
    if (saveFileAnswerer())
        return withSuffix(saveFileAnswerer()(request), request.defaultSuffix);
    return askDialog(request);
}

void Open(const QUrl &url)
{
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace Desktop
