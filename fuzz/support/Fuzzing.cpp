#include "fuzz/support/Fuzzing.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace Fuzzing {

QString Text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

void StartApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A run reports its findings only; the platform's warnings for every window
    // made would bury them.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    });
    static QApplication application(*argc, *argv);
}

void Check(bool holds, const QString &finding)
{
    if (holds)
        return;
    std::fprintf(stderr, "FINDING: %s\n", finding.toUtf8().constData());
    std::abort();
}

} // namespace Fuzzing
