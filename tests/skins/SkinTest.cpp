// Choosing a skin from the settings menu, and finding it again at the next start.
#include "app/MainToolBar.h"
#include "app/TMainForm.h"
#include "skins/SkinData.h"
#include "tests/support/AppFixture.h"
#include "users/Tloginfm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QTest>

namespace {
// Uses the same organisation and application names as the program, so it reads what a skin choice
// stored; a missing key gives an empty string.
QString storedSkin() { return QSettings("brenlow", "pelvo").value("skin").toString(); }
// Written before start() so the program finds the value when it opens.
void storeSkin(const QString &value) { QSettings("brenlow", "pelvo").setValue("skin", value); }
} // namespace

class Skins : public AppFixture {
protected:
    int skinInUse() const { return main().SkinData1->skinIndex(); }
    // The five skin actions in menu order; only indexes 0 to 4 are valid.
    QAction *menuItem(int index) const
    {
        QAction *items[] = {main().ToolBar2->N19, main().ToolBar2->N26, main().ToolBar2->N32, main().ToolBar2->N42,
                            main().ToolBar2->N52};
        return items[index];
    }
    // The palette kept in SkinStore1 for that skin, used as the expected colours.
    const QPalette &skin(int index) const { return main().SkinStore1.item(index); }
    // Checks both the index and the palette, since either alone could match while the other still
    // shows a skin.
    void expectDefaultLook() const
    {
        EXPECT_EQ(skinInUse(), SkinData::kDefault);
        EXPECT_EQ(qApp->palette(), QApplication::style()->standardPalette());
    }
};

TEST_F(Skins, FirstStartHasTheDefaultLookAndStoresNothing)
{
    start();
    expectDefaultLook();
    // No settings file exists, so nothing was written on a first start.
    EXPECT_FALSE(QFile::exists(QDir(settingsFolder()).filePath("brenlow/pelvo.conf")));
}

TEST_F(Skins, EachMenuEntryPutsItsOwnSkinOnEveryWindowAndRemembersIt)
{
    startLoggedIn();
    const QString captions[] = {"蓝色幻想(皮肤)", "黑色经典(皮肤)", "梦幻天空(皮肤)", "黑色遐想(皮肤)", "梦想成真(皮肤)"};
    QSet<QRgb> windowColours;
    QSet<QRgb> buttonColours;
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(menuItem(index)->text(), captions[index]);
        // Each trigger must set the index, store it as a plain number, and repaint the
        // application, the main window and the login window.
        menuItem(index)->trigger();
        EXPECT_EQ(skinInUse(), index);
        EXPECT_EQ(storedSkin(), QString::number(index));
        EXPECT_EQ(qApp->palette(), skin(index));
        EXPECT_EQ(main().palette().color(QPalette::Window), skin(index).color(QPalette::Window));
        EXPECT_EQ(login().palette().color(QPalette::Button), skin(index).color(QPalette::Button));
        windowColours << skin(index).color(QPalette::Window).rgb();
        buttonColours << skin(index).color(QPalette::Button).rgb();
    }
    // Distinct colours show that each entry brings its own palette rather than the same one five
    // times.
    EXPECT_EQ(windowColours.size(), 5) << "five distinct looks";
    EXPECT_EQ(buttonColours.size(), 5);
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
}

TEST_F(Skins, TheChosenSkinIsBackAtTheNextStartBeforeTheLogin)
{
    startLoggedIn();
    menuItem(1)->trigger();
    main().close();
    // Closing and dropping the session before reopening the same database path makes the next open
    // read the stored skin from scratch.
    m_session.reset();

    m_session = Session::Open(db.path());
    ASSERT_TRUE(m_session);
    // Right after the open the default palette is still in use; the stored skin only arrives when
    // the windows are shown.
    expectDefaultLook(); // the engine starts with the default look
    m_session->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return login().isVisible(); }));
    EXPECT_EQ(skinInUse(), 1);
    EXPECT_EQ(qApp->palette(), skin(1));
    EXPECT_EQ(login().palette().color(QPalette::Window), skin(1).color(QPalette::Window));
    EXPECT_EQ(storedSkin(), "1");
}

TEST_F(Skins, AStoredValueThatNamesNoSkinKeepsTheDefaultLookSilently)
{
    // An index out of range, text, a negative number, a leading space, a decimal and an empty
    // value: none may change the look, rewrite the value or raise a message.
    for (const char *value : {"7", "abc", "-1", " 1", "1.0", ""}) {
        SCOPED_TRACE(value);
        storeSkin(QString::fromUtf8(value));
        start();
        expectDefaultLook();
        EXPECT_EQ(storedSkin(), QString::fromUtf8(value)) << "left as it was";
        // Dropped each round so the next start reads the newly stored value.
        m_session.reset();
    }
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
}

TEST_F(Skins, ASettingsStoreThatCannotBeWrittenIsReportedAndTheSkinStays)
{
    // A file where the settings folder should be makes the store unwritable.
    QFile blocker(QDir(settingsFolder()).filePath("brenlow"));
    // The file takes the folder's name, so the settings folder cannot be created there.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    startLoggedIn();
    menuItem(3)->trigger();
    // Exactly one critical message reports the failed save, while the chosen skin still stays in
    // use.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Tallywick");
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("无法保存皮肤设置：")) << boxes.lastText().toStdString();
    EXPECT_EQ(skinInUse(), 3);
}
