/*
 * Lets the player pick drinks for one unit, previews what they would raise, sends the choice to
 * the server and shows the result. A press on a slot runs Step, which changes chosen_, and
 * UpdatePreview redraws counts, bars, values and price from unit_, chosen_, owned_ and stats_. A
 * confirmed choice goes through Enhance and EnhanceCall to EnhanceResult, and a success continues
 * in CoEnhanceResult, which takes over the new record and ends in ShowCompletePopup. The popup's
 * old values must be written before the request leaves, because unit_ is replaced once the reply
 * arrives. Presses stay blocked from the request until a failure, a missing answer, a result
 * without changes or the closing of the popup.
 */
#include "units/detail/UnitInfoPageEnhanceCtr.h"
#include "engine/core/IntRange.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/GameObjectAutoDestroy.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/detail/AutoEnhancePopupCtr.h"
#include "units/detail/DetailParts.h"
#include "units/detail/UnitInfoPageCtr.h"

using engine::GameObject;

namespace {

// Indexed by DrinkKind's value, because FindParts casts the loop index to a kind. The owned,
// chosen and effect counts use the same order: attack, HP, defence, all.
constexpr const char* kSlotNames[4] = {"Material/Attack", "Material/Hp", "Material/Defence", "Material/All"};
// Indexed by EnhanceStat's value, so the order differs from the slots' above. The strings are
// object names in the template and must keep its spelling.
constexpr const char* kStatPaths[3] = {"Stat/Attack", "Stat/Deffence", "Stat/Hp"};
// The result popup's rows: attack, HP, defence.
constexpr EnhanceStat kResultRows[3] = {EnhanceStat::Attack, EnhanceStat::Hp, EnhanceStat::Defence};

std::string N0(float value) {
    return engine::FormatNumber(engine::SaturatedInt(value), "N0");
}

// The bracketed codes colour the text after them. 3 chosen of 12 owned gives
// "[ff9c00]3[ffffff]/12", while 0 chosen starts with the white code.
std::string CountText(int chosen, int owned) {
    return std::string(chosen >= 1 ? "[ff9c00]" : "[ffffff]") + engine::FormatNumber(chosen, "N0") +
           "[ffffff]/" + engine::FormatNumber(owned, "N0");
}

}  // namespace

// The request, run on the unit manager so it outlives a page that closes; a call that ends without
// an answer (lost, refused time, unreadable reply) still gives the page its presses back.
engine::Routine UnitInfoPageEnhanceCtr::EnhanceCall(UnitDataManager* units,
                                                    engine::Ref<UnitInfoPageEnhanceCtr> self, int unitUid,
                                                    DrinkCounts drinks) {
    // Lives in the coroutine's frame, which stays alive across the co_await, so both callbacks can
    // capture it by reference.
    bool answered = false;
    co_await units->UnitEnhanceExcute(
        unitUid, drinks[DrinkKind::Attack], drinks[DrinkKind::Hp], drinks[DrinkKind::Defence],
        drinks[DrinkKind::All],
        [&](int code, const p_unit& fresh) {
            answered = true;
            if (auto* me = self.get())
                me->OnEnhanceReply(code, &fresh);
        },
        [&](int code) {
            answered = true;
            if (auto* me = self.get())
                me->OnEnhanceReply(code, nullptr);
        });
    // Neither callback ran. The busy state is released before the page is looked up, so a page
    // closed in the meantime does not keep it set.
    if (!answered) {
        detail_parts::SetBusy(false);
        // No answer: the page shows the unit and the drinks as the records read again hold them.
        if (auto* me = self.get())
            me->ShowHeldUnit();
    }
}

// Takes over the unit as the unit manager now holds it, found by uid rather than by an old
// pointer. When the unit is no longer in the list the page stays as it is.
void UnitInfoPageEnhanceCtr::ShowHeldUnit() {
    const UnitDataManager* units = UnitDataManager::Ins();
    if (!unit_ || !units)
        return;
    const int uid = unit_->unit_uid;
    auto held = std::find_if(units->p_Unit_List.begin(), units->p_Unit_List.end(),
                             [uid](const p_unit& u) { return u.unit_uid == uid; });
    if (held == units->p_Unit_List.end())
        return;
    // A unit the server changed meanwhile takes a fresh choice: the old one was made for the unit
    // as it stood.
    const bool changed = held->enhance_attack_exp != unit_->enhance_attack_exp ||
                         held->enhance_hp_exp != unit_->enhance_hp_exp ||
                         held->enhance_defence_exp != unit_->enhance_defence_exp ||
                         held->enhance_magic_defence_exp != unit_->enhance_magic_defence_exp;
    // Has to follow the comparison above, which needs the old experience values.
    unit_ = *held;
    ReadOwnedCounts();
    if (changed)
        chosen_ = DrinkCounts{};
    // Redraws without the level-up sound, since nothing was enhanced here.
    UpdatePreview(false);
    if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins()) {
        if (GameObject* page = scene->unitInfoPageCtr()) {
            if (auto* info = page->GetComponent<UnitInfoPageCtr>())
                info->UnitInfoUpdate(*held);
        }
    }
}

const MasterTables& UnitInfoPageEnhanceCtr::Tables() const {
    return detail_parts::TablesOr(tables);
}

// Builds the rule object anew from the current master tables on each call, so callers keep one
// local copy for the length of a method.
EnhanceTables UnitInfoPageEnhanceCtr::Rules() const {
    return EnhanceTables(Tables().data_r_unit_enhance);
}

// Without user data the gold counts as 0, so any choice with a price above 0 is treated as
// unaffordable.
int UnitInfoPageEnhanceCtr::Gold() const {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->luna : 0;
}

// Every drink costs the same whatever its kind. At 500 a drink, 2 attack and 1 HP drinks cost
// 1500.
int UnitInfoPageEnhanceCtr::TotalPrice() const {
    return pricePerDrink_ * chosen_.Total();
}

// Looks up the slots and binds the presses and clicks once. The first slot found marks this as
// done, so a later Init returns at once.
void UnitInfoPageEnhanceCtr::FindParts() {
    if (firstSlot_)
        return;
    GameObject* root = gameObject();
    for (size_t i = 0; i < 4; ++i) {
        slots_[i] = engine::kit::Child(root, kSlotNames[i]);
        GameObject* slot = slots_[i].get();
        if (!slot)
            continue;
        const DrinkKind kind = static_cast<DrinkKind>(i);
        engine::UIEventListener::Get(slot)->onPress =
            engine::kit::WhileAlive(this, [kind](UnitInfoPageEnhanceCtr* me, GameObject*, bool pressed) {
                me->OnPressSlot(kind, true, pressed);
            });
        // The remove mark lies below "Select", which UpdatePreview shows while at least one drink
        // of that kind is chosen, so it can be pressed just when there is something to take back.
        if (GameObject* remove = engine::kit::Child(slot, "Select/Sprite")) {
            engine::UIEventListener::Get(remove)->onPress =
                engine::kit::WhileAlive(this, [kind](UnitInfoPageEnhanceCtr* me, GameObject*, bool pressed) {
                    me->OnPressSlot(kind, false, pressed);
                });
        }
    }
    firstSlot_ = slots_[0];
    engine::kit::BindClick(engine::kit::Child(root, "Button/ButtonCancel"), this,
                           &UnitInfoPageEnhanceCtr::OnClickCancel);
    engine::kit::BindClick(engine::kit::Child(root, "Button/ButtonEnhance"), this,
                           &UnitInfoPageEnhanceCtr::Click_Enhance_Button);
    engine::kit::BindClick(engine::kit::Child(root, "Button/ButtonAllEnhance"), this,
                           &UnitInfoPageEnhanceCtr::OnClickAutoEnhance);
    completePopup_ = engine::kit::Child(root, "CompletePopup");
    engine::kit::BindClick(engine::kit::Child(root, "CompletePopup/BlackBG"), this,
                           &UnitInfoPageEnhanceCtr::CloseCompletePopup);
}

// Keeps a copy of the record, so the caller's pointer is not needed afterwards; null leaves the
// tab untouched. FindParts comes before the refresh because the preview writes into the slots it
// finds.
void UnitInfoPageEnhanceCtr::Init(const p_unit* unit) {
    if (!unit)
        return;
    unit_ = *unit;
    FindParts();
    RefreshFromUnit();
    gameObject()->SetActive(true);
    detail_parts::AppearFromBelow(gameObject(), 100);
}

void UnitInfoPageEnhanceCtr::ReadOwnedCounts() {
    const InvenDataManager* inven = InvenDataManager::Ins();
    for (size_t i = 0; i < 4; ++i)
        owned_.count[i] = inven ? inven->inventroyItemCount(kDrinkItemIds[i]) : 0;
}

// Starts over from unit_: levels, experience, price per drink and owned counts are read again and
// the choice is dropped. Callers that still need the choice or the old base levels must use them
// first.
void UnitInfoPageEnhanceCtr::RefreshFromUnit() {
    if (!unit_)
        return;
    const EnhanceTables rules = Rules();
    const int max = rules.MaxLevel();
    pricePerDrink_ = rules.PricePerDrink(unit_->birth_rare_type);
    const UnitDataManager* units = UnitDataManager::Ins();
    for (EnhanceStat stat : kEnhanceStats) {
        StatState& state = stats_[static_cast<size_t>(stat)];
        // Equals the total while nothing is chosen, so the UpdatePreview below sets the bars
        // directly instead of starting a fill.
        state.displayed = EnhanceExpOf(*unit_, stat);
        state.base = EnhanceLevelOf(*unit_, stat);
        state.inProgress = state.base < max ? state.base + 1 : max;
        state.baseValue =
            units ? engine::SaturatedInt(units->levelStatValuePure(*unit_, StatOf(stat), unit_->unit_level))
                  : 0;
        // Laps are counted from the base level, so a new base starts again at zero.
        state.wraps = 0;
    }
    ReadOwnedCounts();
    chosen_ = DrinkCounts{};
    UpdatePreview(true);

    // The auto button acts only while some owned drink can still raise a stat.
    const p_unit& u = *unit_;
    // A drink for one stat counts just while that stat is below the maximum, and an all-stat drink
    // while any of the four levels is. With nothing but attack drinks owned and attack at the
    // maximum, the button stays off.
    bool enabled = false;
    if (owned_.Total() > 0 && !(u.enhance_attack == max && u.enhance_hp == max && u.enhance_defence == max &&
                                u.enhance_magic_defence == max)) {
        enabled = owned_[DrinkKind::All] > 0 || (owned_[DrinkKind::Attack] > 0 && u.enhance_attack < max) ||
                  (owned_[DrinkKind::Hp] > 0 && u.enhance_hp < max) ||
                  (owned_[DrinkKind::Defence] > 0 && u.enhance_defence < max);
    }
    detail_parts::SetButtonLook(engine::kit::Child(gameObject(), "Button/ButtonAllEnhance"), enabled);
}

void UnitInfoPageEnhanceCtr::SetBar(EnhanceStat stat, float value) {
    GameObject* bar = engine::kit::Child(
        gameObject(), std::string(kStatPaths[static_cast<size_t>(stat)]) + "/EnhaneExpBar");
    if (auto* progress = bar ? bar->GetComponent<engine::UIProgressBar>() : nullptr)
        progress->SetValue(value);
}

// Redraws everything that depends on the choice. It may be called at any time once a unit is set,
// and wrapSound decides whether a bar that passes a level makes its sound.
void UnitInfoPageEnhanceCtr::UpdatePreview(bool wrapSound) {
    if (!unit_)
        return;
    GameObject* root = gameObject();
    for (size_t i = 0; i < 4; ++i) {
        GameObject* slot = slots_[i].get();
        if (!slot)
            continue;
        engine::kit::SetLabel(slot, "Count/Label", CountText(chosen_.count[i], owned_.count[i]));
        if (GameObject* marker = engine::kit::Child(slot, "Select"))
            marker->SetActive(chosen_.count[i] > 0);
    }
    const EnhanceTables rules = Rules();
    const int max = rules.MaxLevel();
    const UnitDataManager* units = UnitDataManager::Ins();
    for (EnhanceStat stat : kEnhanceStats) {
        StatState& state = stats_[static_cast<size_t>(stat)];
        const int exp = EnhanceExpOf(*unit_, stat);
        const int chosen = Chosen(stat);
        // Experience and chosen amount are added one to one: 40 experience and 3 chosen preview a
        // total of 43.
        const int total = exp + chosen;
        state.inProgress = rules.LevelInProgress(stat, total);
        const int p = state.inProgress;
        auto need = [&](int level) { return static_cast<float>(rules.Need(stat, level)); };
        // The share of the level in progress that is filled. With 10 needed for the level before
        // and 30 for this one, a value of 15 gives 5 / 20 = 0.25. Below level 2 the count starts
        // from zero, and a level without width gives 0 instead of a division by zero.
        auto fraction = [&](float value) {
            if (p < 2)
                return need(1) > 0 ? value / need(1) : 0.0f;
            const float width = need(p) - need(p - 1);
            return width > 0 ? (value - need(p - 1)) / width : 0.0f;
        };
        // displayed is the experience the bar shows or is already moving to. At the last level's
        // need the bar is simply full, and a running fill is stopped so that it cannot overwrite
        // this.
        if (state.displayed >= rules.Need(stat, max)) {
            StopCoroutine(state.bar);
            SetBar(stat, 1);
        } else if (total < 1) {
            SetBar(stat, 0);
        } else if (state.displayed < total) {
            // Raised at once, before the animation, so that another redraw with the same choice
            // does not start the fill again.
            state.displayed = total;
            StopCoroutine(state.bar);
            // The whole part counts the levels gained over the base. From base level 3 with level
            // 5 in progress and a quarter of it filled, the target is 0.25 + (5 - 3 - 1) = 1.25,
            // one full lap and a quarter.
            const float target = fraction(static_cast<float>(total)) + static_cast<float>(p - state.base - 1);
            state.bar = StartCoroutine(BarFillRoutine(stat, target, wrapSound));
        } else {
            SetBar(stat, fraction(static_cast<float>(state.displayed)));
        }
        const std::string path = kStatPaths[static_cast<size_t>(stat)];
        const float maxValue = units ? units->EnhanceStatValue(*unit_, StatOf(stat), max) : 0;
        if (units) {
            engine::kit::SetLabel(root, path + "/BoforeStatLabel",
                                  N0(units->EnhanceStatValue(*unit_, StatOf(stat), state.base)));
        }
        std::string after;
        if (p < 1) {
            after = "[ffffff]" + N0(static_cast<float>(state.baseValue)) + "/" + N0(maxValue);
        } else {
            // The value comes from the level the total has really reached, not from the one in
            // progress, so a part-filled bar does not raise the number.
            const float reached =
                units ? units->EnhanceStatValue(*unit_, StatOf(stat), rules.LevelReached(stat, total)) : 0;
            after =
                std::string(chosen >= 1 ? "[f9d856]" : "[ffffff]") + N0(reached) + "[ffffff]/" + N0(maxValue);
        }
        engine::kit::SetLabel(root, path + "/AfterStatLabel", after);
        const ExpBarLabel label = ExpBarText(rules, stat, exp, chosen, p);
        engine::kit::SetLabel(root, path + "/EnhaneExpBar/Label", label.text);
        // The label's own verdict comes last and overrides the bar set above.
        if (label.emptyBar)
            SetBar(stat, 0);
    }
    const int price = TotalPrice();
    engine::kit::SetLabel(
        root, "Gold/Label",
        std::string(Gold() < price ? "[ff0000]" : "[ffffff]") + engine::FormatNumber(price, "N0"));
    // This sets the look alone; both click handlers check for an empty choice themselves.
    const bool any = chosen_.Total() > 0;
    detail_parts::SetButtonLook(engine::kit::Child(root, "Button/ButtonEnhance"), any);
    detail_parts::SetButtonLook(engine::kit::Child(root, "Button/ButtonCancel"), any);
}

// Moves one bar towards its target for about a second, closing a growing share of the remaining
// distance each frame. It ends early when another fill of the same stat replaces it or the bar is
// missing.
engine::Routine UnitInfoPageEnhanceCtr::BarFillRoutine(EnhanceStat stat, float target, bool wrapSound) {
    GameObject* barObject = engine::kit::Child(
        gameObject(), std::string(kStatPaths[static_cast<size_t>(stat)]) + "/EnhaneExpBar");
    auto* bar = barObject ? barObject->GetComponent<engine::UIProgressBar>() : nullptr;
    if (!bar)
        co_return;
    StatState& state = stats_[static_cast<size_t>(stat)];
    // Seconds left. The first pass does not count time down, so it moves nothing and the motion
    // starts with the next frame.
    float remaining = 1;
    bool first = true;
    while (true) {
        if (!first) {
            remaining -= engine::Time::deltaTime();
            if (remaining <= 0)
                co_return;
        }
        // Laps already made are taken off: with a target of 1.25 and one lap done, the bar now
        // heads for 0.25. A target of exactly 1 is used as it is, so the bar stops full.
        const float goal = target == 1.0f ? target : target - static_cast<float>(state.wraps);
        const float value = bar->value() + (goal - bar->value()) * std::clamp(1 - remaining, 0.0f, 1.0f);
        // Past the end a level is complete: the lap is counted and the bar restarts empty, and the
        // next frame's goal is lower by one.
        if (value > 1) {
            if (wrapSound)
                PopUpManager::PlaySound(922011);
            ++state.wraps;
            bar->SetValue(0);
        } else if (!first) {
            bar->SetValue(value);
        }
        first = false;
        co_await engine::NextFrame{};
    }
}

// Adds or removes one drink and redraws. False means that nothing changed, which is also what ends
// the repetition of a held press.
bool UnitInfoPageEnhanceCtr::Step(DrinkKind kind, bool add) {
    const EnhanceTables rules = Rules();
    const int max = rules.MaxLevel();
    int& count = chosen_[kind];
    if (kind == DrinkKind::All) {
        if (add) {
            // An all-stat drink is accepted as long as at least one stat still has room, even if
            // the others are full.
            bool room = false;
            for (EnhanceStat stat : kEnhanceStats)
                room = room || stats_[static_cast<size_t>(stat)].displayed < rules.Need(stat, max);
            if (count >= owned_[kind] || !room)
                return false;
            ++count;
        } else {
            if (count < 1)
                return false;
            --count;
            // Lowered here to the new total, so UpdatePreview sets the bars directly; fills run
            // upwards only.
            for (EnhanceStat stat : kEnhanceStats)
                stats_[static_cast<size_t>(stat)].displayed = EnhanceExpOf(*unit_, stat) + Chosen(stat);
        }
    } else {
        EnhanceStat stat = EnhanceStat::Attack;
        for (EnhanceStat s : kEnhanceStats) {
            if (DrinkOf(s) == kind)
                stat = s;
        }
        StatState& state = stats_[static_cast<size_t>(stat)];
        if (add) {
            // displayed already includes the chosen drinks, since UpdatePreview raises it after
            // each added one. With 100 needed for the last level and 98 experience, two drinks are
            // accepted and the third is refused.
            if (count >= owned_[kind] || state.displayed >= rules.Need(stat, max))
                return false;
            ++count;
        } else {
            if (count < 1)
                return false;
            --count;
            state.displayed = EnhanceExpOf(*unit_, stat) + Chosen(stat);
        }
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(922039, 1));
    UpdatePreview(true);
    return true;
}

engine::Routine UnitInfoPageEnhanceCtr::RepeatRoutine(DrinkKind kind, bool add) {
    // Held down, the steps come faster and faster, down to about twelve a second.
    float wait = 0.3f;
    // The first step comes before any wait, so a short tap changes the count by one.
    while (Step(kind, add)) {
        co_await engine::WaitForSeconds{wait};
        // The waits run 0.3, 0.24, 0.192 and so on. The seventh is about 0.079, below the limit,
        // and stays at that.
        if (wait > 0.08f)
            wait *= 0.8f;
    }
}

// Press and release both end the running repetition first, so two never run side by side. While
// loading, a press starts nothing, which keeps the choice fixed during a request.
void UnitInfoPageEnhanceCtr::OnPressSlot(DrinkKind kind, bool add, bool pressed) {
    StopCoroutine(repeat_);
    repeat_ = {};
    if (!pressed || !unit_)
        return;
    SceneManager* sm = SceneManager::Ins();
    if (sm && sm->loadingCheck)
        return;
    repeat_ = StartCoroutine(RepeatRoutine(kind, add));
}

void UnitInfoPageEnhanceCtr::OnClickCancel(GameObject* clicked) {
    if (chosen_.Total() == 0 || !unit_)
        return;
    detail_parts::ClickEffect(clicked);
    // Fills are stopped before the reset, because a running one would go on moving its bar and
    // counting laps.
    for (StatState& state : stats_)
        StopCoroutine(state.bar);
    chosen_ = DrinkCounts{};
    for (EnhanceStat stat : kEnhanceStats) {
        StatState& state = stats_[static_cast<size_t>(stat)];
        state.displayed = EnhanceExpOf(*unit_, stat);
        state.base = EnhanceLevelOf(*unit_, stat);
        state.wraps = 0;
    }
    UpdatePreview(true);
}

// Too little gold leads to the shop question; otherwise the request waits for the player's Yes.
// Nothing is spent or sent here.
void UnitInfoPageEnhanceCtr::Click_Enhance_Button(GameObject* clicked) {
    if (chosen_.Total() == 0 || !unit_)
        return;
    SceneManager* sm = SceneManager::Ins();
    if (sm && sm->loadingCheck)
        return;
    detail_parts::ClickEffect(clicked);
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    if (Gold() < TotalPrice()) {
        popups->Move_Go_Shop_Qustion(3);
        return;
    }
    popups->PopUp_YesORNo(
        TextTranslator::GetText("CARDINVEN_ENHANCE_CONFIRM"),
        engine::kit::WhileAlive(this, [](UnitInfoPageEnhanceCtr* me, GameObject*) { me->Enhance(); }), {});
}

// Checks the unit and the choice again, because time passes between the question and the Yes.
void UnitInfoPageEnhanceCtr::Enhance() {
    if (!unit_ || chosen_.Total() == 0)
        return;
    UnitDataManager* units = UnitDataManager::Ins();
    SceneManager* sm = SceneManager::Ins();
    // One request at a time: a second Yes while the first is out is not sent.
    if (!units || (sm && sm->loadingCheck))
        return;
    PopUpManager::PlaySound(922001);
    // Writes the current values into the popup as the "before" column. After the reply unit_ holds
    // the new record and these values could no longer be worked out.
    SetCompletePopup(false);
    if (sm)
        sm->loadingCheck = true;
    // The coroutine gets its own copy of the choice and a reference it tests before use, so
    // neither a later change of the choice nor a closed page disturbs the request.
    units->StartCoroutine(
        EnhanceCall(units, engine::Ref<UnitInfoPageEnhanceCtr>(this), unit_->unit_uid, chosen_));
}

// The zero amounts make EnhanceResult fall back to the drinks chosen on the page.
void UnitInfoPageEnhanceCtr::OnEnhanceReply(int code, const p_unit* unit) {
    EnhanceResult(code, unit, 0, 0, 0, 0, true);
}

void UnitInfoPageEnhanceCtr::ClearBusy() {
    detail_parts::SetBusy(false);
}

void UnitInfoPageEnhanceCtr::EnhanceResult(int code, const p_unit* unit, int all, int attack, int defence,
                                           int hp, bool wrapSound) {
    // Reorders the arguments into the drink order. An amount of 0 is replaced by the chosen count,
    // which must happen here because CoEnhanceResult clears the choice.
    const std::array<int, 4> given = {attack, hp, defence, all};
    for (size_t i = 0; i < 4; ++i)
        effectAmounts_.count[i] = given[i] != 0 ? given[i] : chosen_.count[i];
    PopUpManager::PlaySound(922012);
    // Only code 1 with its record is a success; any other code is shown as the failure it is, and
    // the choice, preview and unit stay as they were.
    if (code != 1 || !unit) {
        std::string key = "POPUP_ERROR";
        // Codes -1 to -3 have texts of their own: -2 gives "CARDINVEN_ENHANCE_ERROR_2". Other
        // failures use the general one.
        if (code >= -3 && code <= -1)
            key = "CARDINVEN_ENHANCE_ERROR_" + std::to_string(-code);
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText(key));
        ClearBusy();
        return;
    }
    // The record is passed by value, as the coroutine runs on after the reply's reference may be
    // gone.
    StartCoroutine(CoEnhanceResult(code, *unit, wrapSound));
}

engine::Routine UnitInfoPageEnhanceCtr::CoEnhanceResult(int, p_unit fresh, bool wrapSound) {
    if (const auto& top = CardInvenServices::Ins().updateTopInfo)
        top();
    engine::kit::SetLabel(gameObject(), "Gold/Label",
                          std::string(Gold() < 0 ? "[ff0000]" : "[ffffff]") + engine::FormatNumber(0, "N0"));
    // The inventory is loaded again first, so that the counts read below no longer include the
    // spent drinks.
    if (UnitDataManager* units = UnitDataManager::Ins(); units && units->hooks.load_inventory_items)
        co_await units->hooks.load_inventory_items();
    ReadOwnedCounts();
    // Choice and unit change together before the redraw, or the drinks would count twice. With 10
    // experience and 3 drinks the preview stood at 13; a new record with 13 and an empty choice
    // leaves the bar where it is.
    chosen_ = DrinkCounts{};
    unit_ = fresh;
    UpdatePreview(wrapSound);
    if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins()) {
        if (GameObject* page = scene->unitInfoPageCtr()) {
            if (auto* info = page->GetComponent<UnitInfoPageCtr>())
                info->UnitInfoUpdate(fresh);
        }
    }
    // The drinks' effects, one kind after another.
    for (int amount : effectAmounts_.count) {
        if (amount > 0)
            co_await engine::WaitForSeconds{0.1f};
    }
    PopUpManager::PlaySound(922019);
    RestartCompleteSound();
    co_await engine::WaitForSeconds{2.0f};
    ShowCompletePopup();
    // The enhancement tutorial ends with the enhancement: once the server takes the step the account
    // moves on and the second battle path tutorial opens, on the row then due.
    if (UserDataManager* users = UserDataManager::Ins();
        users && users->userData && users->userData->tutorial == 891005) {
        users->TutorialProgress({.next = 891006, .goOn = [] {
                                     if (CardInvenSceneManager* scene = CardInvenSceneManager::Ins())
                                         scene->BattlePath2();
                                 }});
    }
    // The popup's close clears the flag too; one without changes has already cleared it.
    if (!changed_)
        ClearBusy();
}

// Works in two phases. With false it folds the popup away and stores the old values; with true it
// fills in the new ones and sets changed_. The second phase compares against the labels of the
// first, so the order matters.
void UnitInfoPageEnhanceCtr::SetCompletePopup(bool filled) {
    GameObject* popup = completePopup_.get();
    const UnitDataManager* units = UnitDataManager::Ins();
    if (!popup || !unit_ || !units)
        return;
    GameObject* grid = engine::kit::Child(popup, "Bg/Grid");
    if (!filled) {
        if (GameObject* bg = engine::kit::Child(popup, "Bg"))
            bg->transform()->SetLocalScale({1, 0, 0});
        if (GameObject* beam = engine::kit::Child(popup, "Title/beam"))
            beam->SetActive(false);
        engine::kit::SetAlpha(engine::kit::Child(popup, "BlackBG"), 0);
        engine::kit::SetAlpha(engine::kit::Child(popup, "Title"), 0);
        engine::kit::SetAlpha(popup, 1);
        for (int row = 0; row < 3; ++row) {
            engine::kit::SetLabel(engine::kit::ChildAt(grid, row), "PreStatLabel",
                                  N0(units->statValue(*unit_, StatOf(kResultRows[row]), true)));
        }
        engine::kit::SetLabel(popup, "Bg/Label", TextTranslator::GetText("CARDINVEN_ENHANCE_SUCCESS"));
        return;
    }
    changed_ = false;
    const EnhanceTables rules = Rules();
    for (int row = 0; row < 3; ++row) {
        GameObject* line = engine::kit::ChildAt(grid, row);
        if (!line)
            continue;
        const EnhanceStat stat = kResultRows[row];
        const std::string now = N0(units->statValue(*unit_, StatOf(stat), true));
        engine::kit::SetLabel(line, "StatLabel", now);
        auto* before = engine::kit::LabelAt(line, "PreStatLabel");
        // Compares the formatted texts, so a difference lost in the conversion to whole numbers
        // counts as no change. Such a row is hidden, and if all rows are the same the popup does
        // not open.
        const bool same = before && before->text() == now;
        line->SetActive(!same);
        changed_ = changed_ || !same;
        if (auto* label = engine::kit::LabelAt(line, "StatLabel")) {
            // Uses the level in progress from the last UpdatePreview, which already ran with the
            // new record.
            const bool full = stats_[static_cast<size_t>(stat)].inProgress >= rules.MaxLevel();
            label->SetColor(full ? engine::Color(54 / 255.0f, 215 / 255.0f, 1.0f, 1.0f)
                                 : engine::Color(249 / 255.0f, 216 / 255.0f, 86 / 255.0f, 1.0f));
        }
    }
}

namespace {
// The object the sound manager plays the completion sound on.
constexpr const char* kCompleteSound = "COMPLETE_LINK_AND_MAKE";
}  // namespace

void UnitInfoPageEnhanceCtr::RestartCompleteSound() {
    // The completion is heard from 2.4 s into its clip.
    GameObject* played = GameObject::Find(kCompleteSound);
    if (auto* source = played ? played->GetComponent<SoundSource>() : nullptr) {
        source->Stop();
        source->SetTime(2.4f);
        source->Play();
    }
}

void UnitInfoPageEnhanceCtr::TrimCompleteSound() {
    GameObject* played = GameObject::Find(kCompleteSound);
    if (!played)
        return;
    // Nothing changed, nothing to celebrate: the sound stops at once.
    if (!changed_)
        if (auto* source = played->GetComponent<SoundSource>())
            engine::Object::Destroy(source);
    if (auto* life = played->GetComponent<GameObjectAutoDestroy>())
        life->ReSetDestroyTime(1.0f);
}

// Fills the popup first, because that sets changed_, which both the sound trimming and the
// decision to open depend on. The refresh then makes the new levels the base for the next choice.
void UnitInfoPageEnhanceCtr::ShowCompletePopup() {
    SetCompletePopup(true);
    TrimCompleteSound();
    RefreshFromUnit();
    if (!changed_) {
        ClearBusy();
        return;
    }
    GameObject* popup = completePopup_.get();
    if (!popup)
        return;
    popup->SetActive(true);
    // Registered under the name that CloseCompletePopup removes, so both must stay the same.
    BackOn("CloseCompletePopup",
           [](UnitInfoPageEnhanceCtr* me, GameObject*) { me->CloseCompletePopup(nullptr); });
    engine::kit::SetAlpha(engine::kit::Child(popup, "BlackBG"), 0.4f);
    engine::kit::SetAlpha(engine::kit::Child(popup, "Title"), 1);
    if (GameObject* beam = engine::kit::Child(popup, "Title/beam"))
        beam->SetActive(true);
    if (GameObject* bg = engine::kit::Child(popup, "Bg"))
        bg->transform()->SetLocalScale({1, 1, 1});
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->DestroyVoice();
        const auto& voices = Tables().data_r_voice_list;
        // Plays the first growth voice listed for the unit's origin; a unit without one stays
        // silent.
        if (auto it = voices.find(unit_->origin_id); it != voices.end()) {
            for (const auto& voice : it->second) {
                if (voice && voice->voice_type == VoiceType::GROWTH) {
                    sound->aLoadAndVoiceSFX(voice->voice_id, 0);
                    break;
                }
            }
        }
    }
}

// Reached by a tap on the dark background, by the back key and through CompleteOff. Releasing the
// busy state here is what lets the page take presses again after a success.
void UnitInfoPageEnhanceCtr::CloseCompletePopup(GameObject*) {
    BackOff("CloseCompletePopup");
    ClearBusy();
    if (completePopup_)
        completePopup_->SetActive(false);
}

void UnitInfoPageEnhanceCtr::CompleteOff() {
    if (!completePopup_ || !completePopup_->activeSelf())
        return;
    SceneManager* sm = SceneManager::Ins();
    if (sm && !sm->BackButtonList.empty()) {
        // Copied out of the list before it runs, since closing the popup takes its entry off and
        // would otherwise destroy the function while it executes.
        auto run = sm->BackButtonList.back().run;
        if (run)
            run(nullptr);
    }
}

void UnitInfoPageEnhanceCtr::OnClickAutoEnhance(GameObject* clicked) {
    GameObject* button = engine::kit::Child(gameObject(), "Button/ButtonAllEnhance");
    auto* sprite = button ? button->GetComponent<engine::UISprite>() : nullptr;
    // The button's sprite name serves as its disabled state, so a change to the disabled look has
    // to be followed here.
    if ((sprite && sprite->spriteName() == "btn_basic_4") || !unit_)
        return;
    detail_parts::ClickEffect(clicked);
    chosen_ = DrinkCounts{};
    GameObject* popupObject = engine::kit::Child(gameObject(), "AutoEnhancePopup");
    if (!popupObject)
        return;
    // The popup's controller is added on first use and found again on later ones.
    auto* popup = popupObject->GetComponent<AutoEnhancePopupCtr>();
    if (!popup)
        popup = popupObject->AddComponent<AutoEnhancePopupCtr>();
    popup->unitInfoPageEnhanceCtr = this;
    popup->tables = tables;
    popup->InitData(*unit_);
}

// The attack slot, the same one that MaterialSelect fills; null until FindParts has run.
GameObject* UnitInfoPageEnhanceCtr::GetMaterialTrn() const {
    return slots_[0].get();
}

GameObject* UnitInfoPageEnhanceCtr::GetEnhanceButtonTrn() const {
    return engine::kit::Child(const_cast<UnitInfoPageEnhanceCtr*>(this)->gameObject(),
                              "Button/ButtonEnhance");
}

// Sets the attack count to one instead of adding to it, so a repeated call still leaves one.
void UnitInfoPageEnhanceCtr::MaterialSelect() {
    chosen_[DrinkKind::Attack] = 1;
    UpdatePreview(true);
}
