#include "platform/DialogLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <iterator>

namespace DialogLanguage {
namespace {
// The translation contexts of the file and print dialogs' own texts.
bool isDialogText(const char *context)
{
    // Prefixes: "QPrint" takes in the print dialog, its widgets and its options.
    static const char *const kDialogs[] = {"QFileDialog",  "QFileSystemModel", "QAbstractFileIconProvider",
                                           "QPrint",       "QAbstractPrintDialog", "QUnixPrintWidget",
                                           "QPageSetup",   "QCupsJobWidget",   "QPPDOptionsModel"};
    // Asked for every text any Qt widget translates: compare without copying.
    return context && std::any_of(std::begin(kDialogs), std::end(kDialogs), [context](const char *dialog) {
               return qstrncmp(context, dialog, qstrlen(dialog)) == 0;
           });
}

// Qt's translation, passed on for the dialogs' texts only.
class DialogTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        return isDialogText(context) ? m_qt.translate(context, source, disambiguation, n) : QString();
    }
    bool isEmpty() const override { return m_qt.isEmpty(); }

    bool load(const QLocale &locale)
    {
        return m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    QString button(const char *source) const { return m_qt.translate("QPlatformTheme", source); }

private:
    QTranslator m_qt;
};

DialogTranslator *&installed()
{
    static DialogTranslator *instance = nullptr;
    return instance;
}
} // namespace

bool Install(const QLocale &locale)
{
    auto *translator = new DialogTranslator;
    if (!translator->load(locale)) {
        delete translator;
        return false;
    }
    Uninstall();
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator);
    installed() = translator;
    return true;
}

void Uninstall()
{
    if (!installed())
        return;
    QCoreApplication::removeTranslator(installed());
    delete installed();
    installed() = nullptr;
}

QString ButtonText(const char *source)
{
    const QString text = installed() ? installed()->button(source) : QString();
    return text.isEmpty() ? QString::fromLatin1(source) : text;
}
} // namespace DialogLanguage
