// The SHA-256 of a downloaded file, read a slice at a time between the
// window's events, so that a large download never freezes the window.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

struct FileDigestResult {
    bool ok = false;
    int error = 0;          // the system's error number when the file could not be read
    QByteArray sha256;      // lower-case hex
    qint64 size = 0;        // bytes read
};

class FileDigest : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const FileDigestResult &)>;

    explicit FileDigest(QObject *parent = nullptr);
    ~FileDigest() override;

    // Hashes the file; `done` runs once, later, unless cancel() comes first.
    void Start(const QString &path, Done done);
    void Cancel();
    bool busy() const { return m_timer.isActive(); }

private:
    struct Hash;
    void slice();
    void finish(FileDigestResult result);

    QTimer m_timer;
    QFile m_file;
    QByteArray m_buffer;
    std::unique_ptr<Hash> m_hash;
    qint64 m_size = 0;
    int m_openError = 0;
    Done m_done;
};
