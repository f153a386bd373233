/*
 * Draws two kinds of battle result cell: a reward with its icon, count and rarity frame, and a
 * unit with its level, stats and experience bar. A reward cell pops in whenever it is enabled and
 * goes back to its small resting state when disabled, so it can be shown again. A unit cell is
 * first filled from the unit's record and the experience gained; the counting routine then
 * continues from the values that fill stored, so it has to run after it.
 */
#include "battle/data/BattleResultCells.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "app/widgets/UISequenceAnimation.h"
#include "battle/data/BattleResultRules.h"
#include "data/InitGameManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/equip/PF_EquipInfo_Ctr.h"

namespace {

const r_equip* EquipByOrigin(int id) {
    return InitGameManager::Ins()->EquipOfOrigin(id);
}

// Share of the way from floor to ceiling: 150 between 100 and 300 gives 50 / 200 = 0.25. Equal or
// reversed bounds give a full 1, which also avoids dividing by zero. The result is not clamped.
float Ratio(int value, int floor, int ceiling) {
    return ceiling > floor ? static_cast<float>(value - floor) / static_cast<float>(ceiling - floor) : 1.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reward cell
// ---------------------------------------------------------------------------------------------

std::string BattleResult_RewardItem_Ctr::RewardFrame(int rare) {
    const char* frame = PF_EquipInfo_Ctr::FrameOf(rare);
    // An empty name means the equipment cell has no frame for this rarity, so a fixed one stands
    // in.
    return *frame ? frame : "equipment_frame_uq";
}

std::string BattleResult_RewardItem_Ctr::ItemFrame(int rare) {
    switch (rare) {
        case 1:
            return "reward_frame1";
        case 2:
            return "equipment_frame_r";
        case 3:
            return "equipment_frame_s";
        default:
            return "equipment_frame_sr";
    }
}

void BattleResult_RewardItem_Ctr::Awake() {
    RestState();
}

// The state the pop-in starts from. Awake and OnDisable both restore it, so first and later
// showings begin alike.
void BattleResult_RewardItem_Ctr::RestState() {
    if (auto* seq = engine::kit::Widget<UISequenceAnimation>(gameObject(), "White_Spr"))
        seq->SetEnabled(false);
    transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
}

void BattleResult_RewardItem_Ctr::OnEnable() {
    StartCoroutine(Start_Effect());
}

void BattleResult_RewardItem_Ctr::OnDisable() {
    if (auto* white = engine::kit::Widget<engine::UISprite>(gameObject(), "White_Spr")) {
        // The flash can be cut off partway when the cell is hidden, so its sprite and alpha are
        // put back for the next showing.
        white->SetSpriteName("icon_w0");
        white->SetAlpha(1);
    }
    if (engine::GameObject* star = engine::kit::Child(gameObject(), "star"))
        star->SetActive(false);
    RestState();
}

// The flash and star wait for the 0.1 s growth to 1.1; the settling to 1.0 is started but not
// awaited, so the routine ends while it still runs.
engine::Routine BattleResult_RewardItem_Ctr::Start_Effect() {
    co_await engine::DOScale(transform(), 1.1f, 0.1f);
    if (auto* seq = engine::kit::Widget<UISequenceAnimation>(gameObject(), "White_Spr"))
        seq->SetEnabled(true);
    if (engine::GameObject* star = engine::kit::Child(gameObject(), "star"))
        star->SetActive(true);
    engine::DOScale(transform(), 1.0f, 0.15f);
}

void BattleResult_RewardItem_Ctr::Init_BattleResult_RewardItem(const npc_reward& reward) {
    Show(reward.npc_reward_id, reward.npc_reward_count, true);
}

void BattleResult_RewardItem_Ctr::Init_Item(int itemId, int count) {
    Show(itemId, count, false);
}

// battleReward chooses only between the two frame tables; icon and count are set the same way for
// both callers.
void BattleResult_RewardItem_Ctr::Show(int itemId, int count, bool battleReward) {
    const r_equip* equip = EquipByOrigin(itemId);
    auto* icon = engine::kit::Widget<engine::UISprite>(gameObject(), "Item_Spr");
    // An id without an equipment row is itself the sprite name, and the frame stays as it was,
    // there being no rarity to choose by.
    if (!equip) {
        if (icon)
            icon->SetSpriteName(std::to_string(itemId));
    } else if (SceneManager* sm = SceneManager::Ins(); sm && icon) {
        // The id range selects the loader: 999999 still loads as an item, 1000000 as equipment.
        if (itemId < 1000000)
            sm->LoadSpriteItem(std::to_string(itemId), icon);
        else
            sm->LoadSpriteEquip(std::to_string(itemId), icon);
    }
    engine::kit::SetLabel(gameObject(), "ItemCount_Label", std::to_string(count));
    if (equip)
        if (auto* frame = engine::kit::Widget<engine::UISprite>(gameObject(), "Back_Spr"))
            frame->SetSpriteName(battleReward ? RewardFrame(equip->rare) : ItemFrame(equip->rare));
}

// ---------------------------------------------------------------------------------------------
// Unit cell
// ---------------------------------------------------------------------------------------------

void BattleResult_UnitCell_Ctr::Awake() {}

// Experience is held as a running total but shown within the level: total 150 with bounds 100 and
// 300 reads "50 / 200". The arguments are put before each number, as colour tags or separator.
void BattleResult_UnitCell_Ctr::DrawExp(const std::string& colourValue, const std::string& colourRest) {
    engine::kit::SetLabel(
        gameObject(), "UnitExp_Progress/Label",
        colourValue + std::to_string(shownExp - floor_) + colourRest + std::to_string(ceiling_ - floor_));
    if (auto* bar = engine::kit::Widget<engine::UIProgressBar>(gameObject(), "UnitExp_Progress"))
        bar->SetValue(Ratio(shownExp, floor_, ceiling_));
}

void BattleResult_UnitCell_Ctr::Init_BattleResultUnitCell_Ctr(const std::optional<p_unit>& unit,
                                                              int expGained) {
    // An empty deck place hides its cell and stores nothing.
    if (!unit) {
        gameObject()->SetActive(false);
        return;
    }
    unit_ = unit;
    expGained_ = expGained;
    InitGameManager* tables = InitGameManager::Ins();
    if (auto* figure = engine::kit::Widget<engine::SkeletonAnimation>(gameObject(), "Deck_Unit")) {
        UnitDataManager::SpineAni_Show(figure, unit->unit_id);
        figure->sortingLayerName = "GUI";
        figure->sortingOrder = 11;
    }
    if (const r_unit* row = tables->UnitRow(unit->origin_id))
        engine::kit::SetLabel(gameObject(), "Name_Label", row->name);
    // The template names one star object for all six places.
    if (engine::GameObject* star = engine::kit::Child(gameObject(), "Rare/Rare1"))
        for (int i = 0; i < 6; ++i) {
            star->SetActive(false);
            if (i < unit->rare_type)
                star->SetActive(true);
        }
    const auto& levels = tables->data_r_unit_need_exp;
    // The bounds must be set before DrawExp, which subtracts the floor from both numbers.
    floor_ = battle_result::UnitNeedExp(unit->unit_level, levels);
    ceiling_ = battle_result::UnitNeedExp(unit->unit_level + 1, levels);
    maxLevel = battle_result::UnitReachableCap(unit->rare_type, levels);
    shownExp = unit->unit_exp;
    shownLevel = unit->unit_level;
    DrawExp("", " / ");
    engine::kit::SetLabel(gameObject(), "UnitLv_Label", "Lv." + std::to_string(unit->unit_level));
    engine::kit::SetLabel(gameObject(), "HP/Value_Label", std::to_string(unit->hp));
    engine::kit::SetLabel(gameObject(), "Atk/Value_Label", std::to_string(unit->attack));
    engine::kit::SetLabel(gameObject(), "Def/Value_Label", std::to_string(unit->defence));
    engine::kit::SetLabel(gameObject(), "Cri/Value_Label", std::to_string(unit->critical));
}

// Counts the gained experience up one point per frame, so a gain of 120 takes about 120 frames. It
// ends either when the gain is used up or when the level cap is reached; a unit already at the cap
// skips the loop and shows MAX at once.
engine::Routine BattleResult_UnitCell_Ctr::UnitExpUp_Direct() {
    if (!unit_)
        co_return;
    const auto& levels = InitGameManager::Ins()->data_r_unit_need_exp;
    int counter = 0;
    while (shownLevel != maxLevel) {
        ++counter;
        ++shownExp;
        // Checked before drawing, so exactly expGained_ points are drawn and a gain of 0 draws
        // none.
        if (counter > expGained_)
            co_return;
        DrawExp("[FFFE00]", "[FFFFFF] / ");
        if (shownExp >= ceiling_) {
            ++shownLevel;
            // At the cap the old bounds stay, as no further level is counted; the loop condition
            // then ends the count.
            if (shownLevel != maxLevel) {
                floor_ = battle_result::UnitNeedExp(shownLevel, levels);
                ceiling_ = battle_result::UnitNeedExp(shownLevel + 1, levels);
                engine::kit::SetLabel(gameObject(), "UnitLv_Label", "Lv." + std::to_string(shownLevel));
            }
        }
        co_await engine::NextFrame{};
    }
    // Reached only through the cap, since a used-up gain returns from inside the loop.
    engine::kit::SetLabel(gameObject(), "UnitExp_Progress/Label", "[FFFFFF]MAX");
    if (auto* bar = engine::kit::Widget<engine::UIProgressBar>(gameObject(), "UnitExp_Progress"))
        bar->SetValue(1.0f);
}
