// The wiring of battle preparation: its screen classes by name, so the dungeon scenes and the
// templates can carry them, and the hooks it takes from the lobby and the story book and gives to
// them and to the battle. The exploration's and the main story's hooks are the world's wiring.
#include <algorithm>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/DungeonLists.h"
#include "battle/prep/DungeonSceneManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/prep/RealDungeonSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "client/GameWiring.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/MainInventoryItemCtr.h"
#include "features/inventory/RewardItemCtr.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/pf_characterStoryInfoPageCtr.h"

namespace client {

namespace {

// The lobby's popup of stations: made once under the lobby's centre anchor from its template, filled
// and kept (hidden). None without the template or the lobby.
DungeonPopupCtr* LobbyDungeonPopup() {
    if (DungeonPopupCtr* popup = engine::GameObject::FindObjectOfType<DungeonPopupCtr>(true))
        return popup;
    engine::GameObject* anchor = engine::GameObject::Find("UI Root/AnchorCenter");
    if (!anchor)
        anchor = engine::GameObject::Find("UI Root");
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Dungeon_Popup"));
    if (!anchor || !shape)
        return nullptr;
    engine::GameObject* made = engine::Instantiate(*shape, anchor->transform());
    if (!made)
        return nullptr;
    DungeonPopupCtr* popup = made->GetComponent<DungeonPopupCtr>();
    if (!popup)
        popup = made->AddComponent<DungeonPopupCtr>();
    popup->InitData();
    return popup;
}

// The lobby's popup of stations, shown. False without it.
bool OpenLobbyDungeonPopup() {
    DungeonPopupCtr* popup = LobbyDungeonPopup();
    if (!popup)
        return false;
    popup->OnPopup();
    return true;
}

void HandToScenes(PrepServices& services) {
    services.storyBookBattleStart = [](const r_area& area, const p_deck& deck) {
        StoryBookEventManager::Ins().PostNotification(StoryBookEventType::BATTLE_START, nullptr,
                                                      {area, deck});
    };
    services.characterStoryBattleReadyOff = [] {
        if (auto* page = engine::GameObject::FindObjectOfType<pf_characterStoryInfoPageCtr>(true))
            page->BattleReadyOff();
    };
    services.openLobbyDungeonPopup = [] { OpenLobbyDungeonPopup(); };
    lobby::Services().openDungeonPopup = OpenLobbyDungeonPopup;
    // The lobby's start-up fills the popup once, before its first showing.
    lobby::Services().initDungeonPopup = [] { return LobbyDungeonPopup() != nullptr; };
    // The character story battle's team is the story book scene's deck.
    services.storyDeckRemove = [](int unitUid) {
        if (StoryBookScene_Manager* book = StoryBookScene_Manager::Ins())
            std::erase(book->storyDeck_uid_List, unitUid);
    };
    services.storyDeckAdd = [](int unitUid) {
        StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
        if (book && std::find(book->storyDeck_uid_List.begin(), book->storyDeck_uid_List.end(), unitUid) ==
                        book->storyDeck_uid_List.end())
            book->storyDeck_uid_List.push_back(unitUid);
    };
    // The character story page readies its battle on the ready screen.
    StoryBookSceneServices::Ins().initReadyToBattle = [](engine::GameObject* ready, const r_area& area,
                                                         int unitUid) {
        ReadyToBattleCtr::OpenCharacterStory(ready, area, unitUid);
    };
}

// The top information bar of the lobby module.
void TakeTopBar(PrepServices& services) {
    services.topBarDepth = [](bool raised) {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Depth(raised);
    };
    services.topBarBackAction = [](std::function<void()> action) {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->SetBackButtonAction(std::move(action));
    };
    services.topBarBackButton = [](bool shown) {
        Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
        if (!bar)
            return;
        if (shown) {
            bar->On_BackButton();
        } else {
            bar->Off_BackButton();
        }
    };
    services.topBarBackButtonShown = [] {
        Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get();
        engine::Transform* button = bar ? bar->GetBackButtonTrn() : nullptr;
        return button && button->gameObject()->activeSelf();
    };
    services.topBarProfileButton = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->On_Profile_Button();
    };
    services.topBarUpdate = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Update_Topinfo();
    };
}

// The scene's material tooltip beside an icon: as tall as the icon is drawn, over its position.
void ShowMaterialTooltip(const r_main_inventory_item& item, engine::Vector3 at, float width, float height) {
    if (PF_MaterialInfo_ToolTip_Ctr* tip = PF_MaterialInfo_ToolTip_Ctr::OfScene())
        tip->OnToolTip(item, at, width, height);
}

void HideMaterialTooltip() {
    if (PF_MaterialInfo_ToolTip_Ctr* tip = PF_MaterialInfo_ToolTip_Ctr::OfScene())
        tip->HideToolTip();
}

// The inventory's and the unit pages' widgets that the ready screen and the dungeon lists draw with.
void TakeInventoryWidgets(PrepServices& services) {
    services.drawRewardItem = [](engine::GameObject* item, const RewardItemInfo& reward) {
        if (!item)
            return;
        RewardItemCtr* widget = item->GetComponent<RewardItemCtr>();
        if (!widget)
            widget = item->AddComponent<RewardItemCtr>();
        widget->Init_RewardItem(reward, false);
    };
    services.drawEnchantItem = [](engine::GameObject* widget, const r_main_inventory_item& item) {
        if (!widget)
            return;
        MainInventoryItemCtr* cell = widget->GetComponent<MainInventoryItemCtr>();
        if (!cell)
            cell = widget->AddComponent<MainInventoryItemCtr>();
        cell->InitItemForRealDungeon(item, ShowMaterialTooltip, HideMaterialTooltip, {},
                                     engine::kit::Widget<engine::UISprite>(widget, "Icon"));
    };
    services.showItemTooltip = [](const r_main_inventory_item& item, engine::GameObject* at) {
        if (!at)
            return;
        const auto* icon = at->GetComponent<engine::UISprite>();
        const float width = icon ? static_cast<float>(icon->width()) : 0.0f;
        const float height =
            icon ? static_cast<float>(icon->height()) * at->transform()->localScale().y : 0.0f;
        ShowMaterialTooltip(item, at->transform()->position(), width, height);
    };
    services.hideItemTooltip = HideMaterialTooltip;
    // An enemy's skill: the detail sheet of a master unit, every level locked.
    services.openSkillDetails = [](engine::GameObject* popup, int skillId, const r_unit& enemy) {
        if (!popup)
            return;
        Skill_Details_Info_Ctr* sheet = popup->GetComponent<Skill_Details_Info_Ctr>();
        if (!sheet)
            sheet = popup->AddComponent<Skill_Details_Info_Ctr>();
        sheet->SetSkill(skillId, 0, nullptr, &enemy, true);
    };
}

}  // namespace

void WirePrep() {
    RegisterPrepClasses();
    PrepServices& services = PrepServices::Ins();
    // A full equipment bag at a battle start leads to the lobby's inventory.
    services.openInventoryFromLobby = [] {
        if (SceneManager* sm = SceneManager::Ins())
            sm->StartCoroutine(sm->DeepMove(2));
    };
    HandToScenes(services);
    TakeTopBar(services);
    TakeInventoryWidgets(services);
    // The ways back from a battle into the dungeon scenes.
    BattleSceneServices& battle = BattleSceneServices::Ins();
    battle.openDungeonPage = [](int questId) {
        if (DungeonSceneManager* scene = DungeonSceneManager::Ins())
            scene->Turn_On_Dungeon_Page(questId);
    };
    battle.enterRealDungeon = [] {
        SceneManager* sm = SceneManager::Ins();
        RealDungeonSceneManager* scene = RealDungeonSceneManager::instance();
        if (sm && scene)
            scene->station_id = sm->saveDungeonStationId;
    };
}

void StartPrep() {
    // The lobby's jumps to a station dungeon name the station once its scene has opened.
    if (SceneManager* sm = SceneManager::Ins()) {
        sm->hooks.realDungeonStation = [](int stationId) {
            if (RealDungeonSceneManager* scene = RealDungeonSceneManager::instance())
                scene->station_id = stationId;
        };
    }
}

}  // namespace client
