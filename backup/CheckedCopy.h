// A consistent copy of a ledger, written page by page through SQLite's online
// backup while other connections go on writing, into a temporary file that is
// checked before it is put in place. The temporary file is removed unless it
// was put in place, so a failure leaves nothing behind.
#pragma once
#include <QFileDevice>
#include <QString>
#include <atomic>
#include <functional>
#include <sqlite3.h>

class CheckedCopy {
public:
    enum class Expect {
        Ledger, // a whole ledger, as LedgerCheck sees it
        AsIs,   // whatever the source holds, damage included: what a restore replaces
    };

    // Copies the database `source` is open on into a new file in `folder`
    // whose name starts with `stem`; the copy is the database as of the read
    // transaction open on `source` (or, with none open, of one moment). The
    // copy has no journal of its own. `permille` follows the work, 0 to 1000.
    // Throws BackupError.
    CheckedCopy(sqlite3 *source, const QString &folder, const QString &stem, Expect expect,
                std::atomic<int> *permille = nullptr);
    ~CheckedCopy();
    CheckedCopy(const CheckedCopy &) = delete;
    CheckedCopy &operator=(const CheckedCopy &) = delete;

    // The copy is written readable by this user alone; a copy that takes the
    // place of a database gets the permissions it should have there.
    void setPermissions(QFileDevice::Permissions permissions);
    // Renames the copy to the first of nameFor(1), nameFor(2), ... in the
    // folder that no file has, never replacing one; returns its path.
    QString placeUnderFreeName(const std::function<QString(int sequence)> &nameFor);
    // Renames the copy to `path` unless a file has that name; false then.
    bool placeAsNew(const QString &path);
    // Renames the copy over `path`, which a reader sees replaced in one step.
    void placeOver(const QString &path);
    // Removes the copy, in place or not: the step after placing it failed.
    void discard();

private:
    void write(sqlite3 *source, Expect expect, std::atomic<int> *permille);
    void removeFiles() const;

    QString m_folder;
    QString m_path; // where the copy is now

    bool m_placed = false;
};
