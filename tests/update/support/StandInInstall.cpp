#include "tests/update/support/StandInInstall.h"

#include "replacer/UpgradeFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

StandInInstall::StandInInstall()
{
    QDir().mkpath(folder());
    QDir().mkpath(workingFolder());
    write(QString::fromLatin1(kProgramName), script(QStringLiteral("old")), 0755);
}

QByteArray StandInInstall::script(const QString &marker) const
{
    return "#!/bin/sh\n{ printf '%s\\n' '" + marker.toUtf8() + "'; pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
        + QFile::encodeName(m_root.path()) + "/started.log'\n";
}

void StandInInstall::write(const QString &name, const QByteArray &bytes, mode_t mode) const
{
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), mode), 0);
}

QByteArray StandInInstall::read(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t StandInInstall::mode(const QString &name) const
{
    struct stat status {};
    return ::stat(QFile::encodeName(path(name)).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

bool StandInInstall::exists(const QString &name) const { return QFileInfo::exists(path(name)); }

QStringList StandInInstall::names() const
{
    QStringList names = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

ManifestEntry StandInInstall::download(const QString &name, const QByteArray &bytes, mode_t mode) const
{
    write(name + QString::fromUtf8(UpgradeFiles::kDownloadSuffix.data()), bytes, mode);
    return {sha256(bytes).toStdString(), std::uint64_t(bytes.size()), name.toStdString()};
}

QString StandInInstall::manifest() const { return path(QString::fromUtf8(UpgradeFiles::kManifestName.data())); }

void StandInInstall::writeManifest(const std::vector<ManifestEntry> &entries) const
{
    QFile file(manifest());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(Manifest::Write(entries)));
}

QStringList StandInInstall::started(int milliseconds) const
{
    QFile log(m_root.path() + QStringLiteral("/started.log"));
    if (!QTest::qWaitFor([&] { return log.exists() && log.size() > 0; }, milliseconds))
        return {};
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QByteArray StandInInstall::sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}
