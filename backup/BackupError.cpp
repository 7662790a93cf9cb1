/*
 * Builds backup error messages in two wordings from one step, place and reason. The English text
 * goes to AppError for the command line, and windowText gives the Chinese message box text.
 */
#include "backup/BackupError.h"

namespace {
QString commandLineText(BackupError::Step step, const QString &where, const QString &reason)
{
    switch (step) {
    case BackupError::Step::Folder: return QStringLiteral("Cannot use the backup folder %1: %2.").arg(where, reason);
    case BackupError::Step::Read: return QStringLiteral("Cannot read the database %1: %2.").arg(where, reason);
    case BackupError::Step::Write: return QStringLiteral("Cannot write a copy into %1: %2.").arg(where, reason);
    case BackupError::Step::Check:
        return QStringLiteral("The copy written into %1 failed its check (%2) and was removed.").arg(where, reason);
    }
    // Reached only for a step value outside the enum; the reason alone is then the message.
    return reason;
}
} // namespace

BackupError::BackupError(Step step, const QString &where, const QString &reason)
    : AppError(commandLineText(step, where, reason)), m_step(step), m_where(where), m_reason(reason)
{
}

// Built on demand from the stored fields. The box also says the ledger is unaffected and that no
// further backup problems will be shown.
QString BackupError::windowText() const
{
    QString what;
    switch (m_step) {
    case Step::Folder: what = QStringLiteral("备份文件夹 %1 无法使用：%2。").arg(m_where, m_reason); break;
    case Step::Read: what = QStringLiteral("无法读取账本 %1：%2。").arg(m_where, m_reason); break;
    case Step::Write: what = QStringLiteral("无法在 %1 写入备份：%2。没写完的文件已删除。").arg(m_where, m_reason); break;
    case Step::Check: what = QStringLiteral("写入 %1 的备份没有通过检查：%2。这个备份已删除。").arg(m_where, m_reason); break;
    }
    return QStringLiteral("自动备份没有成功。\n%1\n账本本身没有受影响，可以照常使用。本次运行中不再提示备份的问题。").arg(what);
}
