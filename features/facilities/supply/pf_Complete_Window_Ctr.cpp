/*
 * Collects a finished expedition and counts up the experience in its result slots. Collect notes
 * the units and their experience, posts the completion through SupplyDataManager, and only then
 * reveals the reward boxes and starts the slots. isResultShown gates both buttons: a confirm
 * pressed before it is set is kept in confirmAsked, while a restart is ignored. Confirming
 * refreshes the page, then either hides the window or, in a collect-all walk, goes on to the next
 * finished expedition. Each slot counts on its own copy of the unit, so the player's records stay
 * untouched.
 */
#include "features/facilities/supply/pf_Complete_Window_Ctr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/lobby/csLoadMainPage.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/IntRange.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "features/facilities/supply/SupplyDataManager.h"
#include "features/facilities/supply/Supply_Page_Ctr.h"
#include "units/UnitDataManager.h"
#include "units/widgets/UnitCardCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {
// The back key is registered and released under this one name, so BackOn and BackOff must keep
// using the same constant.
constexpr const char* kBackName = "SupplyComplete";
}

std::vector<pf_Complete_Window_Ctr::RewardBox> pf_Complete_Window_Ctr::GrantedBoxes(
    const r_supply& area, const SupplyGrant& grant) {
    // The boxes follow the area's order, but the counts are the server's: the master row's largest
    // count is only what an expedition may bring.
    std::vector<RewardBox> boxes;
    if (grant.Experience() > 0)
        boxes.push_back({kExperienceItem, grant.Experience()});
    for (int item : {area.q_reward_1, area.q_reward_2, area.q_reward_3}) {
        // A reward id of 0 marks an unused place. With rewards 5, 0 and 7, of which the server
        // granted 3 of item 5 and none of item 7, the only reward box is item 5 with count 3.
        if (item == 0)
            continue;
        if (const int count = grant.Gained(item); count > 0)
            boxes.push_back({item, count});
    }
    return boxes;
}

void pf_Complete_Window_Ctr::BindParts() {
    if (GameObject* confirm = Child(gameObject(), "BottomRoot/Confirm_Button")) {
        BindClick(confirm, this, &pf_Complete_Window_Ctr::Click_Confirm_Button);
    }
    if (GameObject* restart = Child(gameObject(), "BottomRoot/Restart_Button")) {
        BindClick(restart, this, &pf_Complete_Window_Ctr::Click_Restart_Button);
    }
}

void pf_Complete_Window_Ctr::Complete_Supply(const p_supplyinfo& done) {
    // One collection at a time: a second one asked while the first is on its way would take the
    // window from it.
    if (const SupplyDataManager* supply = SupplyDataManager::Ins(); supply && supply->busy())
        return;
    // Cleared here because an earlier collect-all walk may have left it set, and the confirmation
    // would then open the next finished expedition instead of closing.
    collectAll = false;
    gameObject()->SetActive(true);
    StartCoroutine(Collect(done));
}

// Runs once per expedition: first when collect-all is asked for, then again from each
// confirmation. It takes the front of data_p_supplyDoneList every time and removes nothing itself,
// so the walk moves on only once the collected entry has left that list. An empty list ends the
// walk.
void pf_Complete_Window_Ctr::Complete_Supply_All() {
    collectAll = true;
    SupplyDataManager* supply = SupplyDataManager::Ins();
    if (!supply || supply->data_p_supplyDoneList.empty()) {
        Hide();
        if (onClosed)
            onClosed();
        return;
    }
    gameObject()->SetActive(true);
    StartCoroutine(Collect(supply->data_p_supplyDoneList.front()));
}

// The expedition is taken by value because the routine outlives its caller. Collect-all passes the
// front of the done list, and a reference to that entry could dangle if the list changed while the
// request was on its way.
engine::Routine pf_Complete_Window_Ctr::Collect(p_supplyinfo done) {
    Parts();
    done_Supply = done;
    // From here until the result stands, a confirm or the back key is only remembered. Both flags
    // are reset so that a press left over from the previous expedition cannot close this one.
    isResultShown = false;
    confirmAsked = false;
    gameObject()->SetActive(true);
    // The back key is the window's from the moment it shows, so a page opened over it while the
    // collection is on its way keeps its own back key.
    BackOn(kBackName, [](pf_Complete_Window_Ctr* me, GameObject* g) { me->Click_Confirm_Button(g); });
    supply_Units.clear();
    // The experience has to be read before the request, since the reply overwrites it in the unit
    // list. These values are where the slots start counting.
    prev_Exp.clear();
    const UnitDataManager* units = UnitDataManager::Ins();
    for (int uid : {done.unit1_uid, done.unit2_uid, done.unit3_uid, done.unit4_uid, done.unit5_uid}) {
        std::optional<p_unit> found;
        if (units && uid != 0) {
            for (const p_unit& unit : units->p_Unit_List) {
                if (unit.unit_uid == uid)
                    found = unit;
            }
        }
        if (found)
            prev_Exp[uid] = found->unit_exp;
        // An empty place, or a unit not found, is pushed as an empty optional. That keeps the
        // index in supply_Units equal to the place in the expedition, which the result slots and
        // the restart rely on.
        supply_Units.push_back(found);
    }
    ref_Supply.reset();
    if (const InitGameManager* master = InitGameManager::Ins()) {
        if (const r_supply* row = master->SupplyRow(done.supply_id))
            ref_Supply = *row;
    }
    // The window is reused, so the boxes of the previous result are hidden before the wait; this
    // result may fill fewer of them.
    for (int i = 0; i < 4; ++i)
        Show(gameObject(), "BottomRoot/Reward/Grid/Item_Box" + std::to_string(i), false);
    SupplyDataManager* supply = SupplyDataManager::Ins();
    if (!supply) {
        Hide();
        co_return;
    }
    co_await supply->CompleteSupply(done.supply_id, done.unit1_uid, done.unit2_uid, done.unit3_uid,
                                    done.unit4_uid, done.unit5_uid);
    if (!supply->GetCompleteSuccess() || !ref_Supply) {
        // Refused or lost: nothing to show; the page shows the expedition as it still stands.
        Hide();
        if (supply_Page_Ctr)
            supply_Page_Ctr->InitPageState();
        co_return;
    }
    const std::vector<RewardBox> boxes = GrantedBoxes(*ref_Supply, supply->lastGrant);
    // The grid has four boxes, Item_Box0 to Item_Box3, enough for the experience and the three
    // rewards. The cap keeps the index within them if GrantedBoxes ever returns more.
    reward_Count = static_cast<int>(std::min<size_t>(boxes.size(), 4));
    for (int i = 0; i < reward_Count; ++i) {
        GameObject* box = Child(gameObject(), "BottomRoot/Reward/Grid/Item_Box" + std::to_string(i));
        if (auto* label = Widget<engine::UILabel>(box, "Count"))
            label->SetText(std::to_string(boxes[i].count));
        if (auto* icon = Widget<engine::UISprite>(box, "Item")) {
            if (SceneManager* scene = SceneManager::Ins())
                scene->LoadSpriteItem(std::to_string(boxes[i].item_id), icon);
            icon->SetSpriteName(std::to_string(boxes[i].item_id));
        }
        Show(box, true);
        // The pause makes the boxes appear one after another, 0.2 seconds apart.
        co_await engine::WaitForSeconds{0.2f};
    }
    // Each unit counts up by what it gained, as the reply has it: the record the reply put in the
    // unit list already holds the new experience, so nothing is added to it here.
    for (size_t i = 0; i < 5; ++i) {
        GameObject* slot = Child(gameObject(), "BottomRoot/UnitSlots/Slot" + std::to_string(i));
        if (!slot)
            continue;
        auto* ctr = slot->GetComponent<SupplyResultUnitSlotCtr>();
        if (!ctr)
            ctr = slot->AddComponent<SupplyResultUnitSlotCtr>();
        // The conditional produces a copy, which the reference keeps alive to the end of this
        // pass, including the pause below.
        const std::optional<p_unit>& unit = i < supply_Units.size() ? supply_Units[i] : std::nullopt;
        const int uid = unit ? unit->unit_uid : 0;
        // A unit the reply does not mention counts up by 0: its slot still appears, with the
        // experience it had. lastGrant is looked up between the pauses, so it must hold this
        // completion's reply until the last slot has started.
        const auto gained = supply->lastGrant.unitExp.find(uid);
        ctr->Init(unit, gained == supply->lastGrant.unitExp.end() ? 0 : gained->second,
                  unit ? prev_Exp[uid] : 0);
        co_await engine::WaitForSeconds{0.05f};
    }
    // Set before the held press is replayed, because Click_Confirm_Button would otherwise just
    // store the press again. The slots count in routines of their own that are not awaited here,
    // so the buttons work from now on even while the numbers are still running.
    isResultShown = true;
    if (confirmAsked)
        Click_Confirm_Button(nullptr);
}

void pf_Complete_Window_Ctr::Click_Confirm_Button(GameObject*) {
    if (!isResultShown) {
        confirmAsked = true;
        return;
    }
    confirmAsked = false;
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(922001, 1.0f));
    BackOff(kBackName);
    if (supply_Page_Ctr)
        supply_Page_Ctr->InitPageState();
    // The window stays active between expeditions of a walk. Hiding it and calling onClosed is
    // left to Complete_Supply_All once the list is empty.
    if (collectAll) {
        Complete_Supply_All();
        return;
    }
    Hide();
    if (onClosed)
        onClosed();
}

void pf_Complete_Window_Ctr::Click_Restart_Button(GameObject*) {
    if (!isResultShown || !done_Supply)
        return;
    // Neither button acts again until the start has been answered.
    isResultShown = false;
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(922001, 1.0f));
    StartCoroutine(RestartRoutine());
}

// Sends the expedition out again and ends in the normal confirmation, whether or not the start
// succeeded. After the request only locals are used until self has been checked, since the window
// may be destroyed during the wait; the waiting sign is taken down even then.
engine::Routine pf_Complete_Window_Ctr::RestartRoutine() {
    engine::Ref<pf_Complete_Window_Ctr> self(this);
    SceneManager* scene = SceneManager::Ins();
    if (scene)
        scene->WaitSpr_On_Off(true, false);
    if (SupplyDataManager* supply = SupplyDataManager::Ins()) {
        std::vector<p_unit> units;
        // An empty place is sent as a default p_unit, so the remaining units keep their positions.
        for (const std::optional<p_unit>& unit : supply_Units)
            units.push_back(unit ? *unit : p_unit());
        co_await supply->StartSupply(done_Supply->supply_id, units);
        if (supply->GetStartSuccess()) {
            if (csLoadMainPage* lobby = csLoadMainPage::Ins();
                lobby && scene && scene->s_currentScene == SceneManager::S_MAIN_SCENE)
                lobby->InitSmallSupplyTable();
        }
    }
    if (scene)
        scene->WaitSpr_On_Off(false, false);
    if (!self)
        co_return;
    // Click_Restart_Button cleared this flag. Without setting it again the confirmation would only
    // be remembered and the window would stay open.
    isResultShown = true;
    Click_Confirm_Button(nullptr);
}

// Leaves the window as if nothing had been shown: no held press, no back key, and both buttons
// without effect until the next result.
void pf_Complete_Window_Ctr::Hide() {
    isResultShown = false;
    confirmAsked = false;
    BackOff(kBackName);
    gameObject()->SetActive(false);
}

// ---- result slot ------------------------------------------------------------------------------------

int SupplyResultUnitSlotCtr::MaxLevel(int rareType) {
    // Rarity 4 gives 3 * 10 + 50 = 80, and rarity 5 gives 5 * 10 + 50 = 100.
    return rareType < 5 ? (rareType - 1) * 10 + 50 : rareType * 10 + 50;
}

std::vector<SupplyResultUnitSlotCtr::StepRun> SupplyResultUnitSlotCtr::StepRuns(int reward) {
    // Tenth by tenth of the reward the steps shrink from 10 to 2, and steps of 2 finish it; each run
    // is counted, not listed, so a reward near int's bound costs no more than a small one.
    std::vector<StepRun> runs;
    int64_t added = 0;
    int size = 10;
    // Adds as many whole steps as fit between what has been added so far and the limit. What is
    // left over carries into the next tenth, where a smaller step may fit. A limit less than one
    // step away adds no run.
    auto take = [&runs, &added](int step, int64_t limit) {
        if (limit - added < step)
            return;
        const int64_t count = (limit - added) / step;
        runs.push_back({step, static_cast<int>(count)});
        added += count * step;
    };
    // For a reward of 100 the first tenth takes one step of 10. The second has size 9 and limit
    // 20, so one step reaches 19; the third has size 8 and limit 30, so one step reaches 27. Later
    // tenths reach 34, 46, 56, 68, 80 and 90, and the closing run adds five steps of 2 to make
    // 100, 25 steps in all.
    for (float fraction = 0.1f; fraction < 1.0f; fraction += 0.1f) {
        size = 11 - static_cast<int>(std::floor(10 * fraction));
        // The steps of this tenth end where the next would pass its share of the reward.
        take(size, static_cast<int64_t>(std::floor(fraction * static_cast<float>(reward))));
    }
    // The last tenth leaves size at 2. This run also serves small rewards: for 5, the tenths add a
    // single step of 3 and this adds one step of 2.
    take(size, reward);
    return runs;
}

// The total experience at which a level starts. A level without a row gives 0, which the count-up
// would take as already reached, so the table needs a row for each level up to the cap.
int SupplyResultUnitSlotCtr::NeedExp(int level) const {
    const InitGameManager* master = InitGameManager::Ins();
    const r_unit_need_exp* row = master ? master->NeedExpRow(level) : nullptr;
    return row ? row->need_exp : 0;
}

// An empty place blanks the bar and the label and hides the slot. Returning there matters, because
// both routines started below assume a unit: DrawCard dereferences unit_ without a check.
void SupplyResultUnitSlotCtr::Init(const std::optional<p_unit>& unit, int rewardExp, int prevExp) {
    unit_ = unit;
    levelUps = 0;
    if (!unit) {
        if (auto* bar = Widget<engine::UIProgressBar>(gameObject(), "UnitExpProgress"))
            bar->SetValue(0);
        if (auto* label = Widget<engine::UILabel>(gameObject(), "UnitExpProgress/EXP_AddLabel"))
            label->SetText("");
        gameObject()->SetActive(false);
        return;
    }
    // The slot is made active before its routines start, as an earlier result may have hidden it.
    gameObject()->SetActive(true);
    reward_ = rewardExp;
    exp_ = std::max(0, prevExp);
    StartCoroutine(ExpCountUpRoutine());
    StartCoroutine(TurnIn());
}

engine::Routine SupplyResultUnitSlotCtr::TurnIn() {
    co_await engine::DOLocalRotate(transform(), {0, 0, 0}, 0.3f);
    if (auto* white = Widget<engine::UIWidget>(gameObject(), "WhiteSprite"))
        engine::DOFade(white, 0.0f, 0.15f);
    if (auto* label = Widget<engine::UIWidget>(gameObject(), "UnitExpProgress/EXP_AddLabel"))
        engine::DOFade(label, 1.0f, 0.5f);
}

void SupplyResultUnitSlotCtr::DrawCard() {
    if (auto* card = Widget<UnitCardCtr>(gameObject(), "PF_UnitCard_R"))
        card->Update_Player_R_Card(&*unit_, true);
}

void SupplyResultUnitSlotCtr::ShowLevelUp() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(922040, 1.0f));
    if (auto* burst = Widget<engine::ParticleSystem>(gameObject(), "Levelup_effect"))
        burst->Play();
    if (auto* white = Widget<engine::UIWidget>(gameObject(), "WhiteSprite")) {
        white->SetAlpha(1);
        engine::DOFade(white, 0.0f, 0.2f);
    }
    // The label rises a moment after the level, restarting at each one, and then bobs while it stands.
    GameObject* label = Child(gameObject(), "Level_Up_Label");
    if (!label)
        return;
    // Ends the rise or the endless bob left by the previous level-up, which would otherwise go on
    // moving the label along with the new tween. As the one-second delay also starts over,
    // level-ups in quick succession leave the label hidden until the last of them.
    engine::DOKill(label->transform());
    label->SetActive(false);
    label->transform()->SetLocalPosition({0, 0, 0});
    // The callbacks run a second or more later, when the label may already be destroyed, so they
    // hold a checked reference instead of the raw pointer.
    engine::Ref<GameObject> held(label);
    engine::DOLocalMove(label->transform(), {0, 115, 0}, 0.8f)
        ->SetDelay(1.0f)
        .OnStart([held] {
            if (held)
                held->SetActive(true);
        })
        .OnComplete([held] {
            if (held)
                engine::DOLocalMove(held->transform(), {0, 10, 0}, 1.0f)
                    ->SetRelative(true)
                    .SetLoops(-1, engine::LoopType::Yoyo);
        });
}

// Shows the progress within the current level, not the total. If the level starts at 100, the next
// at 250 and the experience is 130, the bar stands at 30 / 150 = 0.2 and the label reads 30 / 150.
// The span is at least 1, so equal starts or a missing next row cannot divide by zero.
void SupplyResultUnitSlotCtr::ShowProgress(bool counting) {
    const int start = NeedExp(level_);
    const int next = NeedExp(level_ + 1);
    const int span = std::max(1, next - start);
    if (auto* bar = Widget<engine::UIProgressBar>(gameObject(), "UnitExpProgress"))
        bar->SetValue(static_cast<float>(exp_ - start) / static_cast<float>(span));
    if (auto* label = Widget<engine::UILabel>(gameObject(), "UnitExpProgress/EXP_AddLabel")) {
        label->SetText(std::string(counting ? "[FFFE00]" : "[fff157]") + std::to_string(exp_ - start) +
                       (counting ? "[FFFFFF] / " : "[fffde7] / ") + std::to_string(next - start));
    }
}

engine::Routine SupplyResultUnitSlotCtr::ExpCountUpRoutine() {
    counting_ = true;
    // The level of the experience shown: the highest whose start is at most it.
    level_ = 1;
    // Starts below 0 so that a row needing 0 experience can match. The rows may come in any order:
    // with starts 0, 100 and 250 and an experience of 130, the row of 100 wins.
    int best = -1;
    if (const InitGameManager* master = InitGameManager::Ins()) {
        for (const r_unit_need_exp& row : master->data_r_unit_need_exp) {
            if (row.need_exp <= exp_ && row.need_exp > best) {
                best = row.need_exp;
                level_ = row.unit_level;
            }
        }
    }
    // The card shows the level counted so far, on a copy: the owned record already holds the reply's.
    unit_->unit_exp = exp_;
    unit_->unit_level = level_;
    DrawCard();
    Show(gameObject(), "Level_Up_Label", false);
    const int cap = MaxLevel(unit_->rare_type);
    auto maxed = [this] {
        if (auto* bar = Widget<engine::UIProgressBar>(gameObject(), "UnitExpProgress"))
            bar->SetValue(1);
        if (auto* label = Widget<engine::UILabel>(gameObject(), "UnitExpProgress/EXP_AddLabel"))
            label->SetText("MAX LEVEL");
    };
    // A unit already at its cap gets the full bar and no count-up, whatever it gained.
    if (level_ >= cap) {
        maxed();
        counting_ = false;
        co_return;
    }
    ShowProgress(false);
    for (const StepRun run : StepRuns(reward_)) {
        for (int i = 0; i < run.count; ++i) {
            // The sum stops at int's bound instead of overflowing.
            exp_ = engine::SaturatedAdd(exp_, run.size);
            ShowProgress(true);
            // At most one level is gained per step. If a step passes two starts at once, the
            // second level follows on the next step.
            if (exp_ >= NeedExp(level_ + 1)) {
                ++level_;
                ++levelUps;
                unit_->unit_level = level_;
                DrawCard();
                ShowLevelUp();
                // Reaching the cap ends the count-up at once, and the rest of the reward is not
                // shown.
                if (level_ == cap) {
                    maxed();
                    counting_ = false;
                    co_return;
                }
                ShowProgress(true);
            }
            co_await engine::WaitForSeconds{0.01f};
        }
    }
    counting_ = false;
}
