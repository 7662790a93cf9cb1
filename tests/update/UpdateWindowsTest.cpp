// The question and password windows as the shopkeeper sees them, in English
// and Simplified Chinese.
#include "tests/support/QtPrinters.h"
#include "tests/support/Screenshot.h"
#include "update/TupAutoUpdaterPasswordForm.h"
#include "update/TupAutoUpdaterUpgradeMessageForm.h"
#include "update/UpgradeText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Language {
    UpdateLanguage language;
    const char *code;
    const char *yes, *later, *caption;
};

const Language kLanguages[] = {
    {UpdateLanguage::English, "en", "&Yes", "&Later", "Application update wizard"},
    {UpdateLanguage::ChineseSimplified, "zh", "[&Y]是", "[&L]稍等一下", "软件升级精灵"},
};

// The text fits its label: nothing is cut off at the bottom or the right.
void expectTextFits(const UpdateDialog &window, int clientWidth, int panelHeight)
{
    const QLabel &label = *window.Label1;
    EXPECT_EQ(label.geometry().topLeft(), QPoint(45, 5));
    EXPECT_EQ(label.width(), clientWidth - 45 - 11);
    EXPECT_GE(label.height(), label.heightForWidth(label.width()));
    EXPECT_EQ(window.width(), clientWidth);
    EXPECT_EQ(window.height(), std::max(5 + label.height(), 48) + panelHeight);
    EXPECT_EQ(window.BottomPanel->geometry(), QRect(0, window.height() - panelHeight, clientWidth, panelHeight));
}

} // namespace

TEST(UpdateWindows, TheQuestionFitsItsMessageInEachLanguage)
{
    for (const Language &language : kLanguages) {
        SelectUpgradeLanguage(language.language);
        TupAutoUpdaterUpgradeMessageForm question(QStringLiteral("新版本修正了打印预览。\r\nPrint preview fixed."));
        question.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
        EXPECT_EQ(question.windowTitle(), QString::fromUtf8(language.caption));
        EXPECT_EQ(question.YesBtn->text(), QString::fromUtf8(language.yes));
        EXPECT_EQ(question.LaterBtn->text(), QString::fromUtf8(language.later));
        EXPECT_TRUE(question.YesBtn->isDefault());
        EXPECT_TRUE(question.Label1->text().contains("\n新版本修正了打印预览。\nPrint preview fixed.\n"));
        expectTextFits(question, 318, 45);
        KeepScreenshot(question, QStringLiteral("update-question-%1").arg(language.code));
    }
    SelectUpgradeLanguage(UpdateLanguage::English);
}

TEST(UpdateWindows, TheQuestionAnswersYesWithEnterAndLaterWithEscape)
{
    SelectUpgradeLanguage(UpdateLanguage::English);
    for (const auto &[key, result] : {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        TupAutoUpdaterUpgradeMessageForm question(QString{});
        QTimer::singleShot(50, [&, key = key] { QTest::keyClick(QApplication::activeModalWidget(), key); });
        EXPECT_EQ(question.exec(), result);
    }
}

TEST(UpdateWindows, AMessageWithMarkupIsShownAsWritten)
{
    TupAutoUpdaterUpgradeMessageForm question(QStringLiteral("<b>bold</b> <img src=x>"));
    EXPECT_EQ(question.Label1->textFormat(), Qt::PlainText);
    EXPECT_TRUE(question.Label1->text().contains("<b>bold</b> <img src=x>"));
}

TEST(UpdateWindows, ThePasswordWindowHidesThePassword)
{
    for (const Language &language : kLanguages) {
        SelectUpgradeLanguage(language.language);
        TupAutoUpdaterPasswordForm window("info.txt", "shop");
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.windowTitle(), UpgradeText(UpgradeSlot::PasswordCaption));
        EXPECT_EQ(window.UsernameLab->text(), UpgradeText(UpgradeSlot::UserName));
        EXPECT_EQ(window.OKBtn->text(), UpgradeText(UpgradeSlot::OkButton));
        EXPECT_EQ(window.CancelBtn->text(), UpgradeText(UpgradeSlot::CancelButton));
        EXPECT_EQ(window.UsernameEdit->text(), "shop");
        EXPECT_TRUE(window.Label1->text().contains("\"info.txt\""));
        QTest::keyClicks(window.PasswordEdit, "secret");
        EXPECT_EQ(window.PasswordEdit->text(), "secret");
        EXPECT_EQ(window.PasswordEdit->displayText(), "******");
        expectTextFits(window, 297, 98);
        KeepScreenshot(window, QStringLiteral("update-password-%1").arg(language.code));
    }
    SelectUpgradeLanguage(UpdateLanguage::English);
}
