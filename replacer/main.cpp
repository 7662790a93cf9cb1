// tallywick-replacer: finishes an upgrade of Tallywick after it has closed.
// Tallywick writes it into a fresh folder and starts it; it has no window.
#include "replacer/Replacement.h"
#include "replacer/ReplacerArguments.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const ReplacerArguments::Parsed parsed = ReplacerArguments::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.kind) {
    case ReplacerArguments::Parsed::Describe:
        std::printf("tallywick-replacer: installs a downloaded Tallywick release once Tallywick has closed, "
                    "then starts Tallywick again.\nTallywick starts it itself; run by hand it changes nothing.\n\n%s",
                    ReplacerArguments::kUsage);
        return 0;
    case ReplacerArguments::Parsed::Usage:
        std::fprintf(stderr, "tallywick-replacer: %s\n%s", parsed.error.c_str(), ReplacerArguments::kUsage);
        return 2;
    case ReplacerArguments::Parsed::Run:
        break;
    }
    return RunReplacement(parsed.request);
}
