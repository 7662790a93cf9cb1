// Where the body of a reply goes as it arrives: memory or an open file, never
// past a limit checked byte by byte (an announced length proves nothing).
#pragma once
#include <QByteArray>

#include <optional>

class BodySink {
public:
    static constexpr qint64 kMemoryLimit = 1 << 20;     // an information file
    static constexpr qint64 kFileLimit = qint64(1) << 30; // a downloaded file
    static constexpr qint64 kErrorLimit = 64 << 10;     // the body of an error reply

    enum class Write { Done, TooLarge, Failed };

    BodySink() = default;
    ~BodySink();
    BodySink(const BodySink &) = delete;
    BodySink &operator=(const BodySink &) = delete;

    void toMemory(qint64 limit);
    // Takes over the descriptor.
    void toFile(int fd, qint64 limit);
    bool isFile() const { return m_fd >= 0; }

    Write write(const char *data, qint64 size);
    qint64 size() const { return m_size; }
    // The system's error number after Write::Failed.
    int error() const { return m_error; }
    QByteArray takeMemory() { return std::exchange(m_memory, QByteArray()); }

    // Gives the file the modification time (seconds since 1970, UTC) when
    // there is one and closes it, unsynced. False, with error(), on failure.
    bool finishFile(std::optional<qint64> modified);

private:
    void closeFile();

    QByteArray m_memory;
    int m_fd = -1;
    qint64 m_limit = 0;
    qint64 m_size = 0;
    int m_error = 0;
};
