// The lobby's menus in the program's wiring: the options page made from the lobby's template set,
// and its OK posting the server-side options to the development server and taking its reply.
#include <gtest/gtest.h>

#include <vector>

#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/lobby/pf_Menu_Popup_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "client/GameWiring.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "features/inventory/MainInventoryCtr.h"
#include "world/story/StoryBookDataManager.h"

namespace {

class MenuWiringTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_GT(server.port(), 0);
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath(server.base_url());
        engine::Services::Reset();
        engine::AttachPlatformServices(engine());
        engine::Services::Attach(engine());
        engine::PlayerPrefs::Store().DeleteAll();
        client::RegisterGameClasses();
        client::StartSharedManagers();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }
    // A signed-in player with an empty account record, in the main scene.
    void LoadLobby() {
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 7;
        users->userData.emplace();
        std::string error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
    }
    // The lobby's start-up done, and its calls and what their replies open (the attendance popup of the
    // new day) with it: until then a reply, which comes in wall time, may add its popup's back action at
    // any frame.
    void SettleLobby() {
        csLoadMainPage* page = csLoadMainPage::Ins();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; }));
        int quiet = 0;
        ASSERT_TRUE(StepUntil([&] {
            quiet = engine::HttpClient::Ins().ActiveCount() == 0 ? quiet + 1 : 0;
            return quiet >= 120;
        }));
    }

    boot_test::DevServerProcess server;
};

TEST_F(MenuWiringTest, TheOptionsPageOkPostsTheOptionsAndTakesTheServersValues) {
    UserDataManager* users = UserDataManager::Ins();
    ASSERT_NE(users, nullptr);
    users->player_uid = 7;
    users->p_option_data.emplace();
    users->p_option_data->invite_guild = 0;
    PrefabManager* prefabs = PrefabManager::Ins();
    prefabs->UnLoadBattlePrefab();  // the lobby set
    ASSERT_NE(prefabs->PF_OptionPage, nullptr);
    engine::GameObject* go = engine::Instantiate(*prefabs->PF_OptionPage, nullptr, engine::Vector3::zero);
    Step();
    engine::Ref<OptionManagerScript> page(go->GetComponent<OptionManagerScript>());
    ASSERT_TRUE(page);
    bool reread = false;
    auto heard = ServerCallHooks::Ins().ended;
    ServerCallHooks::Ins().ended = [&reread, heard](const ServerCall& call, const ServerCallResult& result) {
        reread = reread || call.path == "api/Common/GetOptionEX";
        if (heard)
            heard(call, result);
    };
    users->p_option_data->invite_guild = 1;  // a value the page does not send
    engine::UICamera::Tap(go->transform()->Find("BG/OkBtn")->gameObject());
    // The post, then the reload of the options: what the server now holds is what the page sent.
    ASSERT_TRUE(StepUntil([&] { return reread; }));
    ASSERT_TRUE(users->p_option_data);
    EXPECT_EQ(users->p_option_data->invite_guild, 0);
    ServerCallHooks::Ins().ended = heard;
    EXPECT_TRUE(StepUntil([&] { return !page; }));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("fpsBtnState", -1), 2);
}

// The lobby's menu button reaches the main menu popup, and its options button the options page.
TEST_F(MenuWiringTest, TheBarsMenuButtonOpensTheMenuAndItsOptionsPage) {
    ASSERT_NO_FATAL_FAILURE(LoadLobby());
    SettleLobby();
    SceneManager* scenes = SceneManager::Ins();
    scenes->s_currentScene = SceneManager::S_MAIN_SCENE;
    PrefabManager::Ins()->UnLoadBattlePrefab();  // the lobby set
    const size_t lobbyBackActions = scenes->BackButtonList.size();
    QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get();
    ASSERT_NE(bar, nullptr);
    scenes->quickMoveSetPanel->SetActive(true);  // as the lobby shows it once it is ready
    engine::UICamera::Tap(bar->gameObject()->transform()->Find("Menu_Button_Obj/Plate")->gameObject());
    Step();
    engine::GameObject* menu = engine::GameObject::Find("pf_Menu_Popup(Clone)");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->transform()->parent()->gameObject()->name(), "UI Root");
    engine::UICamera::Tap(menu->transform()->Find("Back_Spr/Others/Option_Btn")->gameObject());
    RunSeconds(1.0);
    EXPECT_EQ(engine::GameObject::Find("pf_Menu_Popup(Clone)"), nullptr);
    engine::GameObject* options = engine::GameObject::Find("OptionObj(Clone)");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->transform()->parent()->gameObject()->name(), "AnchorCenter");
    ASSERT_EQ(scenes->BackButtonList.size(), lobbyBackActions + 1) << "the options page's, over the lobby's";
    scenes->BackButtonList.back().run(nullptr);
    RunSeconds(1.0);
    EXPECT_EQ(engine::GameObject::Find("OptionObj(Clone)"), nullptr);
    EXPECT_EQ(scenes->BackButtonList.size(), lobbyBackActions);
}

// What the menu asks of the main inventory before it leaves for the simulator room: whether it is open
// over the lobby, and its close; the two hooks used to be empty, so the inventory stayed.
TEST_F(MenuWiringTest, TheMenuSeesAnOpenInventoryAndClosesIt) {
    ASSERT_NO_FATAL_FAILURE(LoadLobby());
    SettleLobby();
    const MenuPopupHooks& hooks = MenuPopupHooks::Ins();
    ASSERT_TRUE(hooks.mainInventoryOpen && hooks.closeMainInventory);
    EXPECT_FALSE(hooks.mainInventoryOpen());
    csLoadMainPage::Ins()->Click_Inventory(nullptr);
    ASSERT_TRUE(StepUntil([] { return MainInventoryCtr::GetMainInventoryActive(); }));
    EXPECT_TRUE(hooks.mainInventoryOpen());
    hooks.closeMainInventory();
    EXPECT_FALSE(hooks.mainInventoryOpen());
    RunSeconds(1.0);
    EXPECT_EQ(engine::GameObject::Find("PF_MainInventory(Clone)"), nullptr);
}

// The bar's menu badge follows the story book's episodes: shown while some reward waits. Its hook
// used to be empty, so the badge never came on.
TEST_F(MenuWiringTest, TheMenuBadgeShowsWhileACharacterStorysRewardWaits) {
    ASSERT_NO_FATAL_FAILURE(LoadLobby());
    QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get();
    ASSERT_NE(bar, nullptr);
    StoryBookDataManager* stories = StoryBookDataManager::Ins();
    ASSERT_NE(stories, nullptr);
    engine::GameObject* badge =
        bar->gameObject()->transform()->Find("Menu_Button_Obj/Check_Icon")->gameObject();
    struct Case {
        std::vector<int> isreward;
        bool shown;
    };
    const Case cases[] = {{{1, 0, 2}, true}, {{1, 2}, false}, {{}, false}, {{0}, true}};
    for (const Case& c : cases) {
        std::vector<p_character_story> rows;
        for (int state : c.isreward) {
            p_character_story row;
            row.unit_story_id = 1000 + static_cast<int>(rows.size());
            row.isreward = state;
            rows.push_back(row);
        }
        stories->ReplaceAll(rows);
        SceneManager::Ins()->hooks.quickMoveInitCheckIcon();
        EXPECT_EQ(badge->activeSelf(), c.shown) << c.isreward.size() << " episodes";
    }
}

}  // namespace
