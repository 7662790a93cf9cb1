/*
 * Tests the input helpers. RequireText checks a line edit and, when the text is empty once blanks
 * are trimmed, shows one warning box and moves focus to the field; it returns false in that case.
 * TrimBlanks applies the same blank rule to a string, and the test checks that the two always
 * agree. LoadComboItems fills a combo box with the distinct values of one column, running its
 * query through the given Dataset. BoxRecorder collects the message boxes so the test can check
 * them.
 */
#include "input/InputRoutines.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/mylib.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(RequireText, BlanksCountAsEmptyAndWarnWithFocusOnTheField)
{
    BoxRecorder boxes;
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    // Focus only moves within an active window, so the check below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    struct Case {
        const char *text;
        bool passes;
    };
    // Empty and blank-only text fail with one box. Text holding any visible character passes, and
    // 0 passes too.
    for (const Case &c : {Case{"", false}, Case{"  \t ", false}, Case{" x ", true}, Case{"0", true}}) {
        boxes.clear();
        field->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(RequireText(field, "商品名称必须输入！"), c.passes) << c.text;
        EXPECT_EQ(boxes.boxes().size(), c.passes ? 0u : 1u);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text)) << "the field itself is not trimmed";
    }
    field->clear();
    other->setFocus();
    RequireText(field, "商品名称必须输入！");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Warning");
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes.boxes()[0].text, "商品名称必须输入！");
    // On failure focus moves from the other field to the checked one.
    EXPECT_TRUE(field->hasFocus());
}

// What RequireText lets through is exactly what TrimBlanks leaves something of, so
// a checked field is never stored as nothing.
TEST(TrimBlanks, OneRuleForTheCheckAndTheTrimming)
{
    BoxRecorder boxes;
    QLineEdit field;
    // Full-width, no-break and other Unicode spaces, and control characters, count as blanks at
    // either end. Blanks inside the text and the zero-width space are kept.
    const struct {
        const char16_t *text;
        const char16_t *trimmed;
    } cases[] = {
        {u"\u3000\u3000", u""},                  // an input method's full-width space
        {u"\u00a0\u2003\u2028\u0085", u""},    // other white space
        {u"\u0001\u001f ", u""},                // control characters
        {u"\u3000文具\u3000", u"文具"},
        {u"\u0001钢 笔\t", u"钢 笔"},             // inner blanks stay
        {u"\u200bx", u"\u200bx"},                // a zero-width space is no white space
        {u"1", u"1"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(TrimBlanks(text), QString::fromUtf16(c.trimmed)) << text.toStdString();
        field.setText(text);
        // RequireText passes exactly when TrimBlanks leaves some text.
        EXPECT_EQ(RequireText(&field, "商品名称必须输入！"), !TrimBlanks(text).isEmpty()) << text.toStdString();
    }
}

TEST(LoadComboItems, ListsDistinctValuesInOrderWithNullAsEmpty)
{
    TestDatabase db;
    Connection connection(db.path());
    Dataset query(connection);
    QComboBox box;
    box.setEditable(true);
    box.setEditText("old");
    // With an empty table the box ends with no items, and its edit text old is cleared as well.
    db.exec("delete from userdb");
    LoadComboItems(query, "username", "userdb", &box);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentText(), "");

    // 王五 appears twice and one name is NULL.
    db.exec("insert into userdb values ('王五','1'), ('Li','1'), (NULL,'1'), ('王五','2')");
    LoadComboItems(query, "username", "userdb", &box);
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    // Duplicates appear once, sorted, and NULL shows as an empty item that comes first.
    EXPECT_EQ(items, (QStringList{"", "Li", "王五"}));
    EXPECT_TRUE(query.isActive());
    // The query stays open, positioned past its last record.
    EXPECT_TRUE(query.eof());
}
