#include "platform/Desktop.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
const SaveFileRequest kXls{"Microsoft Excel xls文件|*.xls", "xls"};

// Runs `answer` on the save dialog as soon as it is open.
void whenTheDialogOpens(const std::function<void(QFileDialog &)> &answer)
{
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
        dialog.findChild<QLineEdit *>("fileNameEdit")->setText("ledger");
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(Desktop::ChooseSaveFile(kXls), folder.filePath("ledger.xls"));
}

TEST(Desktop, ACancelledSaveDialogChoosesNothing)
{
    whenTheDialogOpens([](QFileDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(Desktop::ChooseSaveFile(kXls), "");
}

TEST(Desktop, AnAnsweredDialogStillGetsTheDefaultSuffix)
{
    Desktop::SetSaveFileAnswerer([](const SaveFileRequest &) { return QStringLiteral("/tmp/ledger"); });
    EXPECT_EQ(Desktop::ChooseSaveFile(kXls), "/tmp/ledger.xls");
    Desktop::SetSaveFileAnswerer([](const SaveFileRequest &) { return QStringLiteral("/tmp/ledger.old.XLS"); });
    EXPECT_EQ(Desktop::ChooseSaveFile(kXls), "/tmp/ledger.old.XLS");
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
        QTest::keyClick(types, Qt::Key_Down);
        dialog.findChild<QLineEdit *>("fileNameEdit")->setText("ledger");
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(Desktop::ChooseSaveFile({"Microsoft Excel xls文件|*.xls|Excel 工作簿|*.xlsx", "xls"}),
              folder.filePath("ledger.xlsx"));
}
