// Tells other Tallywick programs that a database file is in use: every program
// that has the ledger open holds a shared flock on the file, and a restore
// replaces the file only while it holds the exclusive one. flock does not touch
// the engine's own fcntl locks; but closing any descriptor of the file drops the
// process's fcntl locks on it, so a lock must outlive every connection to the
// file in its process.
#pragma once
#include <QString>

class DatabaseLock {
public:
    // The lock of a program that opens the ledger: waits while a restore
    // replaces the file (throws DatabaseError when that takes too long). A file
    // that cannot be opened yet is created empty, as the engine would; where even
    // that fails, nothing is held and the engine reports why. A server address
    // is locked by nobody.
    static DatabaseLock ForProgram(const QString &location);
    // The lock of a restore, taken at once or not at all (returns an empty lock
    // when another program holds the file). Throws DatabaseError when the file
    // cannot be opened.
    static DatabaseLock ForRestore(const QString &path);

    DatabaseLock() = default;
    DatabaseLock(DatabaseLock &&other) noexcept;
    DatabaseLock &operator=(DatabaseLock &&other) noexcept;
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;
    ~DatabaseLock();

    bool isHeld() const { return m_fd >= 0; }

private:
    explicit DatabaseLock(int fd) : m_fd(fd) {}

    int m_fd = -1;
};
