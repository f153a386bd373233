// The roads of scripts/run, played in this process with the program's own wiring: no label or
// popup on them shows a bare text key. A text is bare where it holds a word that the text lookup gave
// back unchanged for want of a text, or a word in the form of a key (upper case, digits and at least
// one underscore: "EQUIP_SALE_SUCCESS") that a screen put there without a lookup.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/tests/DevServerProcess.h"
#include "client/ClientRun.h"
#include "client/Options.h"
#include "client/tests/RoadSteps.h"
#include "client/tests/TestFiles.h"
#include "data/TextTranslator.h"

namespace {

namespace fs = std::filesystem;

using client_test::Slurp;

// The words of the label and popup lines of `transcript` that are bare keys, each with its line.
std::vector<std::string> BareKeys(const std::string& transcript, const std::set<std::string>& missed) {
    // The whole word must match this shape: it starts with a letter and has at least one
    // underscore with something on both sides. NONE_OF_THEM fits; NONE has no underscore, and
    // PF_UnitCard_R has lower-case letters.
    static const std::regex keyShape("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
    std::vector<std::string> found;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) {
        // The first "] " ends the time stamp, as in "[   1.000] label ...". Later brackets are
        // colour markup inside the texts, so the search must take the first one.
        const size_t stamp = line.find("] ");
        if (stamp == std::string::npos)
            continue;
        // Both kinds are six characters with their trailing space, so one fixed cut serves for
        // both. A shorter rest of the line gives a shorter string and is skipped.
        const std::string kind = line.substr(stamp + 2, 6);
        if (kind != "label " && kind != "popup ")
            continue;
        // The texts are quoted after the object's path.
        const size_t texts = line.find('"', stamp);
        if (texts == std::string::npos)
            continue;
        // The rest runs to the end of the line, not to the closing quote, so the second text of a
        // popup is searched too. A label marked (hidden) counts like one on screen.
        const std::string shown = line.substr(texts);
        // Each pass either steps over one separator or jumps to the end of a word.
        // "[959595]NONE[-]" falls into 959595 and NONE, so markup never sticks to a key. In the
        // default C locale the bytes of Korean letters and of 「 are separators too.
        for (size_t i = 0; i < shown.size();) {
            if (!std::isalnum(static_cast<unsigned char>(shown[i])) && shown[i] != '_') {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < shown.size() &&
                   (std::isalnum(static_cast<unsigned char>(shown[end])) || shown[end] == '_'))
                ++end;
            const std::string word = shown.substr(i, end - i);
            i = end;
            // Words that start with a digit are left out even when the lookup missed them, since a
            // plain number such as "1" reads well as it is. The whole word is compared: a missed
            // NONE does not make NONE_OF_THEM a hit here, only its shape does.
            const bool lookedUpInVain =
                std::isalpha(static_cast<unsigned char>(word[0])) && missed.contains(word);
            if (lookedUpInVain || std::regex_match(word, keyShape))
                found.push_back(word + "  in: " + line);
        }
    }
    return found;
}

TEST(RoadTexts, ABareKeyIsAWordTheLookupMissedOrAWordInTheFormOfAKey) {
    // "1" stands among the misses to show that "NONE_OF_THEM 1 2" still gives a single key.
    const std::set<std::string> missed = {"NONE", "COMMON_SET", "1"};
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {R"([   1.000] label UI Root/Popup/Label "EQUIP_SALE_SUCCESS")", {"EQUIP_SALE_SUCCESS"}},
        {R"([   1.000] label UI Root/A/Label "[959595]NONE[-]" (hidden))", {"NONE"}},
        {R"([   1.000] popup pfPopUpMsg(Clone) under UI Root: "「COMMON_SET」" | "장비를 판매했습니다.")",
         {"COMMON_SET"}},
        {R"([   1.000] label UI Root/A/Label "NONE_OF_THEM 1 2")", {"NONE_OF_THEM"}},
        // Colour markup, numbers, plain words and the object's own path are no keys.
        {R"([   1.000] label UI Root/EXP_Progress/Label "[F0C550]200[ffffff]/2,400 HP Tester")", {}},
        {R"([   1.000] label UI Root/PF_UnitCard_R/Name "하루")", {}},
        {R"([   1.000] label UI Root/NONE/Label "none")", {}},
        // Other lines are not shown texts.
        {R"([   1.000] damage EN_190101_POS_1ST 120)", {}},
        {R"([   1.000] call api/Equip/EquipSaleEX: result 1)", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        // A word holds no spaces, so the first "  in: " is the one BareKeys added after it.
        for (const std::string& hit : BareKeys(c.line, missed))
            words.push_back(hit.substr(0, hit.find("  in: ")));
        EXPECT_EQ(words, c.words) << c.line;
    }
}

// Neither pointer may be null: the test reads the first character of each to tell whether it is
// empty.
struct Road {
    const char* mode;
    const char* scenario;
};

class RoadTextsTest : public ::testing::TestWithParam<Road> {};

TEST_P(RoadTextsTest, NoLabelOrPopupOfTheRoadShowsABareKey) {
    const Road road = GetParam();
    // The process id and the road keep test runs apart: "--units" loses its two dashes and the
    // folder name ends in "units". The folder is emptied first, because a failed ASSERT below
    // returns before the removal at the end and can leave one behind.
    const fs::path dir = fs::temp_directory_path() / ("client_road_texts_" + std::to_string(::getpid()) +
                                                      (*road.mode ? road.mode + 2 : "play"));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> serverArgs;
    if (*road.scenario)
        serverArgs = {"--scenario", road.scenario};
    // The server has to be up before the config is written, since its address goes into it.
    boot_test::DevServerProcess server(serverArgs);
    ASSERT_GT(server.port(), 0);
    nlohmann::json config = nlohmann::json::parse(Slurp(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json"));
    // Every server set is pointed at this server, so it does not matter which one the run picks.
    // The content address is joined without a separator and relies on base_url() ending in a
    // slash.
    for (auto& [name, set] : config["serverSets"].items()) {
        set["web"] = server.base_url();
        set["content"] = server.base_url() + "content/";
    }
    const fs::path configFile = dir / "client.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // client reads it.
    std::ofstream(configFile) << config.dump();

    const std::vector<std::string> steps = client_test::ScriptSteps(road.mode);
    // ScriptSteps gives an empty list when the script fails; without this check the client would
    // start with no road to play.
    ASSERT_FALSE(steps.empty()) << "scripts/run " << road.mode << " --print-steps";
    std::vector<std::string> args = {
        "--config", configFile.string(), "--data-dir", (dir / "data").string(), "--max-game-seconds", "900"};
    args.insert(args.end(), steps.begin(), steps.end());
    client::ParsedCommandLine parsed = client::ParseCommandLine(args);
    ASSERT_TRUE(parsed.options) << parsed.message;
    client::RunSettings settings;
    settings.options = std::move(*parsed.options);
    settings.assetsRoot = client::FindAssetsRoot("");

    // The misses are kept for the whole process, and several roads may run in it. Without clearing
    // them, a word missed on an earlier road would count against this one.
    TextTranslator::ForgetMisses();
    std::ostringstream out;
    std::ostringstream err;
    const int code = client::RunClient(settings, out, err);
    const std::vector<std::string> misses = TextTranslator::Misses();
    // Server and folder are cleared away before the checks, so a road that fails them leaves
    // nothing behind.
    server.Stop();
    fs::remove_all(dir);

    const std::string transcript = out.str();
    // A road that broke off has shown only part of its texts, so finding no bare key there would
    // prove nothing.
    ASSERT_EQ(code, 0) << "the road ran to its end\n" << transcript;
    std::string bare;
    for (const std::string& hit : BareKeys(transcript, {misses.begin(), misses.end()}))
        bare += "\n  " + hit;
    EXPECT_TRUE(bare.empty()) << "bare keys on screen:" << bare;
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadTextsTest,
                         ::testing::Values(Road{"", ""}, Road{"--prologue", "prologue"}, Road{"--units", ""},
                                           Road{"--myroom", "myroom"}, Road{"--guild", ""},
                                           Road{"--shop", ""}, Road{"--supply", "supply"},
                                           Road{"--missions", ""}, Road{"--arena", ""}, Road{"--social", ""},
                                           Road{"--tutorial", "tutorial"}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and no empty one: "--units" becomes "units", and the play
                             // road needs a word of its own.
                             const std::string mode = info.param.mode;
                             return mode.empty() ? std::string("play") : mode.substr(2);
                         });

}  // namespace
