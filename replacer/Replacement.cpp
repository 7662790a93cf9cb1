#include "replacer/Replacement.h"

#include "replacer/Installer.h"
#include "replacer/Spawn.h"
#include "replacer/UpgradeFiles.h"
#include "replacer/Waiting.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void report(const std::string &text) { std::fprintf(stderr, "tallywick-replacer: %s\n", text.c_str()); }

std::optional<std::string> readManifest(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text(Manifest::kMaxBytes + 1, '\0');
    size_t size = 0;
    while (size < text.size()) {
        const ssize_t got = read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += size_t(got);
    }
    close(fd);
    text.resize(size);
    return text;
}

// The folder the program wrote this replacement program into; empty when it
// runs from anywhere else (a build folder), which it never removes.
std::string ownFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string self(path, size_t(length));
    const std::string folder = UpgradeFiles::FolderOf(self);
    if (UpgradeFiles::FileNameOf(self) != UpgradeFiles::kReplacerName
        || !UpgradeFiles::IsReplacerFolderName(UpgradeFiles::FileNameOf(folder)))
        return {};
    return folder;
}

class Replacement {
public:
    explicit Replacement(const ReplacementRequest &request)
        : m_request(request),
          m_programName(UpgradeFiles::FileNameOf(request.program)),
          m_installer(UpgradeFiles::FolderOf(request.program), m_programName),
          m_ownFolder(ownFolder())
    {
    }

    int run()
    {
        const Waiting::Clock::time_point deadline = Waiting::Deadline();
        const std::optional<std::string> text = readManifest(m_request.manifest);
        if (text)
            m_entries = Manifest::Read(*text);
        // Held until the program starts again (close-on-exec), so that a copy
        // started meanwhile cannot begin a run that deletes these files.
        if (Waiting::TakeRunLock(UpgradeFiles::FolderOf(m_request.program), deadline) < 0) {
            report("another upgrade of this program is running; nothing done");
            removeOwnFolder();
            return 1;
        }
        std::string error;
        if (!Waiting::UntilProgramEnded(m_request.program, deadline, error))
            return fail(error + "; nothing installed, nothing started", false);
        if (!m_entries)
            return fail("the manifest " + m_request.manifest + " cannot be read", true);
        if (!m_installer.Check(*m_entries, error))
            return fail(error, true);
        return m_request.method == InstallMethod::ExternalSetup ? runSetup() : install();
    }

private:
    int install()
    {
        std::string error;
        if (!m_installer.Install(*m_entries, error))
            return fail(error, true);
        finishFiles();
        const int startError = startProgram(true);
        // The new program cannot be started: the old one can.
        report("cannot start the upgraded " + m_request.program + ": " + std::strerror(startError));
        m_installer.RollBack();
        startProgram(false);
        return 1;
    }

    int runSetup()
    {
        // One setup program, never under the program's own name: it is run
        // from its download, which is then removed, and nothing is replaced.
        if (m_entries->size() != 1 || m_entries->front().name == m_programName)
            return fail("a setup upgrade needs exactly one file that is not the program", true);
        const std::string setup = m_installer.DownloadOf(m_entries->front().name);
        int error = 0;
        pid_t child = -1;
        if (chmod(setup.c_str(), 0700) != 0 || (child = Spawn::Start({setup, m_request.restartParams}, {}, error)) < 0)
            return fail("cannot run " + setup + ": " + std::strerror(error ? error : errno), true);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        unlink(setup.c_str());
        finishFiles();
        startProgram(true);
        return 1;
    }

    // Reports, removes this run's files and, when it has ended, starts the
    // old program as it was started before.
    int fail(const std::string &reason, bool startOld)
    {
        report(reason);
        if (m_entries)
            m_installer.RemoveDownloads(*m_entries);
        finishFiles();
        if (startOld)
            startProgram(false);
        return 1;
    }

    void finishFiles()
    {
        unlink(m_request.manifest.c_str());
        removeOwnFolder();
    }

    void removeOwnFolder()
    {
        if (m_ownFolder.empty())
            return;
        unlink((m_ownFolder + '/' + std::string(UpgradeFiles::kReplacerName)).c_str());
        rmdir(m_ownFolder.c_str());
        m_ownFolder.clear();
    }

    // Replaces this process with the program, in the folder it was started
    // in (never another: a relative database path would name another file).
    // Returns the system's error number when it cannot.
    int startProgram(bool upgraded)
    {
        if (chdir(m_request.workingFolder.c_str()) != 0) {
            const int error = errno;
            report("cannot return to " + m_request.workingFolder + ": " + std::strerror(error) + "; start "
                   + m_request.program + " yourself");
            return error;
        }
        std::vector<std::string> arguments{m_request.program};
        if (upgraded)
            arguments.push_back(m_request.restartParams);
        arguments.insert(arguments.end(), m_request.programArguments.begin(), m_request.programArguments.end());
        std::vector<char *> argv;
        for (std::string &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(m_request.program.c_str(), argv.data());
        const int error = errno;
        if (!upgraded)
            report("cannot start " + m_request.program + ": " + std::strerror(error));
        return error;
    }

    const ReplacementRequest &m_request;
    const std::string m_programName;
    Installer m_installer;
    std::string m_ownFolder;
    std::optional<std::vector<ManifestEntry>> m_entries;
};

} // namespace

int RunReplacement(const ReplacementRequest &request) { return Replacement(request).run(); }
