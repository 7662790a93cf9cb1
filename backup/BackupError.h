// A backup or a restore that could not be done: which step failed, where, and
// the system's or the engine's reason. text() is the command line's wording;
// the program's message box says the same in Chinese.
#pragma once
#include "platform/AppError.h"

class BackupError : public AppError {
public:
    enum class Step {
        Folder, // the backup folder cannot be made or used
        Read,   // the database cannot be read
        Write,  // the copy cannot be written (a full disk, ...)
        Check,  // the copy was written but fails its check
    };

    BackupError(Step step, const QString &where, const QString &reason);

    Step step() const { return m_step; }
    const QString &where() const { return m_where; }
    const QString &reason() const { return m_reason; }
    // The message box's wording.
    QString windowText() const;

private:
    Step m_step;
    QString m_where;
    QString m_reason;
};
