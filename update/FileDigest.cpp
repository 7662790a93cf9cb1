/*
 * Computes a file's SHA-256 in slices on the event loop. Start opens the file and starts a
 * zero-interval QTimer; each timeout reads up to 4 MiB and feeds it to an OpenSSL digest context,
 * and a read of zero bytes ends with the hex digest and the byte count. Each outcome of a started
 * digest, a failed open included, reaches the done callback once through finish, while Cancel
 * drops the callback unheard.
 */
#include "update/FileDigest.h"

#include <openssl/evp.h>

#include <cerrno>

namespace {
// About 2 ms of hashing: the window stays responsive between slices.
constexpr qsizetype kSliceBytes = 4 << 20;
} // namespace

struct FileDigest::Hash {
    Hash() : context(EVP_MD_CTX_new()) { EVP_DigestInit_ex(context, EVP_sha256(), nullptr); }
    ~Hash() { EVP_MD_CTX_free(context); }
    Hash(const Hash &) = delete;
    Hash &operator=(const Hash &) = delete;
    EVP_MD_CTX *context;
};

FileDigest::FileDigest(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &FileDigest::slice);
}

FileDigest::~FileDigest() = default;

void FileDigest::Start(const QString &path, Done done)
{
    // A digest already running is cancelled first, and its callback is never called.
    Cancel();
    m_done = std::move(done);
    m_file.setFileName(path);
    m_hash = std::make_unique<Hash>();
    m_size = 0;
    // A file that cannot be opened is reported by the first slice, like every other outcome.
    errno = 0;
    // errno is cleared beforehand so a stale value is not reported, and EIO stands in when opening
    // fails without setting it.
    m_openError = m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? 0 : (errno ? errno : EIO);
    m_buffer.resize(kSliceBytes);
    m_timer.start();
}

void FileDigest::Cancel()
{
    m_timer.stop();
    m_file.close();
    m_hash.reset();
    m_done = nullptr;
}

void FileDigest::slice()
{
    if (m_openError) {
        finish({false, m_openError, {}, 0});
        return;
    }
    errno = 0;
    const qint64 got = m_file.read(m_buffer.data(), m_buffer.size());
    if (got < 0) {
        finish({false, errno ? errno : EIO, {}, m_size});
        return;
    }
    if (got > 0) {
        EVP_DigestUpdate(m_hash->context, m_buffer.constData(), size_t(got));
        m_size += got;
        return;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_hash->context, digest, &length);
    finish({true, 0, QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex(), m_size});
}

void FileDigest::finish(FileDigestResult result)
{
    // The callback is taken out before Cancel clears it, so it can start another digest without
    // its own state being wiped afterwards.
    Done done = std::move(m_done);
    Cancel();
    // Releases the 4 MiB read buffer, which Start allocates again.
    m_buffer.clear();
    if (done)
        done(result);
}
