// The program's wiring of the unit pages: a card of the card inventory opens the unit detail page on
// that unit (its skills open their detail popup), and the lobby menu's collection book button opens the book scene on its lists.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "units/UnitDataManager.h"
#include "units/book/DictionaryScene_Manager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/UnitInfoPageCtr.h"

namespace {

class WireUnitPagesTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_GT(server.port(), 0);
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath(server.base_url());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        engine::PlayerPrefs::Store().DeleteAll();
        client_test::WireClient(engine());
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto loader = InitGameManager::Ins()->MakeLoader(buffer.str());
        while (loader->Step()) {
        }
        ASSERT_EQ(loader->state(), MasterDataLoader::State::Succeeded) << loader->errorMessage();
        UserDataManager::Ins()->player_uid = 7;
        UserDataManager::Ins()->userData.emplace();
        for (int uid : {5001, 5002}) {
            p_unit unit;
            unit.unit_uid = uid;
            unit.unit_id = 111000 + uid % 10;
            unit.origin_id = unit.unit_id;
            unit.unit_level = 10;
            UnitDataManager::Ins()->p_Unit_List.push_back(unit);
        }
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }
    void Lobby() {
        std::string error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
        SceneManager::Ins()->s_currentScene = SceneManager::S_MAIN_SCENE;
        SceneManager::Ins()->quickMoveSetPanel->SetActive(true);  // as the lobby shows it once it is ready
        Step();
    }

    boot_test::DevServerProcess server;
};

TEST_F(WireUnitPagesTest, ACardOpensTheDetailPageOnItsUnit) {
    Lobby();
    const std::string bar = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/";
    engine::UICamera::Tap(engine::GameObject::Find(bar + "Deck_Button_Obj/Deck_Button"));
    ASSERT_TRUE(StepUntil([] {
        return SceneManager::Ins()->s_currentScene == SceneManager::S_CARDINVEN_SCENE && CardInvenSceneManager::Ins();
    }));
    Step(2);
    engine::GameObject* card = engine::GameObject::Find("UI Root/UnitListPage/DeckScrollView/Table/GetUnit/Grid/PF_UnitCard_R");
    ASSERT_NE(card, nullptr);
    engine::UICamera::Tap(card);
    Step();
    engine::GameObject* pageObject = CardInvenSceneManager::Ins()->unitInfoPageCtr();
    ASSERT_NE(pageObject, nullptr);
    EXPECT_TRUE(pageObject->activeSelf());
    auto* page = pageObject->GetComponent<UnitInfoPageCtr>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->currentUnit());
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO);
    // The info tab's skills: a short tap on an icon opens the skill's detail popup.
    const std::string skills = "UI Root/UnitInfoPage/UnitInfo/Bottom/Skill/";
    ASSERT_NE(engine::GameObject::Find(skills + "Skill1/SpriteSkill"), nullptr);
    EXPECT_TRUE(engine::GameObject::Find(skills + "Skill1/SpriteSkill")->activeInHierarchy());
    engine::UICamera::Tap(engine::GameObject::Find(skills + "Skill1/SpriteSkill"));
    Step();
    EXPECT_TRUE(engine::GameObject::Find(skills + "Skill_Details_Info")->activeSelf());
    // The stat tab's affinity mark opens the pledge window.
    engine::UICamera::Tap(engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Stat/Affinity"));
    Step();
    EXPECT_TRUE(engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Cavalier")->activeSelf());
    engine::UICamera::Tap(engine::GameObject::Find("UI Root/UnitInfoPage/UnitInfo/Bottom/Button/buttonEnhance"));
    EXPECT_EQ(page->mode(), UnitInfoPageMode::ENHANCE);
}

TEST_F(WireUnitPagesTest, TheMenusBookButtonOpensTheCollectionBook) {
    Lobby();
    PrefabManager::Ins()->UnLoadBattlePrefab();  // the lobby set
    QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get();
    ASSERT_NE(bar, nullptr);
    engine::UICamera::Tap(bar->gameObject()->transform()->Find("Menu_Button_Obj/Plate")->gameObject());
    Step();
    engine::GameObject* menu = engine::GameObject::Find("pf_Menu_Popup(Clone)");
    ASSERT_NE(menu, nullptr);
    engine::UICamera::Tap(menu->transform()->Find("Back_Spr/Contents/Dictionary_Btn")->gameObject());
    ASSERT_TRUE(StepUntil([] { return DictionaryScene_Manager::Ins() != nullptr; }));
    Step(2);
    DictionaryScene_Manager* book = DictionaryScene_Manager::Ins();
    ASSERT_NE(book->list01_Page_Ctr(), nullptr);
    EXPECT_FALSE(book->list01_Page_Ctr()->ref_Unit_List().empty()) << "the sample's playable units";
    ASSERT_NE(book->list02_Page_Ctr(), nullptr);
    EXPECT_FALSE(book->list02_Page_Ctr()->rows().empty()) << "the sample's team collections";
    const book::OwnedCount counts = book->dictionary_Index_Page_Ctr()->counts();
    EXPECT_LE(counts.owned, counts.total);
    // The back key leads home.
    SceneManager::Ins()->BackButtonList.back().run(nullptr);
    ASSERT_TRUE(StepUntil([] { return SceneManager::Ins()->s_currentScene == SceneManager::S_MAIN_SCENE; }));
}

}  // namespace
