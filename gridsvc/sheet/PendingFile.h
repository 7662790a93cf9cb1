// A file written under a temporary name beside its target, which takes the
// target's place only once it is complete (on the disk, then renamed over it):
// until then an old file stays as it was, and a file never completed leaves
// nothing behind. A target that is a symbolic link keeps the link; the file it
// points to is replaced.
#pragma once
#include <QString>

class PendingFile {
public:
    // Creates the temporary file, empty and open for writing; throws AppError
    // with the system's reason. A folder in the target's place is refused at once.
    explicit PendingFile(const QString &target);
    ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // The temporary file and its descriptor.
    const QString &path() const { return m_path; }
    int handle() const { return m_handle; }

    // Puts the written file in the target's place, with the permissions an old
    // file had; throws AppError with the system's reason.
    void commit();

private:
    QString m_target;
    QString m_path;
    int m_handle = -1;
    bool m_committed = false;
};
