// The lobby page's start-up without a server: the stored deck number and the supply slot notices.
#include <string>
#include <vector>

#include "app/lobby/csLoadMainPage.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "boot/ServerCall.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

class LobbyPageTest : public PopupFixture {
  protected:
    // The base fixture comes first because the page needs its managers. The stored preferences are
    // cleared next, so each test starts like a fresh install.
    void SetUp() override {
        PopupFixture::SetUp();
        engine::PlayerPrefs::Store().DeleteAll();
        Define::Configure(boot_test::DevConfigPath());
        // Nothing listens there, and no retry popup offers it again: the synchronisation ends on a
        // transport error and start-up goes on.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        // The hooks are shared by the whole process, so a copy is kept before two of them are
        // emptied, and TearDown restores it.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
        ServerCallHooks::Ins().retry_popup = {};
        // Finished requests are taken up by this poll once a frame. The transport error of the
        // synchronisation arrives that way too, and OpenPage waits for the Ready state that
        // follows it.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        users = UserDataManager::Ins();
        ASSERT_NE(users, nullptr);
        users->player_uid = 7;
        users->userData.emplace();
    }
    // Requests still under way are dropped before the page and the managers go, so no reply can
    // reach an object already released.
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        csLoadMainPage::release();
        ServerCallHooks::Ins() = hooks_;
        PopupFixture::TearDown();
    }

    // Builds the page by hand on a bare root with only the AnchorCenter child, instead of loading
    // the scene, then steps frames until start-up is over.
    csLoadMainPage* OpenPage() {
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        engine::GameObject::Create("AnchorCenter", root->transform());
        auto* page = root->AddComponent<csLoadMainPage>();
        EXPECT_TRUE(StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; }));
        return page;
    }
    // The supply notices shown, in order, each touched once it is open.
    std::vector<std::string> TouchNotices() {
        std::vector<std::string> shown;
        // Touching one notice can bring up the next, so the popup is looked for again after each
        // touch. The bound of five rounds ends the loop even if a notice kept coming back.
        for (int guard = 0; guard < 5; ++guard) {
            RunSeconds(0.1);
            if (!pm->popupObject)
                break;
            shown.push_back(TextAt(pm->popupObject, "common_popup/Title_message") + " " +
                            TextAt(pm->popupObject, "common_popup/lb_message"));
            TouchAt(pm->popupObject);
            Settle();
        }
        return shown;
    }

    UserDataManager* users = nullptr;
    ServerCallHooks hooks_;
};

TEST_F(LobbyPageTest, StoresTheMainDeckNumberOnAFreshInstall) {
    csLoadMainPage* page = OpenPage();
    // The fallback is 0, so reading 1 proves that start-up stored the number.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Current_deck_no", 0), 1);
    EXPECT_EQ(csLoadMainPage::Ins(), page);
}

TEST_F(LobbyPageTest, ShowsEverySupplySlotNoticeThatFallsDueOnce) {
    struct Case {
        const char* name;
        int level;
        std::vector<const char*> storedBefore;
        std::vector<std::string> shown;
    };
    const std::string to3 = "SUPPLYSLOTOPEN SUPPLYSLOTOPEN2TO3";
    const std::string to4 = "SUPPLYSLOTOPEN SUPPLYSLOTOPEN3TO4";
    const Case cases[] = {
        {"level 39: none", 39, {}, {}},
        {"level 40: the third slot", 40, {}, {to3}},
        {"level 60: both, one after the other", 60, {}, {to3, to4}},
        {"level 60, third slot told before", 60, {"Supply3UnRock"}, {to4}},
        {"level 60, both told before", 60, {"Supply3UnRock", "Supply4UnRock"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::Store().DeleteAll();
        for (const char* key : c.storedBefore)
            engine::PlayerPrefs::SetInt(key, 1);
        users->userData->player_level = c.level;
        csLoadMainPage* page = OpenPage();
        EXPECT_EQ(TouchNotices(), c.shown);
        // The keys depend on the level alone: from 40 and from 60 they are present afterwards,
        // whether this start-up stored them or they were there before.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("Supply3UnRock"), c.level > 39);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("Supply4UnRock"), c.level > 59);
        // The page's root is destroyed and a frame stepped before the next case creates another
        // "UI Root".
        engine::Object::Destroy(page->gameObject());
        Step();
    }
    // A later entry shows neither.
    users->userData->player_level = 60;
    OpenPage();
    EXPECT_TRUE(TouchNotices().empty());
}

}  // namespace
