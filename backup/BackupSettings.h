// Where the ledger's backups go, how often the program makes one by itself and
// how many are kept: the defaults, overridden by group [backup] of the user's
// settings file (pelvo.conf).
#pragma once
#include <QString>

struct BackupSettings {
    static constexpr double kDefaultIntervalHours = 24;
    static constexpr int kDefaultKeep = 14;
    // The copies a restore keeps of the database it replaced; not counted among the backups.
    static constexpr int kKeepBeforeRestore = 5;

    // An absolute path.
    QString folder;
    // 0: the program makes no backups by itself (the command line still does).
    double intervalHours = kDefaultIntervalHours;
    int keep = kDefaultKeep;

    bool automatic() const { return intervalHours > 0; }

    // The settings for the database file at `databasePath`: the folder by
    // default "backups" beside it, a relative Folder taken from there. Values
    // that make no sense (a negative interval, keeping none) fall back to the
    // defaults.
    static BackupSettings Load(const QString &databasePath);
};
