// The lobby's hooks into the modules built after it: units and decks, the battle's press feedback and
// battle entry, and the scene manager's calls into the lobby and its top bar. Screens whose modules do
// not exist yet stay unset, and the lobby opens them by loading their scenes.
#include <memory>
#include <optional>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/startup/LoginDataManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/EffectManager.h"
#include "client/GameWiring.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/IntRange.h"
#include "engine/core/Singleton.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "units/UnitDataManager.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/map/ContinentPanelCtr.h"

namespace client {
namespace {

const UnitDataManager* Units() {
    return engine::Singleton<UnitDataManager>::Existing();
}

void AttachUnitsToLobby(lobby::LobbyServices& services) {
    services.mainDeckSlots = [] {
        std::vector<int> slots;
        const UnitDataManager* units = Units();
        if (!units)
            return slots;
        const int deckNo = engine::PlayerPrefs::GetInt("Current_deck_no", 1);
        for (const p_deck& deck : units->player_MainDeckList) {
            if (deck.deck_type == 1 && deck.deck_no == deckNo)
                return std::vector<int>(deck.slot.begin(), deck.slot.end());
        }
        return slots;
    };
    services.mainUnit1Uid = [] {
        const UnitDataManager* units = Units();
        return units && units->p_Main_Unit ? units->p_Main_Unit->unit1_uid : -1;
    };
    services.ownedUnit = [](int uid) -> std::optional<lobby::LobbyUnit> {
        const UnitDataManager* units = Units();
        if (!units)
            return std::nullopt;
        for (const p_unit& unit : units->p_Unit_List) {
            if (unit.unit_uid == uid)
                return lobby::LobbyUnit{unit.unit_uid, unit.unit_id, unit.origin_id, unit.link,
                                        unit.cavalier};
        }
        return std::nullopt;
    };
    services.ownsCavalier = [](int unitId) {
        const UnitDataManager* units = Units();
        if (!units)
            return false;
        for (const p_unit& unit : units->p_Unit_List) {
            if (unit.unit_id == unitId && unit.cavalier == 1)
                return true;
        }
        return false;
    };
}

void AttachBattleToLobby(lobby::LobbyServices& services) {
    services.clickEffect = [](engine::GameObject* button, bool mainButton) {
        if (!button)
            return;
        if (EffectManager* effects = EffectManager::Ins()) {
            effects->ClickButton2(button,
                                  mainButton ? ButtonEffectKind::MAIN_BUTTON : ButtonEffectKind::NONE);
        }
    };
    services.quietClickEffect = [](engine::GameObject* button) {
        if (!button)
            return;
        if (EffectManager* effects = EffectManager::Ins())
            effects->StartCoroutine(effects->ClickButton_NoSound(button));
    };
    services.clearStoryBattle = [] {
        if (BattleDataManager* battle = BattleDataManager::Ins()) {
            battle->s_Type = BattleDataManager::StoryType::NONE;
            battle->storyUnit.reset();
        }
    };
    // The opening battle: area 32110106 with main deck 1, its start dialogue first when there is one.
    services.tutorialAdvBattle = [] {
        InitGameManager* master = InitGameManager::Ins();
        BattleDataManager* battle = BattleDataManager::Ins();
        SceneManager* scenes = SceneManager::Ins();
        if (!master || !battle || !scenes)
            return;
        const r_area* area = master->AreaRow(32110106);
        if (!area) {
            engine::Debug::LogError("csLoadMainPage: no area 32110106 for the opening battle");
            return;
        }
        battle->SetBattleInfo(*area, 1, 1);
        // The entry call and the dialogue run side by side; the battle scene opens only once the
        // server has opened the battle (a refused entry leaves the player in the lobby with its popup).
        auto entered = std::make_shared<std::optional<bool>>();
        battle->StartCoroutine(battle->PreviousWork_inBattle([entered](bool ok) { *entered = ok; }));
        std::optional<int> dialogue;
        for (const r_dialogue& row : master->data_r_dialogue) {
            if (row.type == 2 && row.dialogue_id == area->start_dialogue && row.order_number == 1)
                dialogue = row.dialogue_id;
        }
        auto start = [entered] {
            BattleDataManager* data = BattleDataManager::Ins();
            if (!data)
                return;
            data->StartCoroutine([](std::shared_ptr<std::optional<bool>> answer) -> engine::Routine {
                // Named: GCC 12 destroys the captures of an awaited temporary twice.
                engine::WaitUntil answered([answer] { return answer->has_value(); });
                co_await answered;
                SceneManager* now = SceneManager::Ins();
                if (!**answer || !now)
                    co_return;
                now->LoadScene(SceneManager::S_BATTLE_SCENE, [] {
                    SceneManager* loaded = SceneManager::Ins();
                    if (loaded && loaded->topPanel)
                        loaded->topPanel->DestroyChildren();
                });
            }(entered));
        };
        if (dialogue && scenes->hooks.dialogueOn) {
            scenes->hooks.dialogueOn(*dialogue, start);
        } else {
            start();
        }
    };
}

ContinentPanelCtr* PanelOf(engine::Component* c) {
    return dynamic_cast<ContinentPanelCtr*>(c);
}

// The lobby's "PF_ContinentPanel" carries the world map's continent panel, with the pinch zoom on the
// map picture as in the main-story scene; choosing a continent there loads that scene.
void AttachWorldMapToLobby(lobby::LobbyServices& services) {
    lobby::LobbyServices::ContinentPanel& panel = services.continentPanel;
    panel.attach = [](engine::GameObject* object) -> engine::Component* {
        if (!object)
            return nullptr;
        ContinentPanelCtr* ctr = object->GetComponent<ContinentPanelCtr>();
        if (!ctr)
            ctr = object->AddComponent<ContinentPanelCtr>();
        if (engine::GameObject* map = engine::kit::Child(object, "ScrollView/ContinentSprite");
            map && !map->GetComponent<MapSizeCtr>()) {
            map->AddComponent<MapSizeCtr>();
        }
        return ctr;
    };
    panel.open = [](engine::Component* c, bool fromTransparent) -> engine::Routine {
        ContinentPanelCtr* ctr = PanelOf(c);
        if (!ctr)
            return engine::Routine();
        if (fromTransparent && ctr->panel)
            ctr->panel->SetAlpha(0);
        ctr->gameObject()->SetActive(true);
        return ctr->MainScenePopupOpenEffect();
    };
    panel.close = [](engine::Component* c) {
        if (ContinentPanelCtr* ctr = PanelOf(c))
            ctr->MainScenePopupClose();
    };
    panel.firstTag = [](engine::Component* c) -> engine::Transform* {
        ContinentPanelCtr* ctr = PanelOf(c);
        return ctr ? ctr->GetFirstContinentTagTrn() : nullptr;
    };
    panel.firstTagScale = [](engine::Component* c) -> engine::Transform* {
        ContinentPanelCtr* ctr = PanelOf(c);
        return ctr ? ctr->GetFirstContinentTagScaleTrn() : nullptr;
    };
    panel.clickFirstContinent = [](engine::Component* c) {
        if (ContinentPanelCtr* ctr = PanelOf(c))
            ctr->ClickFirstContinent();
    };
}

}  // namespace

void StartLobby() {
    lobby::LobbyServices& services = lobby::Services();
    AttachUnitsToLobby(services);
    AttachBattleToLobby(services);
    AttachWorldMapToLobby(services);
    services.dailyQuest = [] {
        const ExploreDataManager* explore = engine::Singleton<ExploreDataManager>::Existing();
        return explore ? explore->data_p_daily_quest : std::optional<p_daily_quest>();
    };
    // The gate's simulator room and lost library open the exploration page over the lobby.
    services.openExplorePage = [](bool simulatorRoom) {
        return ExploreScene_Manager::Open(simulatorRoom ? ExplorePageKind::SimulatorRoom
                                                        : ExplorePageKind::LostLibrary) != nullptr;
    };

    // The stamina and ticket questions show the account's amounts, and the go-to-shop question's yes
    // closes the top bar's chat.
    if (PopUpManager* popups = PopUpManager::Instance()) {
        auto account = [](auto read) {
            return [read] {
                const UserDataManager* users = UserDataManager::Ins();
                return users && users->userData ? read(*users->userData) : 0;
            };
        };
        popups->services.powerCapsule = account([](const UserData& u) { return u.power_capsule; });
        popups->services.arenaTickets = account([](const UserData& u) { return u.p_point; });
        popups->services.gems =
            account([](const UserData& u) { return engine::SaturatedAdd(u.lon, u.cash_lon); });
        popups->services.closeChatting = [] {
            if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
                bar->CloseChatting(nullptr);
        };
    }
    // An incubation's reply carries the account: the top bar shows what it now holds.
    if (UnitDataManager* units = UnitDataManager::Ins()) {
        units->hooks.refresh_top_info = [] {
            if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
                bar->Update_Topinfo();
        };
    }

    SceneManager* scenes = SceneManager::Ins();
    if (!scenes)
        return;
    // An account the server refuses (signed in elsewhere, or in a state that keeps it out) leaves the
    // platform sign-in too, so the start scene asks for one afresh.
    scenes->hooks.platformSignOut = [] {
        if (LoginDataManager* login = LoginDataManager::Ins())
            login->SignOut();
    };
    scenes->hooks.topInfoUpdate = [](const std::string& scene) {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Update_Topinfo(scene);
    };
    scenes->hooks.topInfoBackButton = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->On_BackButton();
    };
    scenes->hooks.topInfoProfileButton = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->On_Profile_Button();
    };
    // The scene manager's jumps into the lobby, once "MainScene" has opened.
    scenes->hooks.lobbyAction = [](const std::string& action) {
        csLoadMainPage* page = csLoadMainPage::Ins();
        if (!page)
            return;
        if (action == "OpenGateAction")
            page->OpenGateAction();
        if (action == "Click_Inventory")
            page->Click_Inventory(nullptr);
        if (action == "ExeMainStoryStartBtn")
            page->ExeMainStoryStartBtn();
        if (action == "ClickSupply")
            page->ClickSupply(nullptr);
        if (action == "DungeonPopup")
            page->ClickDungeon(nullptr);
        // The unit-purchase tutorial's second phase hands over to the lobby when it ends.
        if (action == "TutorialDeckSetting")
            page->TutorialDeckSetting();
    };
    if (UserDataManager* users = UserDataManager::Ins()) {
        // The lobby's inventory badge follows every read of the account too: the bag's marks may be
        // cleared after the bag has closed.
        users->environment.updateTopInfo = [] {
            if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
                bar->Update_Topinfo();
            if (csLoadMainPage* page = csLoadMainPage::Ins())
                page->CheckInventoyBtnIcon();
        };
    }
}

}  // namespace client
