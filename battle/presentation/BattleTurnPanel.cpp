// The turn panel of the turn control: for the acting unit a portrait with its HP bar (barrier and
// deep wound included) and attribute, and four buttons on an arc (the normal attack, two active
// skills, the meditation that ends the turn). On a manual turn the player picks a skill here and then
// taps a target; a long press opens the skill's tool tip.
#include <cmath>
#include <utility>

#include "app/scene/SceneManager.h"
#include "battle/BattleRandom.h"
#include "battle/presentation/BattleTurnLineCtr.h"
#include "battle/presentation/SkillToolTips.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/turn/TurnHpBar.h"
#include "battle/units/BarrierSystem.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

using engine::Vector3;

namespace {

// Both ends are about 1755 units from the centre, so the buttons travel on a true circle: its
// middle rises to about y = 255, above the 170 of the ends.
const Vector3 kArcStart{540, 170, 0};
const Vector3 kArcEnd{-540, 170, 0};
const Vector3 kArcCentre{0, -1500, 0};
// Seconds between the start of one button's move and the next.
constexpr float kStagger = 0.05f;
// Where the hidden buttons rest on the arc.
constexpr float kHiddenArcPosition = 0.8f;

// A point on the arc: parameter 0 is the right end, 1 the left end.
Vector3 ArcPoint(float t) {
    // Angle and radius are interpolated around the centre; interpolating x and y would give a
    // straight line. The angle runs from about 72 to 108 degrees, so t = 0.5 gives 90 degrees and
    // the point (0, 255). Nothing clamps t: a value outside 0 to 1 continues past the ends.
    Vector3 a = kArcStart - kArcCentre, b = kArcEnd - kArcCentre;
    float la = a.magnitude(), lb = b.magnitude();
    float angleA = std::atan2(a.y, a.x), angleB = std::atan2(b.y, b.x);
    float angle = angleA + (angleB - angleA) * t;
    float length = la + (lb - la) * t;
    return Vector3{std::cos(angle) * length, std::sin(angle) * length, 0} + kArcCentre;
}

// Binding, showing and restoring the buttons all ask here, so the meditation's clicks and its grey
// colour follow one rule. Without user data the button stays unlocked.
bool TutorialLocksMeditation() {
    UserDataManager* u = UserDataManager::Ins();
    if (!u)
        return false;
    return u->isTutorial() || (u->userData && u->userData->tutorial == 891000);
}

}  // namespace

// Finds the panel's parts by path, wires the presses and hides the panel. A part that is not found
// stays null, which is why the methods below test each one before using it.
void BattleTurnCtr::BindTurnPanel() {
    engine::GameObject* root = gameObject();
    panelSprite_ = engine::kit::Widget<engine::UISprite>(root, "Panel");
    portrait_ = engine::kit::Widget<engine::UISprite>(root, "Panel/TurnUnitPotrait");
    engine::GameObject* portrait = engine::kit::Child(root, "Panel/TurnUnitPotrait");
    hpProgress = engine::kit::Widget<engine::UIProgressBar>(portrait, "ProgressHP");
    engine::GameObject* bar = engine::kit::Child(portrait, "ProgressHP");
    hpFill_ = engine::kit::Widget<engine::UISprite>(bar, "Foreground");
    barrierSprite_ = engine::kit::Widget<engine::UISprite>(bar, "Foreground/Barrier");
    deepWoundSprite_ = engine::kit::Widget<engine::UISprite>(bar, "Foreground/DeepWound");
    hpLabel = engine::kit::Widget<engine::UILabel>(bar, "HP/Label");
    attributeSprite_ = engine::kit::Widget<engine::UISprite>(bar, "Attribute");
    nameLabel_ = engine::kit::Child(portrait, "UnitName");
    activeSkillMark_ = engine::kit::Child(root, "Panel/Buttons/ActiveSkill");
    meditation_ = engine::kit::Child(root, "Panel/Buttons/Meditation");
    enemyPhaseLabel_ = engine::kit::Child(root, "Panel/EnemyPhaseLabel");
    for (engine::GameObject* hidden : {nameLabel_, activeSkillMark_, enemyPhaseLabel_})
        if (hidden)
            hidden->SetActive(false);

    for (int i = 0; i < 3; ++i) {
        SkillButton& b = skillButtons[i];
        b.slot = static_cast<SkillSlot>(i);
        b.button = engine::kit::Child(root, "Panel/Buttons/Skill" + std::to_string(i + 1));
        b.skillSprite = engine::kit::Widget<engine::UISprite>(b.button, "SkillSprite");
        b.turnLeftLabel = engine::kit::Widget<engine::UILabel>(b.button, "TurnLeft");
        b.selectMark = engine::kit::Widget<engine::UIWidget>(b.button, "Select");
        b.passiveMark = engine::kit::Child(b.button, "Passive");
        // From here on the mark is switched by its object's active state alone
        // (ShowOnlyHighlight), so its alpha must already be full.
        if (b.selectMark) {
            b.selectMark->SetAlpha(1);
            b.selectMark->gameObject()->SetActive(false);
        }
        if (!b.button)
            continue;
        auto* press = b.button->AddComponent<SkillSlotPressAndClickCtr>();
        // A tap chooses the skill, a long press opens its tool tip. The index is captured by
        // value, since the loop variable is gone when a press arrives.
        press->Init(b.button,
                    engine::kit::WhileAlive(
                        this, [i](BattleTurnCtr* me, engine::GameObject*) { me->OnSkillButtonClick(i); }),
                    engine::kit::WhileAlive(this, [i](BattleTurnCtr* me) { me->OnSkillButtonLongPress(i); }));
    }
    if (engine::GameObject* line = engine::kit::Child(root, "Panel/Line")) {
        turnLine = line->GetComponent<BattleTurnLineCtr>();
        // An existing turn line component is reused; a second one would build its own set of icons
        // on the same track.
        if (!turnLine)
            turnLine = line->AddComponent<BattleTurnLineCtr>();
        onSetIcons = engine::kit::WhileAlive(this, [](BattleTurnCtr* me) {
            if (!me->turnLine)
                return;
            // The turn line works with plain pointers: it gets the units in list order and sorts
            // them by speed itself.
            std::vector<BattleUnitCtr*> units;
            for (const auto& u : me->turnUnitList())
                if (u)
                    units.push_back(u.get());
            me->turnLine->SetIcon(units);
        });
        onMoveIcons = engine::kit::WhileAlive(this, [](BattleTurnCtr* me) {
            if (me->turnLine)
                me->turnLine->MoveIcon();
        });
    }

    if (meditation_) {
        // While the tutorial locks it, the button gets neither a working collider nor a click
        // handler.
        if (TutorialLocksMeditation()) {
            if (auto* c = meditation_->GetComponent<engine::Collider>())
                c->SetEnabled(false);
        } else {
            engine::kit::OnClick(meditation_,
                                 engine::kit::WhileAlive(this, [](BattleTurnCtr* me, engine::GameObject*) {
                                     me->OnMeditationClick();
                                 }));
        }
    }
    HideTurnCtr();
    // HideTurnCtr can return before it reaches the colliders, so they are brought into line with
    // the flag here.
    SkillButtonsTouchable(isButtonShown);
}

// ---- showing and hiding ----

namespace {
// The tweens of the panel's hiding, for the unshown battle to land at once.
constexpr const char* kHideId = "panelHide";
}  // namespace

void BattleTurnCtr::Start() {
    // The panel hides as it is bound, before the battle is known to be unshown; an unshown battle
    // lands those fades and moves at once, as it lands every fade no step waits on.
    if (!Shown())
        engine::TweenManager::Ins().CompleteById(kHideId);
}

// Brings in the turn line only. The portrait and the buttons follow in TurnChangeRoutine, once the
// acting unit is known.
void BattleTurnCtr::ApearTurnCtr() {
    if (isShown)
        return;
    if (turnLine)
        turnLine->OnOffTurnLine(true);
    isShown = true;
}

// A second call does nothing, so the fades are not started twice. The buttons leave together here;
// HideSkillButtons sends them off one after another and keeps the portrait.
void BattleTurnCtr::HideTurnCtr() {
    if (!isShown)
        return;
    isShown = false;
    if (turnLine)
        turnLine->OnOffTurnLine(false);
    // An unshown battle needs the flags only: no portrait fade and no button moves are started.
    if (!Shown()) {
        isButtonShown = false;
        return;
    }
    if (portrait_)
        engine::DOFade(portrait_, 0.0f, 0.3f)->SetId(kHideId);
    HideButtons(false);
}

void BattleTurnCtr::HideSkillButtons() {
    HideButtons(true);
}

// One numbering for everything on the arc: 0 to 2 are the skill buttons, 3 is the meditation. The
// result may be null.
engine::GameObject* ArcObject(const std::array<BattleTurnCtr::SkillButton, 3>& buttons,
                              engine::GameObject* meditation, int index) {
    return index < 3 ? buttons[index].button : meditation;
}

// buttonArcPositions holds the truth and the transform follows it: a tween writes the array first
// and then calls this.
void BattleTurnCtr::PlaceButton(int index) {
    if (engine::GameObject* go = ArcObject(skillButtons, meditation_, index))
        go->transform()->SetLocalPosition(ArcPoint(buttonArcPositions[index]));
}

void BattleTurnCtr::HideButtons(bool stagger) {
    // Dropped before the early return, so a waiting press is forgotten even when the buttons are
    // already hidden.
    pendingSlot_ = -1;
    if (!isButtonShown)
        return;
    isButtonShown = false;
    SkillButtonsTouchable(false);
    // Seconds per button, in ArcObject's order: the last skill and the meditation fade a little
    // slower.
    const float fades[] = {0.2f, 0.2f, 0.3f, 0.3f};
    for (int i = 0; i < 4; ++i)
        if (engine::GameObject* go = ArcObject(skillButtons, meditation_, i))
            if (auto* w = go->GetComponent<engine::UIWidget>())
                engine::DOFade(w, 0.0f, fades[i])->SetId(kHideId);
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(MoveButtonsAway(stagger));
        return;
    }
    // The panel is bound while the scene is still inactive, where no routine starts: the buttons go
    // where the moves would leave them, so the first turn shows them as every later one does.
    for (int i = 0; i < 4; ++i) {
        buttonArcPositions[i] = kHiddenArcPosition;
        PlaceButton(i);
    }
}

// Moves the buttons left along the arc to their resting place. With stagger they start at 0, 0.05,
// 0.1 and 0.15 s, so the last arrives after 0.55 s; without it all four start at once.
engine::Routine BattleTurnCtr::MoveButtonsAway(bool stagger) {
    engine::Ref<BattleTurnCtr> self(this);
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && stagger)
            co_await engine::WaitForSeconds{kStagger};
        // Tied to the panel: a battle that ends meanwhile takes its tweens with it. Their calls, too
        // large to sit in place, are kept in pool blocks: each battle hides the buttons anew.
        engine::Tweens::To<float>(
            engine::Pooled([self, i] { return self ? self->buttonArcPositions[i] : 0.0f; }),
            engine::Pooled(engine::kit::WhileAlive(this,
                                                   [i](BattleTurnCtr* me, const float& v) {
                                                       me->buttonArcPositions[i] = v;
                                                       me->PlaceButton(i);
                                                   })),
            kHiddenArcPosition, 0.4f)
            ->SetLink(this)
            .SetId(kHideId);
    }
}

// Switches the three skill buttons only; the meditation's collider is set in BindTurnPanel and
// left alone here.
void BattleTurnCtr::SkillButtonsTouchable(bool on) {
    for (SkillButton& b : skillButtons)
        if (b.button)
            if (auto* c = b.button->GetComponent<engine::Collider>())
                c->SetEnabled(on);
}

engine::Routine BattleTurnCtr::ShowButtons() {
    // A repeated call ends here and does not reach AllButtonEventSet, so the player's current
    // choice is not reset.
    if (isButtonShown)
        co_return;
    isButtonShown = true;
    // A press stored after the last turn's choice must not fire in this one.
    pendingSlot_ = -1;
    // A finger reaches them from here on; a press before they take presses waits for them.
    SkillButtonsTouchable(true);
    // Arc positions in ArcObject's order. The normal attack travels furthest, from 0.3 to 0.68;
    // the four come to rest at about x = -197, 0, 197 and 381, with the meditation on the right.
    const float from[] = {0.3f, 0.2f, 0.1f, 0.0f}, to[] = {0.68f, 0.5f, 0.32f, 0.15f};
    engine::Ref<BattleTurnCtr> self(this);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go = ArcObject(skillButtons, meditation_, i);
        buttonArcPositions[i] = from[i];
        PlaceButton(i);
        auto t = engine::Tweens::To<float>([self, i] { return self ? self->buttonArcPositions[i] : 0.0f; },
                                           engine::kit::WhileAlive(this,
                                                                   [i](BattleTurnCtr* me, const float& v) {
                                                                       me->buttonArcPositions[i] = v;
                                                                       me->PlaceButton(i);
                                                                   }),
                                           to[i], 0.5f);
        t->SetEase(engine::Ease::OutBack).SetLink(this);
        if (go)
            if (auto* w = go->GetComponent<engine::UIWidget>()) {
                if (i == 3)
                    w->SetColor(TutorialLocksMeditation() ? engine::Color::grey : engine::Color::white);
                w->SetAlpha(0);
                engine::DOFade(w, 1.0f, 0.2f);
            }
        // The waits add up to 0.45 s (three of 0.05 and one of 0.3), so presses take effect
        // shortly before the last button has settled at 0.65 s.
        co_await engine::WaitForSeconds{i == 3 ? 0.3f : kStagger};
    }
    AllButtonEventSet();
}

// ---- the acting unit ----

void BattleTurnCtr::TurnChangeEffect() {
    StartCoroutine(TurnChangeRoutine());
}

// Swaps the portrait for the new unit's: a copy of the old picture drifts away while the real one
// slides in with the new content. The copy has to be made before RefreshPanel, which overwrites
// that picture.
engine::Routine BattleTurnCtr::TurnChangeRoutine() {
    engine::GameObject* portraitObj = portrait_ ? portrait_->gameObject() : nullptr;
    engine::GameObject* copy = nullptr;
    if (portraitObj) {
        // One depth lower, so the old picture leaves behind the new one.
        copy = engine::Instantiate(portraitObj, portraitObj->transform()->parent());
        if (auto* w = copy->GetComponent<engine::UIWidget>())
            w->SetDepth(portrait_->depth() - 1);
    }
    // The acting unit is read after this frame, not before it, so the panel shows whoever holds
    // the turn by then.
    co_await engine::NextFrame{};
    BattleUnitCtr* unit = GetCurrentTurnUnit();
    if (portrait_) {
        portrait_->SetAlpha(0);
        RefreshPanel(unit);
        engine::DOFade(portrait_, 1.0f, 0.3f);
        engine::Transform* t = portrait_->transform();
        // The slide starts 100 to the left and 100 above this position and ends exactly on it.
        Vector3 home = t->localPosition();
        t->SetLocalPosition({home.x - 100, home.y + 100, home.z});
        engine::DOLocalMove(t, home, 0.5f);
    }
    if (copy) {
        if (auto* w = copy->GetComponent<engine::UIWidget>()) {
            engine::DOColor(w, engine::Color::grey, 0.1f);
            engine::DOFade(w, 0.0f, 0.5f);
        }
        // Relative: the vector is an offset from where the copy stands, not a destination.
        engine::DOLocalMove(copy->transform(), Vector3{-100, -100, -100}, 0.5f)->SetRelative();
        engine::DOScale(copy->transform(), 0.5f, 0.5f);
        // The copy's tweens last at most 0.5 s; it is destroyed only after they have ended.
        engine::Object::Destroy(copy, 0.6f);
    }
    // With no acting unit this is false: the enemy label shows and no buttons come in.
    bool player = unit && unit->unit.unit_side == UnitSide::PLAYER;
    if (enemyPhaseLabel_)
        enemyPhaseLabel_->SetActive(!player);
    if (player)
        StartCoroutine(ShowButtons());
}

// Fills the panel for one unit. Null leaves the previous content standing.
void BattleTurnCtr::RefreshPanel(BattleUnitCtr* unit) {
    if (!unit)
        return;
    if (nameLabel_)
        if (auto* l = nameLabel_->GetComponent<engine::UILabel>()) {
            l->SetColor(unit->unit.unit_side != UnitSide::PLAYER ? engine::Color::red : engine::Color::white);
            if (unit->r_unit)
                l->SetText(unit->r_unit->name);
        }
    // Up to the threshold the portrait goes by origin_id, above it by the unit's own unit_id.
    int id = unit->unit.origin_id > PORTRAIT_ID_THRESHOLD ? unit->unit.unit_id : unit->unit.origin_id;
    bool linked = unit->unit.owned_unit && unit->unit.owned_unit->link > 0;
    if (SceneManager* sm = SceneManager::Ins(); sm && portrait_)
        sm->LoadBattleUnitPotrait(id, portrait_, linked);
    UpdateHPBar();
    // The sprite is named after the attribute's number: value 3 gives "3_L".
    if (attributeSprite_ && unit->r_unit)
        attributeSprite_->SetSpriteName(std::to_string(static_cast<int>(unit->r_unit->attribute)) + "_L");
    SetSkillButton(0, unit, unit->GetActiveSkillIns_1());
    SetSkillButton(1, unit, unit->GetActiveSkillIns_2());
    SetSkillButton(2, unit, unit->GetActiveSkillIns_3());
}

// Two cases: with an active skill instance the button shows its icon and cool-down; without one it
// takes the skill id from the unit's record and, if there is one, marks the slot as passive with a
// spinning sign.
void BattleTurnCtr::SetSkillButton(int slot, BattleUnitCtr* unit, ActiveSkillInfoBG* skill) {
    SkillButton& b = skillButtons[slot];
    SceneManager* sm = SceneManager::Ins();
    if (skill) {
        if (b.passiveMark) {
            // The spin loops without end, so it has to be killed when the slot turns active.
            engine::DOKill(b.passiveMark->transform());
            b.passiveMark->SetActive(false);
        }
        if (sm && b.skillSprite && skill->GetRefSkillInfo())
            sm->LoadNormalSprBundle(SceneManager::SprBundleKind::SKILL_ICON,
                                    skill->GetRefSkillInfo()->skill_id, b.skillSprite, true);
        bool ready = unit->IsSkillCoolTimeMaxNow(skill);
        if (b.skillSprite)
            b.skillSprite->SetColor(ready ? engine::Color::white : engine::Color::grey);
        if (b.turnLeftLabel) {
            b.turnLeftLabel->SetText(engine::FormatNumber(unit->SkillCoolTimeNow(skill), "N0"));
            // This alpha is more than looks: OnSkillButtonClick reads 0 as "ready", so changing
            // how the label is hidden changes which skills can be used.
            b.turnLeftLabel->SetAlpha(ready ? 0 : 1);
        }
        return;
    }
    // A unit without a record gives 0, which means no skill in this slot.
    int id = !unit->r_unit ? 0
             : slot == 0   ? unit->r_unit->skill_1_id
             : slot == 1   ? unit->r_unit->skill_2_id
                           : unit->r_unit->skill_3_id;
    if (id != 0) {
        const bool known = InitGameManager::Ins()->SkillRow(id) != nullptr;
        if (known && sm && b.skillSprite)
            sm->LoadNormalSprBundle(SceneManager::SprBundleKind::SKILL_ICON, id, b.skillSprite, true);
        if (b.passiveMark) {
            b.passiveMark->SetActive(true);
            // One full turn in 5 s from a fixed starting angle; linear easing and incremental
            // loops let it run on without a visible stop.
            b.passiveMark->transform()->SetLocalEulerAngles({0, 0, 0});
            engine::DOLocalRotate(b.passiveMark->transform(), Vector3{0, 0, 360}, 5.0f)
                ->SetRelative()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
        }
    }
    if (b.skillSprite)
        b.skillSprite->SetColor(engine::Color::white);
    if (b.turnLeftLabel)
        b.turnLeftLabel->SetAlpha(0);
}

// Collects the acting unit's figures with buffs, barrier and deep wound applied, and passes them
// to the overload below.
void BattleTurnCtr::UpdateHPBar() {
    BattleUnitCtr* unit = GetCurrentTurnUnit();
    if (!unit)
        return;
    BattleUnitData stats = unit->AllBuffStatApply();
    UpdateHPBar(unit, stats, static_cast<float>(unit->GetBarrierSystem().RemainingAmount()),
                unit->DeepWoundAmount());
}

void BattleTurnCtr::UpdateHPBar(BattleUnitCtr* unit, const BattleUnitData& stats, float barrier,
                                float deepWound) {
    // The panel belongs to the acting unit, so a change to another unit's HP is ignored here.
    if (!unit || unit != GetCurrentTurnUnit())
        return;
    TurnHpBarLook look = ComputeTurnHpBar(stats.hp, unit->unit.max_hp, stats.max_hp,
                                          static_cast<int>(barrier), static_cast<int>(deepWound));
    if (hpProgress)
        hpProgress->SetValue(look.barValue);
    if (deepWoundSprite_)
        deepWoundSprite_->SetFillAmount(look.deepWoundFill);
    if (barrierSprite_) {
        barrierSprite_->SetFillAmount(look.barrierFill);
        barrierSprite_->invert = look.barrierInverted;
        // The barrier is drawn over the HP fill when inverted and under it otherwise: with the
        // fill at depth 10 it gets 11 or 9.
        if (hpFill_)
            barrierSprite_->SetDepth(hpFill_->depth() + (look.barrierInverted ? 1 : -1));
    }
    if (hpLabel)
        hpLabel->SetText(look.text);
}

// ---- the player's choice ----

void BattleTurnCtr::AllButtonEventSet() {
    // Opens the buttons to the player. They stay closed in auto mode, for a stunned or sleeping
    // unit, and when the turn is no longer waiting for a choice.
    BattleUnitCtr* unit = GetCurrentTurnUnit();
    const BattleContext* context = Context();
    if (!unit || (context && context->autoSkill) || unit->unit.is_stun || unit->unit.is_sleep || !isTurnWait)
        return;
    isButtonActive = true;
    // Silence blocks the two active skills; the normal attack keeps its colour and stays usable.
    if (unit->unit.is_silence)
        for (int i : {1, 2})
            if (skillButtons[i].skillSprite)
                skillButtons[i].skillSprite->SetColor(engine::Color::grey);
    // Taken and cleared in one step. The normal attack is selected first, so if the waiting skill
    // turns out to be unusable, a valid choice still stands. A waiting press on slot 0 needs no
    // second call.
    const int pending = std::exchange(pendingSlot_, -1);
    OnSkillButtonClick(0);
    // The press that came as the buttons showed themselves: its skill, when it can be used.
    if (pending > 0)
        OnSkillButtonClick(pending);
}

// Withdraws the target choice from every unit in the turn list, then sets the acting unit's
// selectable state again.
void BattleTurnCtr::ClearTargetSelection() {
    for (const auto& u : turnUnitList())
        if (u)
            u->UnitSelectDeActiveForTurnBattle();
    if (BattleUnitCtr* acting = GetCurrentTurnUnit())
        acting->CheckSelectable(true, false);
}

// Passing -1 matches no button and so clears all the highlights.
void BattleTurnCtr::ShowOnlyHighlight(int slot) {
    for (int i = 0; i < 3; ++i)
        if (skillButtons[i].selectMark)
            skillButtons[i].selectMark->gameObject()->SetActive(i == slot);
}

// Selects a skill and lets the player tap a target; the skill is not used until OnTargetChosen's
// callback comes. Taps, the tutorial and the waiting press all come through here, so they meet the
// same checks.
void BattleTurnCtr::OnSkillButtonClick(int slot) {
    BattleUnitCtr* unit = GetCurrentTurnUnit();
    if (!unit)
        return;
    if (!isButtonActive) {
        // The buttons of the player's turn are still coming in: the press waits for them.
        const BattleContext* context = Context();
        if (isButtonShown && unit->unit.unit_side == UnitSide::PLAYER && !(context && context->autoSkill))
            pendingSlot_ = slot;
        return;
    }
    ActiveSkillInfoBG* skill = slot == 0   ? unit->GetActiveSkillIns_1()
                               : slot == 1 ? unit->GetActiveSkillIns_2()
                                           : unit->GetActiveSkillIns_3();
    // Slot 0 skips these checks, so a normal attack can be chosen even when silenced.
    if (slot > 0) {
        const SkillButton& b = skillButtons[slot];
        bool ready = !b.turnLeftLabel || b.turnLeftLabel->alpha() == 0;
        if (!skill || unit->unit.is_silence || !ready)
            return;
    }
    if (engine::GameObject* go = skillButtons[slot].button) {
        // Finishes a pulse still running, so quick taps do not start the next one from a
        // half-grown scale.
        engine::DOComplete(go->transform());
        auto seq = engine::Tweens::NewSequence();
        seq->Append(engine::DOScale(go->transform(), 1.2f, 0.05f));
        seq->Append(engine::DOScale(go->transform(), 1.0f, 0.05f));
    }
    // The previous skill's targets have to be withdrawn before new ones are offered, or a tap
    // could still land on a unit only the old skill allowed.
    ClearTargetSelection();
    ShowOnlyHighlight(slot);
    // The units hold this callback until a target is tapped; the reference is tested in case the
    // panel has gone by then.
    const std::function<void()> chosen = [self = engine::Ref<BattleTurnCtr>(this), slot] {
        if (self)
            self->OnTargetChosen(slot);
    };
    // Skills are numbered from 1 there, so slot 0 is passed as 1. Only slot 0 can arrive without a
    // skill, and then every enemy becomes a target.
    if (skill)
        unit->SkillActiveForTurnCtr(slot + 1, chosen);
    else
        for (BattleUnitCtr* target : SkillInfoBG::GetTarget_AllEnemyUnit(unit))
            if (target)
                target->UnitSelectActiveForTurnBattle(unit, chosen, nullptr);
}

// The player has tapped a target: the wait ends and further presses are shut out.
void BattleTurnCtr::OnTargetChosen(int slot) {
    pendingSlot_ = -1;
    EndTurnWait();
    ClearTargetSelection();
    isButtonActive = false;
    ShowOnlyHighlight(-1);
    if (activeSkillMark_ && skillButtons[slot].button) {
        // Mark and buttons share the parent "Panel/Buttons", so the local position can be copied
        // as it is.
        activeSkillMark_->transform()->SetLocalPosition(
            skillButtons[slot].button->transform()->localPosition());
        activeSkillMark_->SetActive(true);
    }
}

// Ends the turn without using a skill. The selection is cleared while this unit is still the
// acting one, since ClearTargetSelection looks it up; MyTurnEnd comes last.
void BattleTurnCtr::OnMeditationClick() {
    if (!isButtonActive)
        return;
    isTurnWait = false;
    if (meditation_) {
        auto seq = engine::Tweens::NewSequence();
        seq->Append(engine::DOScale(meditation_->transform(), 1.2f, 0.05f));
        seq->Append(engine::DOScale(meditation_->transform(), 1.0f, 0.05f));
    }
    ShowOnlyHighlight(-1);
    ClearTargetSelection();
    isButtonActive = false;
    if (turnEndAction)
        turnEndAction();
    if (BattleUnitCtr* unit = GetCurrentTurnUnit())
        unit->MyTurnEnd();
}

// Hands a turn that is still waiting for the player to the unit's automatic logic. The open choice
// is cleared first, so that no target tap competes with it; a turn already decided is left alone.
void BattleTurnCtr::AutoButtonCheck() {
    if (!isTurnWait)
        return;
    for (const auto& u : turnUnitList())
        if (u)
            u->UnitSelectDeActiveForTurnBattle();
    ShowOnlyHighlight(-1);
    if (activeSkillMark_)
        activeSkillMark_->SetActive(false);
    isButtonActive = false;
    pendingSlot_ = -1;
    if (BattleUnitCtr* unit = GetCurrentTurnUnit())
        unit->TurnBattleAutoLogic();
}

// The tutorial counts active skills only, so its skill 1 is slot 1; slot 0 is the normal attack.
void BattleTurnCtr::Skill1ButtonClickForTutorial() {
    OnSkillButtonClick(1);
}
void BattleTurnCtr::Skill2ButtonClickForTutorial() {
    OnSkillButtonClick(2);
}

// Null for an index outside 0 to 2 as well as for a button that was not found.
engine::Transform* BattleTurnCtr::GetSkillButtonTrans(int index) const {
    if (index < 0 || index > 2 || !skillButtons[index].button)
        return nullptr;
    return skillButtons[index].button->transform();
}

engine::Transform* BattleTurnCtr::GetLineTrans() const {
    return turnLine ? turnLine->transform() : nullptr;
}

// Opens the tool tip, for passive skills too: they have no instance, so their record is searched
// by id among the unit's passives.
void BattleTurnCtr::OnSkillButtonLongPress(int slot) {
    if (!isButtonActive)
        return;
    BattleUnitCtr* unit = GetCurrentTurnUnit();
    if (!unit)
        return;
    ActiveSkillInfoBG* skill = slot == 0   ? unit->GetActiveSkillIns_1()
                               : slot == 1 ? unit->GetActiveSkillIns_2()
                                           : unit->GetActiveSkillIns_3();
    const r_skill* record = nullptr;
    const r_skill_level* level = nullptr;
    if (skill) {
        record = skill->GetRefSkillInfo();
        const auto& levels = skill->GetRefSkillLevelInfo();
        // Levels count from 1 and the list from 0: level 3 reads entry 2. Outside the list the
        // level stays null and the tool tip is still requested.
        int index = skill->GetSkillLevel() - 1;
        if (index >= 0 && index < static_cast<int>(levels.size()))
            level = levels[index].get();
    } else {
        int id = slot == 0 ? unit->Get1SkillId() : slot == 1 ? unit->Get2SkillId() : unit->Get3SkillID();
        if (id == 0)
            return;
        // Here the level is matched by its own number, not by its place in the list.
        for (const auto& entry : unit->GetPassiveSkillInfo()) {
            if (!entry.Skill || entry.Skill->skill_id != id)
                continue;
            record = entry.Skill;
            for (const auto& l : record->levels)
                if (l && l->skill_level == entry.SkillLevel)
                    level = l.get();
        }
        // A passive needs both its record and its level; otherwise no tool tip opens.
        if (!record || !level)
            return;
    }
    // The last value tells the tool tip whether this is the normal attack.
    BattleEventManager::Ins()->PostNotification(BattleEventType::SKILL_TOOL_TIP_OPEN, this,
                                                {record, level, slot == 0});
}

void BattleTurnCtr::RestoreSkillButtons() {
    if (meditation_ && !TutorialLocksMeditation()) {
        engine::kit::OnClick(
            meditation_, engine::kit::WhileAlive(
                             this, [](BattleTurnCtr* me, engine::GameObject*) { me->OnMeditationClick(); }));
    }
    // Undoes the grey of silence, which AllButtonEventSet gives to these two slots only. A
    // cool-down's grey goes as well, until SetSkillButton next sets the colour.
    for (int i : {1, 2})
        if (skillButtons[i].skillSprite)
            skillButtons[i].skillSprite->SetColor(engine::Color::white);
    if (activeSkillMark_)
        activeSkillMark_->SetActive(false);
}

// Passes the same selectable state to every unit in the turn list, the acting one included.
void BattleTurnCtr::UnitColorActivation(bool on) {
    for (const auto& u : turnUnitList())
        if (u)
            u->CheckSelectable(on, false);
}

// Panel and turn line change their sprites together, so both show the same side's turn.
void BattleTurnCtr::TurnPanelDeco(bool playerTurn) {
    if (panelSprite_)
        panelSprite_->SetSpriteName(playerTurn ? MY_TURN_PANEL : ENEMY_TURN_PANEL);
    if (turnLine)
        turnLine->TurnPanelColor(playerTurn);
}
