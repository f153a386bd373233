// Every call of the client that changes the account, taken from the client's own sources (a call added
// later is in this table by itself), on the road of a reply the server never sent after it acted: the
// player is told once, the post went once, the account is read again, and the top bar shows what that
// read says. The calls go as the one road of every call sends them, with the program's own wiring, so
// no manager is needed for the rule to hold. A server of the test's own gives the replies, so no call
// changes what the next one meets.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "boot/ClientCalls.h"
#include "boot/Common.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/ClientCallList.h"
#include "client/tests/WireClient.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "units/UnitDataManager.h"
// Last: the HTTP library they bring in defines names the client headers use.
#include "boot/tests/DevServerCall.h"
#include "boot/tests/MisbehavingServer.h"

namespace {

constexpr int kPlayer = 1042;  // the development server's player
constexpr const char* kAccountRead = "api/Common/getUserDataNeoEX";
const std::string kGold =
    "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/Gold/Gold_Label";

std::vector<std::string> ChangingCalls() {
    std::vector<std::string> paths;
    for (const client_calls::ClientCall& call : client_calls::ClientCallList())
        if (!client_calls::OnlyReads(call.path))
            paths.push_back(call.path);
    return paths;
}

class ClientCallLossTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        client_test::WireClient(engine());
        hooks_ = ServerCallHooks::Ins();
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // What the player is told goes on to the popups as the program shows it.
        ServerCallHooks::Ins().failure_popup = [this, shown = hooks_.failure_popup](const PopupText& p) {
            told.push_back(p.text);
            if (shown)
                shown(p);
        };
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            ++posts[call.path];
        };
        users = UserDataManager::Ins();
        users->player_uid = kPlayer;
        users->userData.emplace();
        // The top bar draws once the player has a main unit record.
        UnitDataManager::Ins()->p_Main_Unit.emplace();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        EngineFixture::TearDown();
        Define::shutdown();
    }
    std::string Gold() const {
        auto* label = engine::kit::LabelAt(engine::GameObject::Find("_SceneManager"),
                                           kGold.substr(std::string("_SceneManager/").size()));
        return label ? label->text() : "<no gold label>";
    }

    ServerCallHooks hooks_;
    UserDataManager* users = nullptr;
    std::vector<std::string> told;
    std::map<std::string, int> posts;
};

TEST_F(ClientCallLossTest, EveryCallThatChangesTheAccountIsToldReadAgainAndPostedOnce) {
    using Answer = boot_test::MisbehavingServer::Answer;
    const std::vector<std::string> changing = ChangingCalls();
    ASSERT_GT(changing.size(), 100u) << "the client's sources were read";
    const nlohmann::json account = boot_test::SeededAccount(kPlayer);
    ASSERT_TRUE(account.is_object() && account.contains("UserData"));
    const int luna = std::stoi(account["UserData"][0]["luna"].get<std::string>());
    // The calls' replies never come readable; the account read answers what the server holds.
    boot_test::MisbehavingServer server;
    server.Answers(std::string("/") + kAccountRead, {Answer::Reply(account)});
    Define::Ins().replyBodyLimitBytes = 1 << 20;
    Define::Ins().SetWebServerPath(server.BaseUrl());
    ServerCallHooks::Ins().network_check = {};
    ASSERT_NE(Topinfo_Moonkindle_Ctr::Get(), nullptr);
    const struct {
        const char* name;
        Answer answer;
    } roads[] = {
        {"lost", Answer::Huge(2 << 20)},  // above the body limit: no reply is read
        {"a server failure", Answer::Status(502)},
    };
    for (const auto& road : roads) {
        for (const std::string& path : changing) {
            SCOPED_TRACE(std::string(road.name) + " " + path);
            server.Answers("/" + path, {road.answer});
            // The top bar shows a gold the server never held, until the account is read again.
            users->userData->luna = 1;
            Topinfo_Moonkindle_Ctr::Get()->Update_Topinfo();
            ASSERT_EQ(Gold(), "1");
            told.clear();
            posts.clear();
            ServerCall call("ClientCallLossTest", path);
            call.form = {{"player_uid", kPlayer}, {"pi", kPlayer}};
            engine().StartRoutine(RunServerCall(std::move(call)));
            ASSERT_TRUE(StepUntil(
                [&] { return posts[kAccountRead] == 1 && engine::HttpClient::Ins().ActiveCount() == 0; }));
            Step(2);
            EXPECT_EQ(posts[path], 1) << "posted once";
            EXPECT_EQ(told, std::vector<std::string>{"NETWORK_ERROR"}) << "told once";
            EXPECT_EQ(posts[kAccountRead], 1) << "the account read again";
            EXPECT_EQ(Gold(), engine::FormatNumber(luna, "N0")) << "and the top bar shows what it read";
            if (PopUpManager* popups = PopUpManager::Instance())
                popups->DestroyPopup();
            Step(2);
        }
    }
}

}  // namespace
