/*
 * Builds and reads the replacement program's arguments: Vector lays out a request in a fixed
 * order, and Parse reads that order back after the program's own name, checking each field and
 * stopping at the first bad one. For a request that passes the checks, Parse of Vector's output
 * without its first element gives back an equal request.
 */
#include "replacer/ReplacerArguments.h"

#include "replacer/UpgradeFiles.h"

namespace ReplacerArguments {
namespace {

// Program, restart argument, method, manifest and working folder; everything after them belongs to
// the program.
constexpr size_t kFixedArguments = 5;

// Absolute and not ending in a slash: "/a/b" passes, while "/", "/a/" and "a/b" fail.
bool isAbsolute(const std::string &path) { return path.size() > 1 && path[0] == '/' && path.back() != '/'; }

Parsed usage(std::string error)
{
    Parsed parsed;
    parsed.kind = Parsed::Usage;
    parsed.error = std::move(error);
    return parsed;
}

} // namespace

const char *const kUsage =
    "usage: tallywick-replacer PROGRAM RESTART-ARGUMENT METHOD MANIFEST WORKING-FOLDER [PROGRAM-ARGUMENT...]\n"
    "  Waits until PROGRAM has ended, installs the files MANIFEST lists from their\n"
    "  \".uTMP\" downloads in PROGRAM's folder (METHOD 0), or runs the one downloaded\n"
    "  setup program (METHOD 1), and starts PROGRAM again in WORKING-FOLDER with\n"
    "  RESTART-ARGUMENT and the PROGRAM-ARGUMENTs. Tallywick starts it itself.\n";

std::vector<std::string> Vector(const std::string &replacer, const ReplacementRequest &request)
{
    std::vector<std::string> vector{replacer,
                                    request.program,
                                    request.restartParams,
                                    request.method == InstallMethod::ExternalSetup ? "1" : "0",
                                    request.manifest,
                                    request.workingFolder};
    vector.insert(vector.end(), request.programArguments.begin(), request.programArguments.end());
    return vector;
}

// Only an exact first argument is dropped: with restart argument "R", ["R", "x"] gives ["x"], but
// ["x", "R"] stays as it is.
std::vector<std::string> WithoutRestart(std::vector<std::string> arguments, const std::string &restartParams)
{
    if (!arguments.empty() && arguments.front() == restartParams)
        arguments.erase(arguments.begin());
    return arguments;
}

Parsed Parse(const std::vector<std::string> &arguments)
{
    // A run without arguments only describes itself and changes nothing.
    if (arguments.empty())
        return Parsed{Parsed::Describe, {}, {}};
    if (arguments.size() < kFixedArguments)
        return usage("too few arguments");
    Parsed parsed;
    parsed.kind = Parsed::Run;
    ReplacementRequest &request = parsed.request;
    request.program = arguments[0];
    request.restartParams = arguments[1];
    const std::string &method = arguments[2];
    request.manifest = arguments[3];
    request.workingFolder = arguments[4];
    request.programArguments.assign(arguments.begin() + kFixedArguments, arguments.end());

    // Besides being absolute, the last part must be a safe file name: "/opt/t/.." passes
    // isAbsolute but fails here.
    if (!isAbsolute(request.program) || !UpgradeFiles::IsSafeFileName(UpgradeFiles::FileNameOf(request.program)))
        return usage("PROGRAM is not an absolute path to a file: " + request.program);
    if (request.restartParams.empty())
        return usage("RESTART-ARGUMENT is empty");
    if (method != "0" && method != "1")
        return usage("METHOD is neither 0 nor 1: " + method);
    request.method = method == "1" ? InstallMethod::ExternalSetup : InstallMethod::SelfUpgrade;
    if (!isAbsolute(request.manifest))
        return usage("MANIFEST is not an absolute path: " + request.manifest);
    // The working folder may be "/" or end in a slash, because it is only handed to chdir before
    // the restart.
    if (request.workingFolder.empty() || request.workingFolder[0] != '/')
        return usage("WORKING-FOLDER is not an absolute path: " + request.workingFolder);
    return parsed;
}

} // namespace ReplacerArguments
