// Grabs the windows as the shopkeeper sees them. With TALLYWICK_SHOTS set to a
// folder the pictures are kept there for a person to look at.
#include "AppFixture.h"
#include "ExportProgressWindow.h"
#include "TMainForm.h"
#include "Tloginfm.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

namespace {
void keep(QWidget &window, const QString &name)
{
    const QPixmap picture = window.grab();
    ASSERT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariable("TALLYWICK_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        ASSERT_TRUE(picture.save(QDir(folder).filePath(name + ".png")));
    }
}
} // namespace

using Screenshots = AppFixture;

TEST_F(Screenshots, LoginAndMainWindowWithTwentySales)
{
    db.insertSampleSales(20);
    start();
    keep(login(), "login");
    typeLogin("超级管理员", "847");
    QTest::qWait(50);
    keep(main(), "main");
}

TEST_F(Screenshots, ExportProgressAtFortyPercent)
{
    ExportProgressWindow progress(1000);
    progress.showNow();
    progress.setPosition(400);
    keep(progress, "export-progress");
}
