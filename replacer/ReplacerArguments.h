// How the program starts the replacement program: the argument vector, which
// the program builds and the replacement program reads with the same code,
// and the descriptor of the run lock that the program hands over.
#pragma once
#include <string>
#include <vector>

enum class InstallMethod {
    SelfUpgrade,   // put each file in place of the installed one
    ExternalSetup, // run the one downloaded setup program
};

struct ReplacementRequest {
    std::string program;       // the program's file, absolute, links resolved
    std::string restartParams; // the restarted program's first argument, "/afterupgrade"
    InstallMethod method = InstallMethod::SelfUpgrade;
    std::string manifest;      // absolute
    std::string workingFolder; // where the program was started, absolute
    std::vector<std::string> programArguments; // its own arguments, restart argument left out

    bool operator==(const ReplacementRequest &) const = default;
};

namespace ReplacerArguments {

// The run lock's descriptor in the replacement program.
inline constexpr int kRunLockDescriptor = 3;

// The replacement program's file first, then: program, restart argument,
// method ("0" or "1"), manifest, working folder, the program's arguments.
std::vector<std::string> Vector(const std::string &replacer, const ReplacementRequest &request);

// The program's arguments without a first one equal to the restart
// argument, so that repeated upgrades do not pile it up.
std::vector<std::string> WithoutRestart(std::vector<std::string> arguments, const std::string &restartParams);

struct Parsed {
    enum Kind { Describe, Usage, Run } kind = Usage;
    std::string error; // with Usage: what is wrong
    ReplacementRequest request;
};

// The arguments after the replacement program's own name. None: Describe.
Parsed Parse(const std::vector<std::string> &arguments);

// The text shown for Usage.
extern const char *const kUsage;

} // namespace ReplacerArguments
