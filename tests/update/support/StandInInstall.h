// A stand-in installation for upgrade tests: a program folder whose path has
// a blank and a "+", a shell script as the program that logs how it was
// started (a marker, its working folder, its arguments), and a working
// folder of its own.
#pragma once
#include "replacer/Manifest.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

class StandInInstall {
public:
    static constexpr const char *kProgramName = "tallywick";

    StandInInstall();

    QString root() const { return m_root.path(); }
    QString folder() const { return m_root.path() + QStringLiteral("/shop folder+1"); }
    QString program() const { return path(kProgramName); }
    QString workingFolder() const { return m_root.path() + QStringLiteral("/work dir"); }
    QString path(const QString &name) const { return folder() + u'/' + name; }

    // The program's script; it logs `marker` first.
    QByteArray script(const QString &marker) const;
    // The script as a download whose log line reads "new".
    QByteArray newProgram() const { return script(QStringLiteral("new")); }

    void write(const QString &name, const QByteArray &bytes, mode_t mode = 0644) const;
    QByteArray read(const QString &name) const;
    mode_t mode(const QString &name) const;
    bool exists(const QString &name) const;
    // The names in the program's folder, sorted.
    QStringList names() const;

    // Writes `bytes` as "<name>.uTMP" and returns its manifest entry.
    ManifestEntry download(const QString &name, const QByteArray &bytes, mode_t mode = 0644) const;
    void writeManifest(const std::vector<ManifestEntry> &entries) const;
    QString manifest() const;

    // The lines the program logged, empty while it has not run. Waits for
    // the log up to `milliseconds`.
    QStringList started(int milliseconds = 0) const;

    static QByteArray sha256(const QByteArray &bytes);

private:
    QTemporaryDir m_root;
};
