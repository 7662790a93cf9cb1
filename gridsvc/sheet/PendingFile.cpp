#include "gridsvc/sheet/PendingFile.h"

#include "platform/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void throwSystemError(int error) { throw AppError(QString::fromLocal8Bit(std::strerror(error))); }

QString randomTag()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return tag;
}
} // namespace

PendingFile::PendingFile(const QString &target) : m_target(target)
{
    const QFileInfo info(target);
    if (info.isSymLink())
        m_target = info.symLinkTarget();
    if (QFileInfo(m_target).isDir())
        throwSystemError(EISDIR);
    for (int attempt = 0; m_handle < 0; ++attempt) {
        m_path = m_target + QLatin1Char('.') + randomTag();
        // Created as any new file of the user's is (0666 less the umask).
        m_handle = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_handle < 0 && (errno != EEXIST || attempt == 100))
            throwSystemError(errno);
    }
}

PendingFile::~PendingFile()
{
    if (m_handle >= 0)
        ::close(m_handle);
    if (!m_committed)
        ::unlink(QFile::encodeName(m_path).constData());
}

void PendingFile::commit()
{
    // On the disk before the rename: after a power cut the target is either the
    // old file or the whole new one.
    if (::fsync(m_handle) != 0)
        throwSystemError(errno);
    // Keeping an old file's permissions is worth trying, not worth failing for.
    struct stat old;
    if (::stat(QFile::encodeName(m_target).constData(), &old) == 0)
        ::fchmod(m_handle, old.st_mode & 07777);
    const int closed = ::close(m_handle);
    m_handle = -1;
    if (closed != 0)
        throwSystemError(errno);
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
        throwSystemError(errno);
    m_committed = true;
}
