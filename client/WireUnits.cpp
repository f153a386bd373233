// The unit lists and the deck editor in the running game: the card inventory's deck save when the
// scene is left, the quick-move bar's way home from it, the unit picker that the ready screens'
// slots open, and what the pages take from the battle's effects, the top bar and the story book.
#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/presentation/EffectManager.h"
#include "client/GameWiring.h"
#include "engine/ui/UIGrid.h"
#include "units/SceneEventBus.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/UnitListCell_Ctr.h"
#include "units/cardinven/UnitListPage_Ctr.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookScene_Manager.h"

namespace client {

namespace {

// The ready screen's slot names its picker state by number: card switch, story book, guild boss deck.
UnitListPageState PickerState(int state) {
    switch (state) {
        case 1:
            return UnitListPageState::State_StoryBook;
        case 2:
            return UnitListPageState::State_GvE;
        default:
            return UnitListPageState::State_CardSwitch;
    }
}

}  // namespace

void StartUnits() {
    if (SceneManager* scene = SceneManager::Ins()) {
        scene->hooks.saveEditedDeck = [] {
            if (CardInvenSceneManager* inven = CardInvenSceneManager::Ins())
                inven->DeackSave();
        };
    }
    QuickMoveHooks::Ins().cardInvenMainScene = [] {
        if (CardInvenSceneManager* inven = CardInvenSceneManager::Ins())
            inven->MainScene(nullptr);
    };
    PrepServices::Ins().openUnitPicker = [](engine::GameObject* holder, int state, int slot) {
        if (UnitListPage_Ctr* page = UnitListPage_Ctr::Attach(holder))
            page->ChangeCardListState(PickerState(state), slot);
    };

    CardInvenServices& services = CardInvenServices::Ins();
    services.clickButton = [](engine::GameObject* button) {
        if (EffectManager* effects = EffectManager::Ins())
            effects->ClickButton2(button);
    };
    services.gridItemEffect = [](engine::GameObject* grid) {
        EffectManager* effects = EffectManager::Ins();
        if (auto* layout = grid ? grid->GetComponent<engine::UIGrid>() : nullptr; effects && layout)
            effects->GridItemEffect(layout);
    };
    services.updateTopInfo = [] {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Update_Topinfo();
    };
    services.readyAreaId = []() -> std::optional<int> {
        BattleDataManager* battle = BattleDataManager::Ins();
        if (!battle || !battle->readyArea)
            return std::nullopt;
        return battle->readyArea->area_id;
    };
    services.storyDeckUids = [] {
        StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
        return book ? book->storyDeck_uid_List : std::vector<int>{};
    };
    // The equipment bag's choice of a wearer in the unit list, told to the bag.
    services.equipBagUnitChosen = [](engine::GameObject* cell, const p_unit& unit) {
        if (EquipEventManager* bus = EquipEventManager::Ins()) {
            bus->PostNotification(EquipEventType::ITEM_BAG_EQUIP_CHANGE,
                                  cell ? cell->GetComponent<UnitListCell_Ctr>() : nullptr, {unit});
        }
    };
    services.equipBagUnitClose = [] {
        if (EquipEventManager* bus = EquipEventManager::Ins())
            bus->PostNotification(EquipEventType::ITEM_BAG_EQUIP_UNIT_CLOSE, nullptr, {});
    };
    services.closeStoryBookList = [](engine::GameObject* page) {
        StoryBookEventManager::Ins().PostNotification(StoryBookEventType::CLOSE_UNIT_LIST, page, {});
    };
    StartUnitPages();
}

}  // namespace client
