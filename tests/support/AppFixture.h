// A running Tallywick for window tests: its own database and settings folder,
// answered message boxes and file dialogs, a fixed clock, and helpers that use
// the real windows. AppOnBothEngines runs a suite once on a file and once on
// the server.
#pragma once
#include "app/Session.h"
#include "backup/BackupSettings.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/DesktopRecorder.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class DBGrid;
class Dataset;

class AppFixture : public testing::Test {
protected:
    explicit AppFixture(EngineKind engine = EngineKind::Sqlite);
    ~AppFixture() override;

    // Opens the database, shows the main window and waits for the login window.
    void start();
    // Runs between the windows' creation and the main window's first show.
    virtual void beforeShow() {}
    // Types the name and password into the login window and presses "确定".
    void typeLogin(const QString &user, const QString &password);
    // start() and a successful login as the super administrator.
    void startLoggedIn();
    // Keyboard tests on the main window need it to be the active window.
    void waitForMainActive();

    TMainForm &main() const { return m_session->mainForm(); }
    Tloginfm &login() const { return m_session->loginfm(); }
    Dataset &ledger() const;
    // Types text key by key, Chinese characters included.
    static void typeText(QWidget *widget, const QString &text);
    DBGrid &grid() const;
    // Clicks a column title of the ledger grid.
    void clickTitle(int column) const;
    // The texts a grid column shows, top to bottom.
    QStringList gridColumn(int column) const;
    // The folder that stands for the user's configuration folder (~/.config).
    QString settingsFolder() const { return m_settings.path(); }

    TestDatabase db;
    // Off unless a test turns them on: the windows' tests leave their folders alone.
    BackupSettings backups{.folder = db.folder() + QStringLiteral("/backups"), .intervalHours = 0};
    BoxRecorder boxes;
    DesktopRecorder desktop;
    std::unique_ptr<Session> m_session;

private:
    QTemporaryDir m_settings;
};

// A window suite run on each engine (instantiated with kBothEngines).
class AppOnBothEngines : public AppFixture, public testing::WithParamInterface<EngineKind> {
protected:
    AppOnBothEngines() : AppFixture(GetParam()) {}
};
