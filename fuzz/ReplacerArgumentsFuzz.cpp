// The replacement program's arguments (the input split at NUL bytes): any
// vector gives a description, the usage or a request whose paths are
// absolute, and a request gives back the arguments it was read from.
#include "fuzz/support/Fuzzing.h"

#include "replacer/ReplacerArguments.h"
#include "replacer/UpgradeFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> arguments;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    // Splits at NUL bytes into at most 64 pieces; the bound includes the end, so a trailing NUL
    // adds an empty last argument, e.g. "a\0" gives {"a", ""}.
    for (size_t start = 0; start <= input.size() && arguments.size() < 64;) {
        const size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    // Empty input would otherwise give one empty argument; clearing it makes the no-argument case
    // reachable.
    if (size == 0)
        arguments.clear();

    const ReplacerArguments::Parsed parsed = ReplacerArguments::Parse(arguments);
    switch (parsed.kind) {
    case ReplacerArguments::Parsed::Describe:
        // A description is only acceptable for an empty vector.
        Fuzzing::Check(arguments.empty(), "a description for arguments");
        return 0;
    case ReplacerArguments::Parsed::Usage:
        Fuzzing::Check(!parsed.error.empty(), "a usage without its reason");
        return 0;
    case ReplacerArguments::Parsed::Run:
        break;
    }
    const ReplacementRequest &request = parsed.request;
    // All three paths must be non-empty and begin with '/'.
    for (const std::string *path : {&request.program, &request.manifest, &request.workingFolder})
        Fuzzing::Check(!path->empty() && path->front() == '/', "a path that is not absolute: " + QString::fromStdString(*path));
    Fuzzing::Check(UpgradeFiles::IsSafeFileName(UpgradeFiles::FileNameOf(request.program)), "a program without a file name");
    Fuzzing::Check(!request.restartParams.empty(), "an empty restart argument");

    // The vector built back starts with the given program path, which is dropped so the rest must
    // equal the parsed arguments exactly.
    const std::vector<std::string> vector = ReplacerArguments::Vector("/tmp/r/tallywick-replacer", request);
    Fuzzing::Check(std::vector<std::string>(vector.begin() + 1, vector.end()) == arguments,
                   "arguments that do not come back from their request");
    return 0;
}
