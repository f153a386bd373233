/*
 * Runs one deck unit's slot on the battle result screen: it turns the slot into view, counts the
 * gained experience up into label and bar, and shows the level-ups and affinity on the way. Init
 * starts two routines that run side by side, TurnIn for the entrance and CountUp for the numbers,
 * and CountUp in turn starts HeartPulse. CountUp works on a private copy of the unit, replays its
 * levels from before the gain, and shares shownExp and the current level's experience bounds with
 * Draw. A unit that has just reached an affinity level can also put a character story into the
 * queue of the result screen above the slot.
 */
#include "battle/result/BattleResultUnitSlotCtr.h"

#include <algorithm>
#include <string>

#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/data/BattleResultRules.h"
#include "battle/result/BattleResultCtr.h"
#include "data/InitGameManager.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "units/widgets/UnitCardCtr.h"

namespace {

// A null object or one without a progress bar is skipped, so callers can pass a failed lookup
// straight in.
void SetBar(engine::GameObject* go, float value) {
    if (auto* bar = go ? go->GetComponent<engine::UIProgressBar>() : nullptr)
        bar->SetValue(value);
}

// Share of the way from floor to ceiling: 150 between 100 and 300 gives 50 / 200 = 0.25. An empty
// or reversed range counts as full, which also avoids dividing by zero. The result is not clamped.
float Ratio(int value, int floor, int ceiling) {
    return ceiling > floor ? static_cast<float>(value - floor) / static_cast<float>(ceiling - floor) : 1.0f;
}

// Climbs from the slot's parent to the nearest ancestor holding a result screen; null when there
// is none.
BattleResultCtr* ScreenOf(engine::Component* slot) {
    for (engine::Transform* t = slot->transform()->parent(); t; t = t->parent())
        if (auto* screen = t->gameObject()->GetComponent<BattleResultCtr>())
            return screen;
    return nullptr;
}

}  // namespace

void BattleResultUnitSlotCtr::Awake() {
    expBar_ = engine::kit::Child(gameObject(), "UnitExpProgress");
    // Searched below expBar_, so the bar has to be looked up first.
    expLabel_ = engine::kit::Child(expBar_, "EXP_AddLabel");
    affinityBar_ = engine::kit::Child(gameObject(), "UnitAffinityProgress");
    levelUpLabel_ = engine::kit::Child(gameObject(), "Level_Up_Label");
    card_ = engine::kit::Child(gameObject(), "PF_UnitCard_R");
    starGrid_ = engine::kit::Child(gameObject(), "StarPanel/Grid");
    if (engine::GameObject* mvp = engine::kit::Child(gameObject(), "MVP"))
        mvp->SetActive(false);
    if (starGrid_)
        for (int i = 0; i < starGrid_->transform()->childCount(); ++i)
            starGrid_->transform()->GetChild(i)->gameObject()->SetActive(false);
    if (auto* label = engine::kit::Widget<engine::UIWidget>(expLabel_, ""))
        label->SetAlpha(0);
    if (auto* heart = engine::kit::Widget<engine::UIWidget>(affinityBar_, "Foreground/Heart/Heart_f"))
        heart->SetAlpha(0);
    // A quarter turn puts the slot edge-on, hence out of sight, until TurnIn rotates it back to
    // zero.
    transform()->SetLocalEulerAngles({0, 90, 0});
}

std::string BattleResultUnitSlotCtr::ExpText() const {
    auto* l = expLabel_ ? expLabel_->GetComponent<engine::UILabel>() : nullptr;
    return l ? l->text() : std::string();
}

float BattleResultUnitSlotCtr::ExpBarValue() const {
    auto* bar = expBar_ ? expBar_->GetComponent<engine::UIProgressBar>() : nullptr;
    return bar ? bar->value() : 0.0f;
}

void BattleResultUnitSlotCtr::SetExpBar(float value) {
    SetBar(expBar_, value);
}

// An empty slot is cleared and deactivated without starting CountUp, so unit_ is only assigned for
// a real unit. The counters are reset before that branch and hold for both cases.
void BattleResultUnitSlotCtr::Init(const std::optional<p_unit>& unit, int gainedExp, bool /*isMvp*/,
                                   float delay) {
    StartCoroutine(TurnIn(delay));
    levelUps = 0;
    counting = false;
    if (!unit) {
        SetExpBar(0);
        SetBar(affinityBar_, 0);
        if (auto* l = expLabel_ ? expLabel_->GetComponent<engine::UILabel>() : nullptr)
            l->SetText("");
        gameObject()->SetActive(false);
        return;
    }
    // A copy: the levels shown on the way must not reach the owned record.
    unit_ = *unit;
    // A negative gain is treated as none.
    gainedExp_ = std::max(0, gainedExp);
    StartCoroutine("CountUp", CountUp());
}

engine::Routine BattleResultUnitSlotCtr::TurnIn(float delay) {
    if (delay > 0)
        co_await engine::WaitForSeconds{delay};
    // Waited for, so the white cover fades and the label drops only once the slot faces the
    // viewer; those later tweens then run together.
    co_await engine::DOLocalRotate(transform(), {0, 0, 0}, 0.3f);
    if (auto* white = engine::kit::Widget<engine::UIWidget>(gameObject(), "WhiteSprite"))
        engine::DOFade(white, 0.0f, 0.15f);
    if (auto* label = engine::kit::Widget<engine::UIWidget>(expLabel_, "")) {
        engine::DOFade(label, 1.0f, 0.5f);
        // The resting place is read before the label is lifted by 50, because the tween has to
        // bring it back exactly there.
        const engine::Vector3 place = expLabel_->transform()->localPosition();
        expLabel_->transform()->SetLocalPosition(place + engine::Vector3{0, 50, 0});
        engine::DOLocalMove(expLabel_->transform(), place, 0.5f);
    }
}

engine::Routine BattleResultUnitSlotCtr::HeartPulse() {
    engine::GameObject* heart = engine::kit::Child(affinityBar_, "Foreground/Heart/Heart_f");
    auto* filled = engine::kit::Widget<engine::UIWidget>(heart, "");
    if (!filled)
        co_return;
    co_await engine::WaitForSeconds{1.0f};
    co_await engine::DOFade(filled, 1.0f, 1.0f);
    if (engine::GameObject* empty = engine::kit::Child(affinityBar_, "Foreground/Heart/Heart_e"))
        empty->SetActive(true);
    // Endless swing between opaque and transparent. The empty heart was switched on just before,
    // so it shows whenever the filled one fades.
    engine::DOFade(filled, 0.0f, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo);
}

// Writes experience relative to the current level: with shownExp 130 and bounds 100 and 300 the
// text reads 30 / 200 and the bar stands at 0.15. Both bounds must be set before the call.
void BattleResultUnitSlotCtr::Draw(const char* valueColour, const char* restColour) {
    if (auto* l = expLabel_ ? expLabel_->GetComponent<engine::UILabel>() : nullptr)
        l->SetText(std::string(valueColour) + std::to_string(shownExp - levelExpFloor_) + restColour +
                   std::to_string(levelExpCeiling_ - levelExpFloor_));
    SetExpBar(Ratio(shownExp, levelExpFloor_, levelExpCeiling_));
}

void BattleResultUnitSlotCtr::ShowMaxLevel() {
    if (auto* l = expLabel_ ? expLabel_->GetComponent<engine::UILabel>() : nullptr)
        l->SetText("MAX LEVEL");
    SetExpBar(1.0f);
}

engine::Routine BattleResultUnitSlotCtr::CountUp() {
    InitGameManager* tables = InitGameManager::Ins();
    const auto& levels = tables->data_r_unit_need_exp;
    p_unit& unit = *unit_;
    // The gain never counts past the unit's own experience: a gain above it starts from 0.
    shownExp = std::max(0, unit.unit_exp - gainedExp_);
    gainedExp_ = unit.unit_exp - shownExp;
    // A unit at its rarity's cap gains nothing; the count stops at the level table's top as well, where no
    // next level has an experience to count towards.
    levelCap = battle_result::UnitReachableCap(unit.rare_type, levels);
    // Must read unit_level before it is overwritten below with the level at the start of the
    // count.
    if (unit.unit_level == battle_result::UnitLevelCap(unit.rare_type)) {
        shownExp = unit.unit_exp;
        gainedExp_ = 0;
    }
    shownLevel = battle_result::UnitLevelAt(shownExp, levels);
    unit.unit_level = shownLevel;
    // The card is drawn from the copy in unit_, so the level has to be written there before each
    // call.
    auto refreshCard = [this] {
        if (auto* card = card_ ? card_->GetComponent<UnitCardCtr>() : nullptr)
            card->Update_Player_R_Card(&*unit_, true);
    };
    refreshCard();

    // Affinity: a unit standing on the first point of a new affinity level (above 1) has its story.
    const auto& affinity = tables->r_unit_affinity_list;
    // Picks the highest affinity level already reached, whatever the order of the table. If no row
    // qualifies, the affinity bar is left alone.
    const r_unit_affinity* affRow = nullptr;
    for (const r_unit_affinity& r : affinity)
        if (r.affinity_exp <= unit.affinity && (!affRow || r.affinity_level > affRow->affinity_level))
            affRow = &r;
    if (affRow) {
        const r_unit_affinity* next = tables->AffinityLevelRow(affRow->affinity_level + 1);
        // Exactly 0 when the affinity equals the row's threshold: 200 between rows at 200 and 500
        // gives 0, while 205 gives 5 / 300 and queues no story. The last level shows a full bar.
        float value = next ? Ratio(unit.affinity, affRow->affinity_exp, next->affinity_exp) : 1.0f;
        SetBar(affinityBar_, value);
        if (engine::GameObject* heart = engine::kit::Child(affinityBar_, "Foreground/Heart")) {
            engine::GameObject* fore = engine::kit::Child(affinityBar_, "Foreground");
            auto* w = engine::kit::Widget<engine::UIWidget>(fore, "");
            // Keeps the heart at the edge of the fill: 0.25 of a foreground 200 wide puts it at x
            // = 50.
            heart->transform()->SetLocalPosition({value * (w ? static_cast<float>(w->width()) : 0.0f), 0, 0});
        }
        BattleDataManager* data = BattleDataManager::Ins();
        const bool storyBattle =
            data && data->battleArea && data->battleArea->area_type == r_area::AreaType::CHARACTER_STORY;
        if (next && !storyBattle && affRow->affinity_level != 1 && value == 0.0f)
            if (BattleResultCtr* screen = ScreenOf(this))
                for (const r_character_story& s : tables->data_r_character_story)
                    if (s.unit_id == unit.unit_id && s.condition_unit_level == affRow->affinity_level) {
                        screen->refCharacterStoryList.push_back(s);
                        break;
                    }
    }

    StartCoroutine("HeartPulse", HeartPulse());
    if (shownLevel >= levelCap) {
        ShowMaxLevel();
        co_return;
    }
    levelExpFloor_ = battle_result::UnitNeedExp(shownLevel, levels);
    levelExpCeiling_ = battle_result::UnitNeedExp(shownLevel + 1, levels);
    const int startExp = shownExp;
    // Draw reads shownExp, so the final value is lent to it for one call and then put back. This
    // text stays if the first step already ends the count; otherwise the first pass redraws it
    // before the routine waits.
    shownExp = unit.unit_exp;
    Draw("[fff157]", "[fffde7] / ");
    shownExp = startExp;
    if (starGrid_)
        for (int i = 0; i < std::min(unit.rare_type, 5) && i < starGrid_->transform()->childCount(); ++i)
            starGrid_->transform()->GetChild(i)->gameObject()->SetActive(true);

    countedExp_ = 0;
    counting = true;
    for (;;) {
        // The loop ends by stepping past the gain, so it relies on a step above zero even when the
        // whole gain is counted. The exit comes before Draw, which keeps the overshoot off the
        // screen.
        int step = battle_result::UnitExpStep(gainedExp_, countedExp_);
        countedExp_ += step;
        shownExp += step;
        if (countedExp_ > gainedExp_)
            break;
        Draw("[FFFE00]", "[FFFFFF] / ");
        // One pass raises the level by one at most.
        if (shownExp >= levelExpCeiling_) {
            if (SoundManager* s = SoundManager::Instance())
                s->PlaySFX2(922040);
            if (auto* p = engine::kit::Widget<engine::ParticleSystem>(gameObject(), "Levelup_effect"))
                p->Play();
            if (auto* white = engine::kit::Widget<engine::UIWidget>(gameObject(), "WhiteSprite")) {
                white->SetAlpha(1);
                engine::DOFade(white, 0.0f, 0.2f);
            }
            ++shownLevel;
            ++levelUps;
            unit.unit_level = shownLevel;
            refreshCard();
            if (levelUpLabel_) {
                // Ends the rise or bobbing left from an earlier level-up, which would otherwise
                // pull the same label while it restarts from zero.
                engine::DOKill(levelUpLabel_->transform());
                levelUpLabel_->SetActive(false);
                levelUpLabel_->transform()->SetLocalPosition({0, 0, 0});
                // The callbacks run after a delay, so they test this reference in case the label
                // is gone by then.
                engine::Ref<engine::GameObject> label(levelUpLabel_);
                engine::DOLocalMove(levelUpLabel_->transform(), {0, 115, 0}, 0.8f)
                    ->SetDelay(1.0f)
                    .OnStart([label] {
                        if (label)
                            label->SetActive(true);
                    })
                    .OnComplete([label] {
                        // Bobs for as long as the screen stands.
                        if (label)
                            engine::DOLocalMove(label->transform(), {0, 10, 0}, 1.0f)
                                ->SetRelative(true)
                                .SetLoops(-1, engine::LoopType::Yoyo);
                    });
            }
            // Equality is enough: the count began below the cap and rises one level at a time.
            // Leaving here avoids asking for the experience of a level beyond it.
            if (shownLevel == levelCap) {
                ShowMaxLevel();
                break;
            }
            // Moves the bounds to the new level and redraws before the wait. With levels at 0, 100
            // and 300, an experience of 105 changes from 105 / 100 to 5 / 200.
            levelExpFloor_ = battle_result::UnitNeedExp(shownLevel, levels);
            levelExpCeiling_ = battle_result::UnitNeedExp(shownLevel + 1, levels);
            Draw("[FFFE00]", "[FFFFFF] / ");
        }
        co_await engine::WaitForSeconds{0.01f};
    }
    // The step after the last one ends the count; the shown experience is the unit's own.
    shownExp = std::min(shownExp, unit.unit_exp);
    counting = false;
}
