// The client program: the game headless on the engine loop, printing a transcript of what it does.
// See client/Options.h for the command line and client/Transcript.h for the transcript's lines.
#include <iostream>
#include <string>
#include <vector>

#include "client/ClientRun.h"
#include "client/Options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    client::ParsedCommandLine parsed = client::ParseCommandLine(args);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    client::RunSettings settings;
    settings.options = std::move(*parsed.options);
    settings.assetsRoot = client::FindAssetsRoot(argc > 0 ? argv[0] : "");
    return client::RunClient(settings, std::cout, std::cerr);
}
