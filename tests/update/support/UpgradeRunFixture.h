// An update check and its upgrade run against a server on 127.0.0.1, for a
// stand-in installation: the replacement program's start and the program's
// closing are recorded, message boxes answered, the progress window found
// by its object name.
#pragma once
#include "tests/update/support/StandInInstall.h"
#include "tests/update/support/TestHttpServer.h"

#include "tests/support/BoxRecorder.h"

#include "update/TupAutoUpdater.h"
#include "update/TupAutoUpdaterWizardForm.h"

#include <condition_variable>
#include <gtest/gtest.h>

class QPushButton;

// Holds a reply's body half-way until opened (at the latest when it goes).
class BodyGate {
public:
    ~BodyGate() { open(); }
    void close();
    void open();
    void waitUntilOpen();

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_closed = false;
};

class UpgradeRunFixture : public testing::Test {
protected:
    static inline const QByteArray kNotes = QByteArrayLiteral("Tallywick 3.4: the print preview remembers its zoom.\n");
    // Last-Modified of every file the server sends: 6 November 1994, 08:49:37 UTC.
    static constexpr qint64 kModified = 784111777;

    UpgradeRunFixture();
    ~UpgradeRunFixture() override;

    // The information file announcing a release with these files (paths on
    // the server) and extra lines; each call announces a later release.
    QByteArray infoFile(const QStringList &paths, const QByteArray &extra = {}) const;
    // Starts a check that finds `info`; the run follows without a question.
    void check(const QByteArray &info);
    // The same with the program and the notes.
    void checkProgramAndNotes(const QByteArray &extra = {}) { check(infoFile({"/tallywick", "/notes.txt"}, extra)); }

    TupAutoUpdaterWizardForm *wizard() const;
    QPushButton *button(const char *name) const;
    // Waits for the finished state; false if the run ended first or too late.
    bool waitForFinished() const;
    // Waits until the run has ended (also when it ended already).
    bool waitForEnd() const;
    // Nothing of the run is left in the folder, and nothing was started.
    void expectNothingLeftOrLaunched() const;
    QByteArray manifestOf(const std::vector<std::pair<QByteArray, QString>> &files) const;
    // Does what the recorded replacement program would have cleaned up: its
    // folder, the manifest and the downloads; forgets the launch.
    void forgetLaunch();

    StandInInstall install;
    TestHttpServer server;
    BoxRecorder boxes;
    TupAutoUpdater updater;
    std::vector<std::vector<std::string>> launches;
    bool lockHandedOver = false;
    int closes = 0;
    BodyGate programGate;

private:
    std::mutex m_infoMutex;
    std::string m_info;
    mutable int m_release = 0;
};
