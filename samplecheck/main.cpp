// sample-check: runs the sample check's rules (samplecheck/SampleCheck.h) over a source tree and prints
// every gap; exits 0 when there is none, 1 when there are gaps, 2 on a bad command line.
#include <iostream>
#include <string>
#include <vector>

#include "samplecheck/SampleCheck.h"

namespace {

// Hands the exit code back so that main can print and leave in one statement: --help prints to
// standard output with 0, an argument it does not know prints to standard error with 2.
int Usage(std::ostream& out, int code) {
    out << "usage: sample-check [--root DIR] [--content DIR]... [--rule NAME] [--rules]\n"
           "  --root DIR     the source tree (default: this build's)\n"
           "  --content DIR  a further folder the server serves (default: this build's devserver/content)\n"
           "  --rule NAME    only that rule\n"
           "  --rules        print the table of rules and exit\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    samplecheck::SampleWorld::Options options;
    options.root = CLIENT_SOURCE_DIR;
    std::vector<std::filesystem::path> content;
    std::string only;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but stands last fails its own branch and ends in the
        // unknown-argument one: a bare "--root" at the end exits with 2.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help")
            return Usage(std::cout, 0);
        // Acts as soon as the loop reaches it, so a bad argument before it still exits with 2 and
        // what follows it is not read.
        if (a == "--rules") {
            for (const auto& rule : samplecheck::Rules())
                std::cout << rule.name << ": " << rule.gap << "\n";
            return 0;
        }
        if (a == "--root" && hasValue) {
            options.root = args[++i];
        } else if (a == "--content" && hasValue) {
            content.push_back(args[++i]);
        } else if (a == "--rule" && hasValue) {
            only = args[++i];
            // Looked up before the world is built, so a mistyped name ends with 2 and cannot pass
            // for a run without gaps.
            if (!samplecheck::FindRule(only)) {
                std::cerr << "sample-check: no rule \"" << only << "\"\n";
                return 2;
            }
        } else {
            std::cerr << "sample-check: unknown argument \"" << a << "\"\n";
            return Usage(std::cerr, 2);
        }
    }
    // Folders given with --content replace the build's own folder; it is used when none was given.
    options.extraContent = content.empty()
                               ? std::vector<std::filesystem::path>{CLIENT_BINARY_DIR "/devserver/content"}
                               : content;
    samplecheck::SampleWorld world(options);
    const auto gaps = samplecheck::Check(world, only);
    for (const auto& gap : gaps)
        std::cout << samplecheck::Describe(gap) << "\n";
    std::cout << gaps.size() << (gaps.size() == 1 ? " gap" : " gaps") << "\n";
    // The status is a plain 0 or 1, not the number of gaps: POSIX systems keep eight bits of it,
    // so 256 gaps would read as success.
    return gaps.empty() ? 0 : 1;
}
