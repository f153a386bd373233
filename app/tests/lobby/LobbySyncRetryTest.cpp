// The lobby's synchronisation on its four roads: a lost, refused or unreadable reply shows the
// network popup and is asked again (it used to end silently, leaving the lobby on old data); a few
// replies that cannot be had end the asking with a word, and the lobby comes up on what it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/lobby/LobbySync.h"
#include "app/tests/lobby/LobbyTestSupport.h"
#include "boot/tests/DevServerProcess.h"
#include "data/TextTranslator.h"
#include "engine/ui/UILabel.h"

namespace {

class LobbySyncRetryTest : public LobbySceneFixture {
  protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        ServerCallHooks::Ins().retry_popup = hooks_.retry_popup;
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            syncs += call.path == lobby::kSyncPath;
        };
        users->userData->player_level = 5;
    }
    void Serve(const char* scenario) {
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        if (*scenario)
            args.insert(args.end(), {"--scenario", scenario});
        server_ = std::make_unique<boot_test::DevServerProcess>(args);
        ASSERT_GT(server_->port(), 0);
        Define::Ins().SetWebServerPath(server_->base_url());
    }
    csLoadMainPage* StartLobby() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
        return csLoadMainPage::Ins();
    }
    int syncs = 0;
    std::unique_ptr<boot_test::DevServerProcess> server_;
};

struct SyncRoad {
    const char* name;
    const char* scenario;  // null: nothing listens; "": the plain fixtures
};

TEST_F(LobbySyncRetryTest, AFailedSynchronisationIsOfferedAgainUntilItMerges) {
    const SyncRoad roads[] = {
        {"lost", nullptr}, {"refused", "error"}, {"unreadable", "lobby_sync_unreadable"}};
    for (const SyncRoad& road : roads) {
        SCOPED_TRACE(road.name);
        syncs = 0;
        users->userData->player_level = 5;
        if (road.scenario) {
            Serve(road.scenario);
        } else {
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        }
        csLoadMainPage* page = StartLobby();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(StepUntil([&] { return sm->popups().networkPopupOpen; }));
        EXPECT_NE(page->state(), csLoadMainPage::State::Ready) << "the lobby waits for its day";
        EXPECT_EQ(syncs, 1);
        Serve("");
        ASSERT_TRUE(sm->popups().TouchNetworkPopup());
        ASSERT_TRUE(StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; }));
        EXPECT_EQ(syncs, 2);
        EXPECT_EQ(users->userData->player_level, 12) << "the reply merged";
        csLoadMainPage::release();
    }
}

// A server that keeps refusing or answering what cannot be read is asked a few times only.
TEST_F(LobbySyncRetryTest, AFewRepliesThatCannotBeHadLetTheLobbyComeUpOnWhatItHolds) {
    for (const char* scenario : {"error", "lobby_sync_unreadable"}) {
        SCOPED_TRACE(scenario);
        syncs = 0;
        Serve(scenario);
        csLoadMainPage* page = StartLobby();
        ASSERT_NE(page, nullptr);
        for (int touch = 1; touch < lobby::kSyncTries; ++touch) {
            ASSERT_TRUE(StepUntil([&] { return sm->popups().networkPopupOpen; }));
            ASSERT_TRUE(sm->popups().TouchNetworkPopup());
        }
        ASSERT_TRUE(StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; }));
        EXPECT_EQ(syncs, lobby::kSyncTries);
        EXPECT_FALSE(sm->popups().networkPopupOpen);
        EXPECT_EQ(users->userData->player_level, 5) << "nothing merged";
        // The word that the asking is over: the touch popup.
        ASSERT_NE(pm->popupObject.get(), nullptr);
        bool said = false;
        for (engine::UILabel* label : pm->popupObject->GetComponentsInChildren<engine::UILabel>(true))
            said = said || label->text() == TextTranslator::GetText("NETWORK_ERROR");
        EXPECT_TRUE(said);
        pm->DestroyPopup();
        Step(2);
        csLoadMainPage::release();
    }
}

}  // namespace
