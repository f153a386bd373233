/*
 * Lets the player spend owned drinks on one unit's attack, defence and HP. InitData copies the
 * unit, its price per drink and the owned counts, then preselects the kinds that still have room.
 * Choose turns that selection into drink counts and redraws amounts, resulting stats and price;
 * RefreshItemMarks then drops the marks that got no drink. A tap on an item flips its mark and
 * repeats both steps. The enhance button starts a coroutine that sends the counts, passes the
 * answer to the enhance tab and closes the popup.
 */
#include "units/detail/AutoEnhancePopupCtr.h"
#include "engine/core/IntRange.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/UnitInfoPageEnhanceCtr.h"

using engine::GameObject;

namespace {

constexpr const char* kAfterPaths[3] = {"BG/After/Atk", "BG/After/Def", "BG/After/Hp"};  // by EnhanceStat
constexpr const char* kBeforePaths[3] = {"BG/Before/Atk", "BG/Before/Def", "BG/Before/Hp"};

std::string N0(float value) {
    return engine::FormatNumber(engine::SaturatedInt(value), "N0");
}

}  // namespace

const MasterTables& AutoEnhancePopupCtr::Tables() const {
    return detail_parts::TablesOr(tables);
}

// Without user data this gives 0, so any price above zero counts as unaffordable.
int AutoEnhancePopupCtr::Gold() const {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->luna : 0;
}

void AutoEnhancePopupCtr::BindParts() {
    for (const char* path : kItemPaths)
        engine::kit::BindClick(engine::kit::Child(gameObject(), path), this,
                               &AutoEnhancePopupCtr::OnClickItem);
    engine::kit::BindClick(engine::kit::Child(gameObject(), "BG/EnhanceBtn"), this,
                           &AutoEnhancePopupCtr::OnClickEnhance);
    if (GameObject* back = engine::kit::Child(gameObject(), "BackBG")) {
        engine::kit::OnClick(back, engine::kit::WhileAlive(
                                       this, [](AutoEnhancePopupCtr* me, GameObject*) { me->ClosePopup(); }));
    }
}

void AutoEnhancePopupCtr::InitData(const p_unit& unit) {
    unit_ = unit;
    Parts();
    const EnhanceTables rules(Tables().data_r_unit_enhance);
    pricePerDrink_ = rules.PricePerDrink(unit.birth_rare_type);
    const InvenDataManager* inven = InvenDataManager::Ins();
    for (size_t i = 0; i < 4; ++i)
        owned_.count[i] = inven ? inven->inventroyItemCount(kDrinkItemIds[i]) : 0;
    if (const UnitDataManager* units = UnitDataManager::Ins()) {
        for (EnhanceStat stat : kEnhanceStats)
            engine::kit::SetLabel(gameObject(), kBeforePaths[static_cast<size_t>(stat)],
                                  N0(units->statValue(unit, StatOf(stat), true)));
    }
    // The name must match the one ClosePopup gives to BackOff, which takes this entry off again.
    BackOn("ClosePopup", [](AutoEnhancePopupCtr* me, GameObject*) { me->ClosePopup(); });
    bool any = false;
    for (EnhanceStat stat : kEnhanceStats) {
        // A stat already at its cap starts unselected: with a cap of 100, experience 99 is open
        // and 100 is not.
        const bool open = EnhanceExpOf(unit, stat) < rules.MaxExp(stat);
        selected_[static_cast<size_t>(DrinkOf(stat))] = open;
        any = any || open;
    }
    // The drink for all stats starts selected as soon as one stat has room, even if the other two
    // are full.
    selected_[static_cast<size_t>(DrinkKind::All)] = any;
    // Choose has to come before RefreshItemMarks, which reads the counts it leaves in chosen_.
    Choose();
    RefreshItemMarks();
    PopUpManager::PlaySound(PopUpManager::OPEN_POPUP);
    gameObject()->SetActive(true);
}

void AutoEnhancePopupCtr::Choose() {
    if (!unit_)
        return;
    const EnhanceTables rules(Tables().data_r_unit_enhance);
    chosen_ = ChooseDrinks(rules, *unit_, selected_, owned_);
    // Items run attack, HP, defence, all, while the stat label paths run attack, defence, HP. An
    // index from one order must not be used in the other; DrinkOf converts a stat to its drink.
    constexpr const char* kAmountPaths[4] = {"BG/Items/Atk/Amount", "BG/Items/Hp/Amount",
                                             "BG/Items/Def/Amount", "BG/Items/All/Amount"};
    for (size_t i = 0; i < 4; ++i) {
        // With 3 chosen of 12 owned the label reads "[ff9c00]3[ffffff]/12"; with none chosen the
        // first number is white as well.
        engine::kit::SetLabel(gameObject(), kAmountPaths[i],
                              std::string(chosen_.count[i] >= 1 ? "[ff9c00]" : "[ffffff]") +
                                  engine::FormatNumber(chosen_.count[i], "N0") + "[ffffff]/" +
                                  engine::FormatNumber(owned_.count[i], "N0"));
    }
    if (const UnitDataManager* units = UnitDataManager::Ins()) {
        for (EnhanceStat stat : kEnhanceStats) {
            // A drink for all stats counts once in full for each stat. With 20 experience, 3
            // attack drinks and 2 for all, attack gets 5 and is previewed at 25.
            const int given = chosen_[DrinkOf(stat)] + chosen_[DrinkKind::All];
            const int total = EnhanceExpOf(*unit_, stat) + given;
            const float maxValue = units->EnhanceStatValue(*unit_, StatOf(stat), rules.MaxLevel());
            std::string text;
            // While the total has not brought the stat to enhance level 1, the label shows the
            // plain value for the unit's level, in white even if drinks are given.
            if (rules.LevelInProgress(stat, total) < 1) {
                text = "[ffffff]" + N0(units->levelStatValuePure(*unit_, StatOf(stat), unit_->unit_level)) +
                       "/" + N0(maxValue);
            } else {
                text = std::string(given >= 1 ? "[f9d856]" : "[ffffff]") +
                       N0(units->EnhanceStatValue(*unit_, StatOf(stat), rules.LevelReached(stat, total))) +
                       "[ffffff]/" + N0(maxValue);
            }
            engine::kit::SetLabel(gameObject(), kAfterPaths[static_cast<size_t>(stat)], text);
        }
    }
    // This sets only the look; OnClickEnhance itself turns away a press with nothing chosen.
    detail_parts::SetButtonLook(engine::kit::Child(gameObject(), "BG/EnhanceBtn"), chosen_.Total() > 0);
    const int price = Price();
    // The price turns red only when gold is below it, so exactly enough stays white.
    // OnClickEnhance uses the same comparison.
    engine::kit::SetLabel(
        gameObject(), "BG/Price",
        std::string(Gold() < price ? "[FF0000]" : "[ffffff]") + engine::FormatNumber(price, "N0"));
}

// Tapping a kind of which none is owned therefore shows no change: the tap selects it, Choose
// gives it 0 drinks, and the mark is cleared again here.
void AutoEnhancePopupCtr::RefreshItemMarks() {
    for (size_t i = 0; i < 4; ++i) {
        // A kind that needs no drink, or of which none is owned, is deselected here.
        if (selected_[i] && chosen_.count[i] < 1)
            selected_[i] = false;
        engine::kit::Show(gameObject(), std::string(kItemPaths[i]) + "/Selected", selected_[i]);
    }
}

void AutoEnhancePopupCtr::OnClickItem(GameObject* clicked) {
    if (!unit_ || !clicked)
        return;
    const EnhanceTables rules(Tables().data_r_unit_enhance);
    for (size_t i = 0; i < 4; ++i) {
        // The tapped item is recognised by comparing objects, and its position in kItemPaths is
        // its DrinkKind.
        if (engine::kit::Child(gameObject(), kItemPaths[i]) != clicked)
            continue;
        const DrinkKind kind = static_cast<DrinkKind>(i);
        // The drink of a full stat cannot be toggled. The drink for all stats skips this test,
        // since it belongs to no single stat.
        if (kind != DrinkKind::All) {
            for (EnhanceStat stat : kEnhanceStats) {
                if (DrinkOf(stat) == kind && EnhanceExpOf(*unit_, stat) >= rules.MaxExp(stat))
                    return;
            }
        }
        selected_[i] = !selected_[i];
        Choose();
        RefreshItemMarks();
        return;
    }
}

void AutoEnhancePopupCtr::OnClickEnhance(GameObject* clicked) {
    if (chosen_.Total() == 0 || !unit_)
        return;
    SceneManager* sm = SceneManager::Ins();
    // The flag is raised by EnhanceRoutine before it sends, so a second press during the wait does
    // not send the drinks twice.
    if (sm && sm->loadingCheck)
        return;
    if (Gold() < Price()) {
        // Too little gold closes this popup first and then asks the shop question; nothing is
        // sent.
        ClosePopup();
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->Move_Go_Shop_Qustion(3);
        return;
    }
    detail_parts::ClickEffect(clicked);
    StartCoroutine(EnhanceRoutine());
}

engine::Routine AutoEnhancePopupCtr::EnhanceRoutine() {
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units || !unit_)
        co_return;
    // The counts are copied before the wait, so the tab is told what was really sent even if
    // chosen_ changes meanwhile.
    const DrinkCounts sent = chosen_;
    if (auto* tab = unitInfoPageEnhanceCtr.get())
        tab->SetCompletePopup(false);
    if (SceneManager* sm = SceneManager::Ins())
        sm->loadingCheck = true;
    // Left empty until one of the two callbacks runs, which tells a missing answer apart from
    // every possible result code.
    std::optional<int> code;
    std::optional<p_unit> fresh;
    // The counts go out as attack, HP, defence, all, but EnhanceResult below takes all, attack,
    // defence, HP. Keep both orders when editing, as swapped counts would still compile.
    co_await units->UnitEnhanceExcute(
        unit_->unit_uid, sent[DrinkKind::Attack], sent[DrinkKind::Hp], sent[DrinkKind::Defence],
        sent[DrinkKind::All],
        [&](int c, const p_unit& record) {
            code = c;
            fresh = record;
        },
        [&](int c) { code = c; });
    // No answer (lost, refused time, unreadable): the page takes presses again.
    if (!code) {
        if (SceneManager* sm = SceneManager::Ins())
            sm->loadingCheck = false;
    }
    // The tab hears only about real answers. The record pointer is null when the second callback
    // delivered the code, and otherwise points to a local of this coroutine.
    if (auto* tab = unitInfoPageEnhanceCtr.get(); tab && code) {
        tab->EnhanceResult(*code, fresh ? &*fresh : nullptr, sent[DrinkKind::All], sent[DrinkKind::Attack],
                           sent[DrinkKind::Defence], sent[DrinkKind::Hp], false);
    }
    // Reached after success, failure and no answer alike.
    ClosePopup();
}

void AutoEnhancePopupCtr::ClosePopup() {
    BackOff("ClosePopup");
    gameObject()->SetActive(false);
}
