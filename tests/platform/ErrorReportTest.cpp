/*
 * Checks error reporting. An AppError thrown from code run through ErrorReport::Run, or escaping a
 * widget's event handler, ends as an error box that the BoxRecorder captures, and a confirmation
 * box starts on Cancel.
 */
#include "platform/AppError.h"
#include "platform/ErrorReport.h"
#include "tests/support/BoxRecorder.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(ErrorReport, FailureOfAHandlerBecomesTheErrorBoxAndTheWindowStays)
{
    BoxRecorder boxes;
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("go"), &window);
    int runs = 0;
    QObject::connect(button, &QPushButton::clicked, &window, [&] {
        ErrorReport::Run([&] {
            ++runs;
            throw AppError(QStringLiteral("disk I/O error"));
        });
    });
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);

    // Each click fails anew, so the handler stays connected after the first failure.
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    // The error box is captioned with the program's name and shows the exception's text with the
    // Critical icon.
    EXPECT_EQ(boxes.boxes()[0].caption, "Tallywick");
    EXPECT_EQ(boxes.boxes()[0].text, "disk I/O error");
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(window.isVisible());
}

TEST(ErrorReport, FailureEscapingAnEventHandlerIsCaughtByTheApplication)
{
    struct Throwing : QWidget {
        void mousePressEvent(QMouseEvent *) override { throw AppError(QStringLiteral("boom")); }
    };
    BoxRecorder boxes;
    Throwing widget;
    widget.show();
    // No Run wraps this handler; the exception reaches the application's event dispatch, which
    // still shows it in a box.
    QTest::mousePress(&widget, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), "boom");
}

TEST(MessageBoxes, ConfirmationPreselectsCancel)
{
    BoxRecorder boxes;
    // Nothing is queued, so the recorder takes the preselected Cancel and Confirm returns false.
    EXPECT_FALSE(MessageBoxes::Confirm(QStringLiteral("你真的要删除选中资料吗？")));
    const auto &box = boxes.boxes().back();
    EXPECT_EQ(box.caption, "警告！");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.defaultButton, QMessageBox::Cancel);
    boxes.answerNext(QMessageBox::Ok);
    EXPECT_TRUE(MessageBoxes::Confirm(QStringLiteral("x")));
}
