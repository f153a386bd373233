// The background step: the device's window loses the focus, game time passes, and it gains the focus
// again. While the game is away the notifications it schedules show in the transcript.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "client/Options.h"
#include "client/tests/RoadRun.h"
#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

TEST(BackgroundStep, TheCommandLineTakesItsSecondsAndRefusesOthers) {
    const std::vector<std::string> base = {"--config", "c.json", "--data-dir", "d"};
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--background", "30"});
    const client::ParsedCommandLine parsed = client::ParseCommandLine(args);
    ASSERT_TRUE(parsed.options) << parsed.message;
    ASSERT_EQ(parsed.options->steps.size(), 1u);
    EXPECT_EQ(parsed.options->steps[0].kind, client::RunStep::Kind::Background);
    EXPECT_DOUBLE_EQ(parsed.options->steps[0].seconds, 30);
    for (const char* bad : {"0", "-5", "soon"}) {
        std::vector<std::string> wrong = base;
        wrong.insert(wrong.end(), {"--background", bad});
        EXPECT_FALSE(client::ParseCommandLine(wrong).options) << bad;
    }
    std::vector<std::string> missing = base;
    missing.push_back("--background");
    EXPECT_FALSE(client::ParseCommandLine(missing).options);
}

double TimeOf(const std::string& transcript, const std::string& mention) {
    const size_t at = transcript.find(mention);
    if (at == std::string::npos)
        return -1;
    const size_t open = transcript.rfind('[', at);
    return std::stod(transcript.substr(open + 1));
}

// After the sign-in the lobby has the room's full storage 90 minutes ahead: leaving schedules the room's
// notice 5,400 s ahead, and coming back is the focus gained the step's 20 s later. With push switched
// off (its channels were never registered at this start) the notice has no channel: nothing is
// scheduled and nothing warned of.
TEST(BackgroundStep, LeavingTheLobbySchedulesTheRoomsNoticeAndComingBackEndsTheStay) {
    const struct {
        const char* name;
        int push;
        bool notice;
    } cases[] = {{"push on", 1, true}, {"push off", 0, false}};
    const std::string lobby = "object:UI Root/AnchorCenter/MainBtns";
    const std::string notice = "notice TQ_MYROOM_CHANNEL in 5400 s: ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> steps = client_test::RoadStepsUpTo("--tutorial", lobby);
        ASSERT_FALSE(steps.empty());
        steps.insert(steps.end(), {"--background", "20", "--until", lobby});
        boot_test::DevServerProcess server(std::vector<std::string>{});
        ASSERT_GT(server.port(), 0);
        client_test::RoadRun run = client_test::PrepareSteps(
            client_test::FreshRunFolder(std::string("background_push_") + std::to_string(c.push)),
            server.base_url(), steps, 200);
        // Quiet nights off: the notice is due whatever the hour the test runs at.
        engine::PrefsStore prefs;
        prefs.Open(run.dir / "data");
        prefs.SetInt("pushNightDisturbFlag", 0);
        prefs.SetInt("pushOnOffFlag", c.push);
        ASSERT_TRUE(prefs.Save());
        std::mutex mutex;
        std::vector<std::string> warnings;
        const engine::Debug::Sink previous =
            engine::Debug::SetSink([&](engine::LogLevel level, std::string_view text) {
                if (level != engine::LogLevel::Warning && level != engine::LogLevel::Error)
                    return;
                std::lock_guard lock(mutex);
                warnings.emplace_back(text);
            });
        const client_test::Played played = client_test::Play(run);
        engine::Debug::SetSink(previous);
        server.Stop();
        std::filesystem::remove_all(run.dir);
        ASSERT_TRUE(played.message.empty()) << played.message;
        EXPECT_EQ(played.code, 0) << played.transcript;
        EXPECT_EQ(warnings, std::vector<std::string>{});
        const std::string& t = played.transcript;
        if (c.notice)
            client_test::ExpectInOrder(t, {"background for 20 s", "focus lost", notice, "focus gained"});
        else
            client_test::ExpectInOrder(t, {"background for 20 s", "focus lost", "focus gained"});
        EXPECT_EQ(t.find(notice) != std::string::npos, c.notice) << t;
        const double left = TimeOf(t, "] background for 20 s");
        const size_t after = t.find("] background for 20 s");
        ASSERT_NE(after, std::string::npos) << t;
        const double back = TimeOf(t.substr(after), "] focus gained");
        ASSERT_GE(left, 0) << t;
        ASSERT_GE(back, 0) << t;
        EXPECT_GE(back - left, 20) << t;
        EXPECT_LT(back - left, 20.2) << t;
    }
}

}  // namespace
