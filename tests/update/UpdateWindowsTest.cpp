// The question, password and progress windows as the shopkeeper sees them, in
// English and Simplified Chinese.
#include "tests/support/QtPrinters.h"
#include "tests/support/Screenshot.h"
#include "update/TupAutoUpdaterPasswordForm.h"
#include "update/TupAutoUpdaterUpgradeMessageForm.h"
#include "update/TupAutoUpdaterWizardForm.h"
#include "update/UpgradeText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each entry pairs a language with the code used in screenshot names and the exact caption and
// button texts expected for it; the button texts keep the '&' that marks the mnemonic.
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
    // The label sits 45 pixels from the left and 5 from the top, and stops 11 pixels short of the
    // right edge: in the question window that is 318 - 45 - 11 = 262 pixels wide.
    const QLabel &label = *window.Label1;
    EXPECT_EQ(label.geometry().topLeft(), QPoint(45, 5));
    EXPECT_EQ(label.width(), clientWidth - 45 - 11);
    // heightForWidth gives the height the wrapped text needs at the label's width, so any smaller
    // height would clip the last lines.
    EXPECT_GE(label.height(), label.heightForWidth(label.width()));
    EXPECT_EQ(window.width(), clientWidth);
    // The window is as tall as the label's bottom edge, but at least 48 pixels, plus the button
    // panel: a 60-pixel label in the question window gives max(65, 48) + 45 = 110.
    EXPECT_EQ(window.height(), std::max(5 + label.height(), 48) + panelHeight);
    // The panel spans the whole width and ends at the window's bottom edge.
    EXPECT_EQ(window.BottomPanel->geometry(), QRect(0, window.height() - panelHeight, clientWidth, panelHeight));
}

} // namespace

TEST(UpdateWindows, TheQuestionFitsItsMessageInEachLanguage)
{
    for (const Language &language : kLanguages) {
        // The language is chosen before the window is built, because the window takes its texts
        // from the selected language.
        SelectUpgradeLanguage(language.language);
        // The message uses a CR LF break; the check below expects a single \n in its place, with a
        // line break before and after the message.
        TupAutoUpdaterUpgradeMessageForm question(QStringLiteral("新版本修正了打印预览。\r\nPrint preview fixed."));
        question.show();
        // Geometry and screenshots are checked only once the window is really shown, after its
        // layout has run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
        EXPECT_EQ(question.windowTitle(), QString::fromUtf8(language.caption));
        EXPECT_EQ(question.YesBtn->text(), QString::fromUtf8(language.yes));
        EXPECT_EQ(question.LaterBtn->text(), QString::fromUtf8(language.later));
        // YesBtn is the default button, so Enter answers yes.
        EXPECT_TRUE(question.YesBtn->isDefault());
        EXPECT_TRUE(question.Label1->text().contains("\n新版本修正了打印预览。\nPrint preview fixed.\n"));
        expectTextFits(question, 318, 45);
        KeepScreenshot(question, QStringLiteral("update-question-%1").arg(language.code));
    }
    // Later tests compare English texts, so English is selected again.
    SelectUpgradeLanguage(UpdateLanguage::English);
}

TEST(UpdateWindows, TheQuestionAnswersYesWithEnterAndLaterWithEscape)
{
    SelectUpgradeLanguage(UpdateLanguage::English);
    // Each key is paired with the dialog result it must produce.
    for (const auto &[key, result] : {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        TupAutoUpdaterUpgradeMessageForm question(QString{});
        // exec() blocks in its own event loop, so the key is sent from a timer that fires inside
        // that loop, to whichever modal window is active at that moment; the key is copied into
        // the lambda.
        QTimer::singleShot(50, [&, key = key] { QTest::keyClick(QApplication::activeModalWidget(), key); });
        EXPECT_EQ(question.exec(), result);
    }
}

TEST(UpdateWindows, AMessageWithMarkupIsShownAsWritten)
{
    TupAutoUpdaterUpgradeMessageForm question(QStringLiteral("<b>bold</b> <img src=x>"));
    // With plain text the markup is not rendered and no image is loaded; the label shows the
    // characters as given.
    EXPECT_EQ(question.Label1->textFormat(), Qt::PlainText);
    EXPECT_TRUE(question.Label1->text().contains("<b>bold</b> <img src=x>"));
}

TEST(UpdateWindows, ThePasswordWindowHidesThePassword)
{
    for (const Language &language : kLanguages) {
        SelectUpgradeLanguage(language.language);
        // The first argument is the file being fetched, which the message quotes; the second fills
        // in the user name.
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
        // The password field shows one asterisk for each character typed.
        EXPECT_EQ(window.PasswordEdit->displayText(), "******");
        // This window is 297 pixels wide, with a 98-pixel button panel.
        expectTextFits(window, 297, 98);
        KeepScreenshot(window, QStringLiteral("update-password-%1").arg(language.code));
    }
    SelectUpgradeLanguage(UpdateLanguage::English);
}

namespace {

// Every line of text in the window is shown whole.
void expectTextsFit(const QWidget &window)
{
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        // Hidden and empty labels are not drawn, and word-wrapped labels may use several lines, so
        // only single-line labels are measured against one line of text.
        if (!label->isVisibleTo(&window) || label->text().isEmpty() || label->wordWrap())
            continue;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->objectName().toStdString();
        EXPECT_LE(label->fontMetrics().height(), label->height()) << label->objectName().toStdString();
    }
    for (const QPushButton *button : window.findChildren<QPushButton *>())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) + 8, button->width())
            << button->objectName().toStdString();
}

} // namespace

TEST(UpdateWindows, TheProgressWindowShowsEveryFigureAndItsFinishedState)
{
    for (const Language &language : kLanguages) {
        SelectUpgradeLanguage(language.language);
        TupAutoUpdaterWizardForm window(QPixmap(), true);
        // The window lives on the stack, so it must not delete itself when it closes.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.size(), QSize(456, 277));
        EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(window.isModal());
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(language.caption));
        // Group box titles are padded with one space on each side.
        EXPECT_EQ(window.LCurrentFile->title(), u' ' + UpgradeText(UpgradeSlot::CurrentFile) + u' ');
        EXPECT_EQ(window.LAllFiles->title(), u' ' + UpgradeText(UpgradeSlot::AllFiles) + u' ');
        EXPECT_EQ(window.EstimatedTimeLeftLab->text(), UpgradeText(UpgradeSlot::Preparing));
        EXPECT_EQ(window.FinishBtn->text(), UpgradeText(UpgradeSlot::NextButton));
        EXPECT_FALSE(window.FinishBtn->isEnabled());

        window.ShowFile("https://www.brenlow.com/tallywick/3.4/tallywick", 1, 2);
        // 3 MiB plus 512 KiB is 3,670,016 bytes; divided by 1024 that gives the 3584.0 expected in
        // the file size text.
        window.ShowSize(3 * 1024 * 1024 + 512 * 1024);
        TransferProgress progress;
        progress.percentsDone = 40;
        progress.transferRate = 812.5;
        // 3725 seconds is 1 hour, 2 minutes and 5 seconds, the {1, 2, 5} expected in the time-left
        // text.
        progress.estimatedTimeLeft = 3725;
        // The struct's 40 percent drives the current-file bar, and the second argument drives the
        // all-files bar.
        window.ShowProgress(progress, 20);
        EXPECT_EQ(window.AllDownloading->text(), FormatUpgradeText(UpgradeSlot::FileOfFiles, {1, 2}));
        EXPECT_EQ(window.FileSizeLab->text(), FormatUpgradeText(UpgradeSlot::FileSize, {3584.0}));
        EXPECT_EQ(window.TransferRateLab->text(), FormatUpgradeText(UpgradeSlot::TransferRate, {812.5}));
        EXPECT_EQ(window.EstimatedTimeLeftLab->text(), FormatUpgradeText(UpgradeSlot::TimeLeft, {1, 2, 5}));
        EXPECT_EQ(window.ProgressCurrentFile->value(), 40);
        EXPECT_EQ(window.ProgressAllFiles->value(), 20);
        // Typing into the address changes nothing.
        QTest::keyClicks(window.FileURL, "x");
        EXPECT_EQ(window.FileURL->text(), "https://www.brenlow.com/tallywick/3.4/tallywick");
        // The labels are measured after the figures are filled in, when their texts are longest.
        expectTextsFit(window);
        KeepScreenshot(window, QStringLiteral("update-progress-%1").arg(language.code));

        window.ShowFinished();
        EXPECT_EQ(window.WizardTitle->text(), UpgradeText(UpgradeSlot::CompletedTitle));
        EXPECT_EQ(window.AfterNote->text(), FormatUpgradeText(UpgradeSlot::Completed, {"Tallywick"}));
        // AfterNote wraps, and expectTextsFit skips wrapped labels, so its height is checked here
        // against the height its wrapped text needs.
        EXPECT_GE(window.AfterNote->height(), window.AfterNote->heightForWidth(window.AfterNote->width()));
        EXPECT_FALSE(window.CancelBtn->isEnabled());
        EXPECT_TRUE(window.FinishBtn->isEnabled());
        EXPECT_TRUE(window.FinishBtn->hasFocus());
        EXPECT_EQ(window.FinishBtn->text(), UpgradeText(UpgradeSlot::OkButton));
        expectTextsFit(window);
        KeepScreenshot(window, QStringLiteral("update-finished-%1").arg(language.code));
        // The window is closed before the next language builds a new one.
        window.CloseQuietly();
    }
    SelectUpgradeLanguage(UpdateLanguage::English);
}
