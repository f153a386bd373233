// The arena's and the guild boss's records whose replies are lost (the arena's also unreadable), with the
// program's own wiring in this process: the network popup offers the record again and the repeat carries
// the first send's form (its battle time, its battle uid), once a touch; a record lost before the client
// stops is sent once, with that form, at the next start. The guild boss entry's repeat is the same post too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/NextStart.h"
#include "client/tests/RoadRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kPopup = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
const std::string kArenaRecord = "api/Arena/ArenaBattleResultEX";
const std::string kGuildRecord = "api/Battle/GvEResultEX";
const std::string kGuildEntry = "api/Battle/PreviousWork_inBattle_GvEEX";

struct Road {
    const char* name;
    const char* mode;                          // scripts/run's road
    std::string record;                        // the post lost once
    std::string beforeIt;                      // the road's step after which the record's popup is touched
    const char* fault = "lose";                // how the first reply goes wrong
    const char* firstEnd = "transport error";  // how the client hears it
};

const Road kArena = {"Arena", "--arena", kArenaRecord,
                     "UI Root/AnchorCenter/ArenaBattleResult/ArenaResult/AnchorBottom/Buttons/ConfirmButton"};
// The server records the battle, then its reply cannot be read: offered again alike.
const Road kArenaUnreadable = {"ArenaUnreadable", "--arena", kArenaRecord,
                               kArena.beforeIt,   "garble",  "reply unreadable"};
const Road kGuildBoss = {"GuildBoss", "--guild", kGuildRecord,
                         "UI Root/AnchorCenter/BattleResult/PF_BattleResult(Clone)/Panel/BlackBG"};
const Road kGuildBossEntry = {"GuildBossEntry", "--guild", kGuildEntry, "scene:BattleScene"};
// The server opens the battle, then its reply cannot be read: the entry is offered again alike.
const Road kGuildBossEntryUnreadable = {"GuildBossEntryUnreadable", "--guild", kGuildEntry,
                                        "scene:BattleScene",        "garble",  "reply unreadable"};

// The road's steps with a touch of the network popup before `step` (a press or a wait of the road).
std::vector<std::string> TouchingThePopupBefore(std::vector<std::string> steps, const std::string& step) {
    const auto at = std::find(steps.begin(), steps.end(), step);
    if (at == steps.end() || at == steps.begin())
        return {};
    steps.insert(at - 1, {"--wait", "object:" + kPopup, "--press", kPopup});
    return steps;
}

// The road's steps up to the popup of the lost record.
std::vector<std::string> UpToThePopup(std::vector<std::string> steps, const std::string& step) {
    const auto at = std::find(steps.begin(), steps.end(), step);
    if (at == steps.end() || at == steps.begin())
        return {};
    steps.erase(at - 1, steps.end());
    steps.insert(steps.end(), {"--until", "object:" + kPopup});
    return steps;
}

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

std::string RoadName(const ::testing::TestParamInfo<Road>& info) {
    return info.param.name;
}

class RetriedPostRoad : public ::testing::TestWithParam<Road> {};

TEST_P(RetriedPostRoad, ALostPostIsOfferedAgainWithItsFirstForm) {
    const Road& road = GetParam();
    boot_test::DevServerProcess server({"--fault", std::string(road.fault) + ":" + road.record + ":1"});
    ASSERT_GT(server.port(), 0);
    const std::vector<std::string> steps =
        TouchingThePopupBefore(client_test::ScriptSteps(road.mode), road.beforeIt);
    ASSERT_FALSE(steps.empty());
    client_test::RoadRun prepared = client_test::PrepareSteps(
        client_test::FreshRunFolder(std::string("record_again_") + road.name), server.base_url(), steps, 600);
    const client_test::Played run = client_test::Play(prepared);
    const size_t kept = client_test::KeptIn(prepared.dir / "data");
    server.Stop();
    fs::remove_all(prepared.dir);

    EXPECT_EQ(run.code, 0) << run.transcript;
    ASSERT_EQ(run.Posts(road.record), 2u) << "the first send and the one touch\n" << run.transcript;
    EXPECT_EQ(run.posted.at(road.record)[1], run.posted.at(road.record)[0]) << "the repeat is the same post";
    client_test::ExpectInOrder(
        run.transcript, {"call " + road.record + ": " + road.firstEnd, "call " + road.record + ": result"});
    EXPECT_EQ(kept, 0u) << "answered: nothing is kept";
}

INSTANTIATE_TEST_SUITE_P(Roads, RetriedPostRoad,
                         ::testing::Values(kArena, kArenaUnreadable, kGuildBoss, kGuildBossEntry,
                                           kGuildBossEntryUnreadable),
                         RoadName);

// Records only: an entry lost before the client stops enters no battle at a later start.
class KeptRecordRoad : public ::testing::TestWithParam<Road> {};

TEST_P(KeptRecordRoad, ARecordLostBeforeTheClientStopsIsSentOnceAtTheNextStart) {
    const Road& road = GetParam();
    boot_test::DevServerProcess server({"--fault", "lose:" + road.record + ":1"});
    ASSERT_GT(server.port(), 0);
    const fs::path dir = client_test::FreshRunFolder(std::string("record_kept_") + road.name);
    const std::vector<std::string> first = UpToThePopup(client_test::ScriptSteps(road.mode), road.beforeIt);
    ASSERT_FALSE(first.empty());
    client_test::RoadRun firstRun = client_test::PrepareSteps(dir, server.base_url(), first, 600);
    const client_test::Played lost = client_test::Play(firstRun);
    EXPECT_EQ(lost.code, 0) << lost.transcript;
    ASSERT_EQ(lost.Posts(road.record), 1u) << lost.transcript;
    EXPECT_EQ(client_test::KeptIn(dir / "data"), 1u) << "kept in the data folder until it is answered";

    // The next start on the same install signs in again and reaches the lobby.
    const client_test::NextStart next = client_test::StartAgain(server, dir);
    const client_test::Played& again = next.run;
    const size_t keptAfter = next.keptAfter;

    EXPECT_EQ(again.code, 0) << again.transcript;
    ASSERT_EQ(again.Posts(road.record), 1u) << "sent once at the next start\n" << again.transcript;
    EXPECT_EQ(again.posted.at(road.record)[0], lost.posted.at(road.record)[0])
        << "with the first send's form";
    EXPECT_NE(again.transcript.find("call " + road.record + ": result"), std::string::npos)
        << again.transcript;
    EXPECT_EQ(keptAfter, 0u) << "answered: nothing is kept";
}

INSTANTIATE_TEST_SUITE_P(Roads, KeptRecordRoad, ::testing::Values(kArena, kGuildBoss), RoadName);

// The arena record the server answers without taking it: refused (a code beside an empty log), or with
// a log that cannot be read however often it is offered. The result screen never shows a fight the
// server did not record; the player reads why, the touch leads back to the arena, which reads the
// standing again, and nothing is kept to send later.
struct Unrecorded {
    const char* name;
    std::vector<std::string> server;  // the development server's arguments
    int touches;                      // of the popup before the arena comes back
    std::string told;                 // the last words the player reads
    std::string line;                 // the record's first call line
};

void PrintTo(const Unrecorded& u, std::ostream* out) {
    *out << u.name;
}

const Unrecorded kUnrecorded[] = {
    {"Refused",
     {"--fault", "refuse.arena_result_refused:" + kArenaRecord},
     1,
     "이번 대전 결과는 기록되지 않았습니다. 아레나로 돌아갑니다.",
     "result -1"},
    // Offered again on the network popup until the client stops offering it, then the network word.
    {"RowsUnreadable",
     {"--scenario", "arena_unreadable"},
     3,
     "네트워크 오류가 발생했습니다.",
     "result 1, copy stopped"},
};

class UnrecordedArenaResultRoad : public ::testing::TestWithParam<Unrecorded> {};

TEST_P(UnrecordedArenaResultRoad, TellsWhyAndLeadsBackToTheArena) {
    const Unrecorded& u = GetParam();
    std::vector<std::string> steps = client_test::RoadStepsUpTo(
        "--arena", "object:UI Root/AnchorTop/InfoPanel/TopRight/AutoButton/OnMark");
    ASSERT_FALSE(steps.empty());
    for (int i = 0; i < u.touches; ++i)
        steps.insert(steps.end(),
                     {"--wait", "object:" + kPopup, "--press", kPopup, "--wait", "hidden:" + kPopup});
    // The arena's main page, its opponents offered again.
    steps.insert(
        steps.end(),
        {"--until", "object:UI Root/ArenaMainPanel/OpponentList/ScrollView/Grid/PF_OpponentListItem(Clone)"});
    boot_test::DevServerProcess server(u.server);
    ASSERT_GT(server.port(), 0);
    client_test::RoadRun prepared =
        client_test::PrepareSteps(client_test::FreshRunFolder(std::string("arena_unrecorded_") + u.name),
                                  server.base_url(), steps, 600);
    const client_test::Played run = client_test::Play(prepared);
    const size_t kept = client_test::KeptIn(prepared.dir / "data");
    server.Stop();
    fs::remove_all(prepared.dir);

    EXPECT_EQ(run.code, 0) << run.transcript;
    ASSERT_GE(run.Posts(kArenaRecord), 1u) << run.transcript;
    for (const nlohmann::json& form : run.posted.at(kArenaRecord))
        EXPECT_EQ(form, run.posted.at(kArenaRecord).front()) << "an offer again is the same post";
    EXPECT_EQ(run.transcript.find("call " + kArenaRecord + ": result 1\n"), std::string::npos)
        << "never read as recorded\n"
        << run.transcript;
    const size_t record = run.transcript.find("call " + kArenaRecord + ": " + u.line);
    ASSERT_NE(record, std::string::npos) << run.transcript;
    client_test::ExpectInOrder(run.transcript.substr(record),
                               {u.told, "scene ArenaScene", "call api/Arena/ArenaInfoGetEX: result"});
    EXPECT_EQ(run.transcript.find("ArenaResult/AnchorBottom", record), std::string::npos) << run.transcript;
    EXPECT_EQ(kept, 0u) << "answered: nothing is kept";
}

INSTANTIATE_TEST_SUITE_P(Roads, UnrecordedArenaResultRoad, ::testing::ValuesIn(kUnrecorded),
                         [](const ::testing::TestParamInfo<Unrecorded>& info) { return info.param.name; });

}  // namespace
