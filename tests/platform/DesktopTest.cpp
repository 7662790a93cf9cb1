/*
 * Drives Desktop::ChooseSaveFile against a real file dialog. The helper below waits for the modal
 * dialog and answers it from inside the call, because ChooseSaveFile does not return until the
 * dialog closes. The tests check that "label|pattern" pairs become dialog filters, that a bare
 * name gets the default or the chosen suffix, and that a cancel gives an empty path. They also
 * cover a replacement answerer and the dialog's language once Qt's Chinese translations are
 * installed.
 */
#include "platform/Desktop.h"
#include "platform/DialogLanguage.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Filters come as label|pattern pairs, and "xls" is the default suffix.
const SaveFileRequest kXls{"Microsoft Excel xls文件|*.xls", "xls"};

// Runs `answer` on the save dialog as soon as it is open.
void whenTheDialogOpens(const std::function<void(QFileDialog &)> &answer)
{
    // Polls every 10 ms until the active modal widget is the file dialog; these timers fire in the
    // dialog's own event loop while ChooseSaveFile waits.
    QTimer::singleShot(10, [answer] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            answer(*dialog);
        else
            whenTheDialogOpens(answer);
    });
}
} // namespace

TEST(Desktop, TheSaveDialogOffersTheFilterAndAddsTheDefaultSuffix)
{
    QTemporaryDir folder;
    whenTheDialogOpens([&](QFileDialog &dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Microsoft Excel xls文件 (*.xls)"});
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.setDirectory(folder.path());
        // fileNameEdit is the object name Qt gives the name box in its widget-based dialog.
        dialog.findChild<QLineEdit *>("fileNameEdit")->setText("ledger");
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(Desktop::ChooseSaveFile(kXls), folder.filePath("ledger.xls"));
}

TEST(Desktop, ACancelledSaveDialogChoosesNothing)
{
    whenTheDialogOpens([](QFileDialog &dialog) { dialog.reject(); });
    // A rejected dialog gives the empty string.
    EXPECT_EQ(Desktop::ChooseSaveFile(kXls), "");
}

TEST(Desktop, AnAnsweredDialogStillGetsTheDefaultSuffix)
{
    // The answerer replaces the dialog, yet its bare name still gets .xls, while a name already
    // ending in .XLS comes back unchanged.
    Desktop::SetSaveFileAnswerer([](const SaveFileRequest &) { return QStringLiteral("/tmp/ledger"); });
    EXPECT_EQ(Desktop::ChooseSaveFile(kXls), "/tmp/ledger.xls");
    Desktop::SetSaveFileAnswerer([](const SaveFileRequest &) { return QStringLiteral("/tmp/ledger.old.XLS"); });
    EXPECT_EQ(Desktop::ChooseSaveFile(kXls), "/tmp/ledger.old.XLS");
    // Cleared so that later tests open the real dialog again.
    Desktop::SetSaveFileAnswerer(nullptr);
}

TEST(Desktop, ANameWithoutSuffixGetsTheSuffixOfTheTypeChosen)
{
    QTemporaryDir folder;
    whenTheDialogOpens([&](QFileDialog &dialog) {
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"Microsoft Excel xls文件 (*.xls)", "Excel 工作簿 (*.xlsx)"}));
        dialog.setDirectory(folder.path());
        auto *types = dialog.findChild<QComboBox *>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        types->setFocus();
        // Down moves the type list to the second filter, whose pattern is *.xlsx.
        QTest::keyClick(types, Qt::Key_Down);
        dialog.findChild<QLineEdit *>("fileNameEdit")->setText("ledger");
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(Desktop::ChooseSaveFile({"Microsoft Excel xls文件|*.xls|Excel 工作簿|*.xlsx", "xls"}),
              folder.filePath("ledger.xlsx"));
}

namespace {
bool hasChinese(const QString &text)
{
    // Any character in the CJK Unified Ideographs block, U+4E00 to U+9FFF, counts.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
}

// The texts of the save dialog: its "Look in:" label and its two buttons.
QStringList saveDialogTexts()
{
    QStringList texts;
    whenTheDialogOpens([&](QFileDialog &dialog) {
        texts << dialog.labelText(QFileDialog::LookIn) << dialog.labelText(QFileDialog::Accept)
              << dialog.labelText(QFileDialog::Reject);
        dialog.reject();
    });
    Desktop::ChooseSaveFile(kXls);
    return texts;
}
} // namespace

TEST(Desktop, TheSaveDialogSpeaksTheDesktopsLanguageAndMessageBoxesKeepTheirTexts)
{
    ASSERT_TRUE(DialogLanguage::Install(QLocale(QLocale::Chinese, QLocale::China)))
        << "Qt's translations (qt6-translations-l10n) are not installed";
    const QStringList chinese = saveDialogTexts();
    // A message box made while the translations are installed still says OK.
    QMessageBox box(QMessageBox::Warning, "Warning", "必须输入密码！", QMessageBox::Ok);
    const QString ok = box.button(QMessageBox::Ok)->text();
    DialogLanguage::Uninstall();

    ASSERT_EQ(chinese.size(), 3);
    for (const QString &text : chinese)
        EXPECT_TRUE(hasChinese(text)) << text.toStdString();
    EXPECT_EQ(ok, "OK");
    EXPECT_EQ(saveDialogTexts(), (QStringList{"Look in:", "&Save", "Cancel"})) << "English again without it";
}
