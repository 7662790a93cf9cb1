#include "platform/Desktop.h"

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

QString askDialog(const SaveFileRequest &request)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(dialogFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A name typed without a suffix gets the one of the file type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &nameFilter) {
        if (const QString suffix = suffixOf(nameFilter); !suffix.isEmpty())
            dialog.setDefaultSuffix(suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
} // namespace

void SetSaveFileAnswerer(SaveFileAnswerer answerer) { saveFileAnswerer() = std::move(answerer); }
void SetOpener(Opener o) { opener() = std::move(o); }

QString ChooseSaveFile(const SaveFileRequest &request)
{
    QString path = saveFileAnswerer() ? saveFileAnswerer()(request) : askDialog(request);
    // Not every desktop's dialog adds the default suffix itself.
    if (!path.isEmpty() && !request.defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty()
        && !QFileInfo(path).isDir())
        path += QLatin1Char('.') + request.defaultSuffix;
    return path;
}

void Open(const QUrl &url)
{
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace Desktop
