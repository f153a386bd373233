/*
 * Runs one unit's panel in the battle HUD: a portrait and two skill slots with cool-time cover,
 * countdown, ready glow and selection mark. Awake finds the widgets and leaves the panel blank,
 * InitSkillSlotCtr binds a unit and its two skills, and SkillSlotAppear then fades and slides it
 * in. Cool-time updates reach a slot only while it has a skill and is active, and both conditions
 * are also needed for a click. The glow object's own active state doubles as the record that a
 * slot has already been announced as ready.
 */
#include "battle/presentation/SkillSlotCtr.h"

#include <algorithm>
#include <cmath>

#include "app/scene/SceneManager.h"
#include "battle/presentation/SkillToolTips.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

// Tint for a unit whose buttons are switched off; a dead unit gets a darker 0.3 instead.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void SkillSlotCtr::Awake() {
    sprite_ = GetComponent<engine::UISprite>();
    slotEffect_ = engine::kit::Child(gameObject(), "SlotEffect");
    portrait_ = engine::kit::Widget<engine::UISprite>(gameObject(), "Character");
    frame_ = engine::kit::Widget<engine::UISprite>(gameObject(), "CharacterBG");
    frameDeco_ = engine::kit::Child(gameObject(), "CharacterBG/Deco");
    frameDeco2_ = engine::kit::Child(gameObject(), "CharacterBG/Deco2");
    deco_ = engine::kit::Child(gameObject(), "Deco");
    for (int i = 0; i < 2; ++i) {
        Slot& s = slots_[static_cast<size_t>(i)];
        s.index = i;
        s.root = engine::kit::Child(gameObject(), i == 0 ? "Skill_1" : "Skill_2");
        s.icon = engine::kit::Widget<engine::UISprite>(s.root, "IconSprite");
        s.coolTime = engine::kit::Widget<engine::UISprite>(s.root, "CoolTime");
        s.coolTimeLabel = engine::kit::Widget<engine::UILabel>(s.root, "CoolTimeLabel");
        // Below "Highlight" the parts are found by position, not by name: child 0 is the ready
        // glow, whose own first child is the glow effect, and child 1 is the selection mark.
        // Reordering them in the template would swap their roles here.
        engine::GameObject* highlight = engine::kit::Child(s.root, "Highlight");
        s.readyGlow = engine::kit::ChildAt(highlight, 0);
        s.glowEffect = engine::kit::ChildAt(s.readyGlow, 0);
        s.selectMark = engine::kit::ChildAt(highlight, 1);
        if (s.icon)
            s.icon->gameObject()->SetActive(false);
        if (s.coolTime)
            s.coolTime->SetFillAmount(0);
        if (s.coolTimeLabel)
            s.coolTimeLabel->gameObject()->SetActive(false);
        engine::kit::Show(s.root, false);
    }
    // The bus skips the listener once the widget is gone.
    BattleEventManager::Ins()->AddListener(
        BattleEventType::UNIT_SKILL_SELECT,
        BattleEventManager::BattleEventListener::Bind(this, &SkillSlotCtr::OnEvent));
    // The panel stays transparent until SkillSlotAppear fades it in; InitSkillSlotCtr sets the
    // alpha to 0 again for the same reason.
    if (sprite_)
        sprite_->SetAlpha(0);
    if (portrait_)
        portrait_->gameObject()->SetActive(false);
    engine::kit::Show(deco_, false);
    if (frame_)
        frame_->SetSpriteName("none_bundle");
    engine::kit::Show(frameDeco_, false);
    engine::kit::Show(frameDeco2_, false);
}

void SkillSlotCtr::InitSkillSlotCtr(BattleUnitCtr* unit) {
    engine::kit::Show(frameDeco_, true);
    engine::kit::Show(frameDeco2_, true);
    for (Slot& s : slots_) {
        engine::kit::Show(s.root, true);
        s.unit = unit;
    }
    if (sprite_)
        sprite_->SetAlpha(0);
    if (portrait_) {
        portrait_->MakePixelPerfect();
        portrait_->gameObject()->SetActive(true);
    }
    // Without a unit or its row both slots are set up with skill id 0.
    const r_unit* row = unit ? unit->r_unit : nullptr;
    SetUpSlot(SLOT_1, row ? row->skill_1_id : 0, 1);
    SetUpSlot(SLOT_2, row ? row->skill_2_id : 0, 1);
    if (frame_)
        frame_->SetSpriteName("panel_bundle");
    engine::kit::Show(deco_, true);
}

// The index goes straight into slots_, so it must be 0 or 1. An id without a row leaves the slot
// empty: hasSkill is false, and later cool-time updates, clicks and tooltips pass it by.
void SkillSlotCtr::SetUpSlot(int index, int skillId, int level) {
    Slot& s = slots_[static_cast<size_t>(index)];
    const r_skill* skill = InitGameManager::Ins()->SkillRow(skillId);
    s.hasSkill = skill != nullptr;
    GlowOff(s);
    if (!skill) {
        s.skill = nullptr;
        s.level = nullptr;
        if (s.icon)
            s.icon->gameObject()->SetActive(false);
        if (s.coolTime)
            s.coolTime->SetFillAmount(0);
        return;
    }
    s.skill = skill;
    s.level = nullptr;
    // The level stays null when no entry matches both id and level. The pointer is borrowed from
    // the skill row, which keeps ownership, so the row must outlive the slot's use of it.
    for (const auto& l : skill->levels)
        if (l && l->skill_id == skillId && l->skill_level == level)
            s.level = l.get();
    if (s.icon)
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::SKILL_ICON, skillId, s.icon, true);
    if (s.coolTime) {
        s.coolTime->SetSpriteName(std::to_string(skillId));
        // A fill of 1 covers the icon completely and 0 uncovers it, so a new skill starts out as
        // not ready.
        s.coolTime->SetFillAmount(1);
    }
    if (s.root) {
        // The press component is reused if the root already has one, so setting up a slot again
        // does not stack a second handler on it.
        auto* press = s.root->GetComponent<SkillSlotPressAndClickCtr>();
        if (!press)
            press = s.root->AddComponent<SkillSlotPressAndClickCtr>();
        // The callbacks capture the index, not the skill, and read the slot when pressed, so they
        // see its current skill, level and active flag. WhileAlive ties them to this widget's
        // life.
        press->Init(s.root,
                    engine::kit::WhileAlive(this,
                                            [index](SkillSlotCtr* me, engine::GameObject*) {
                                                const Slot& slot = me->slots_[static_cast<size_t>(index)];
                                                if (slot.hasSkill && slot.active)
                                                    me->SkillButtonClick(index, slot.skill, slot.level);
                                            }),
                    engine::kit::WhileAlive(this, [index](SkillSlotCtr* me) {
                        // Only hasSkill is tested here, not active, so the tooltip also opens for
                        // a slot whose button is switched off.
                        const Slot& slot = me->slots_[static_cast<size_t>(index)];
                        if (!slot.hasSkill)
                            return;
                        engine::Vector3 at;
                        float height = 0;
                        // The tooltip gets two measures from different spaces: the local position
                        // of the icon's grandparent and the icon's world y. Without an icon the
                        // height stays 0.
                        if (slot.icon) {
                            engine::Transform* grand = slot.icon->transform()->parent()
                                                           ? slot.icon->transform()->parent()->parent()
                                                           : nullptr;
                            if (grand)
                                at = grand->localPosition();
                            height = slot.icon->transform()->position().y;
                        }
                        BattleEventManager::Ins()->PostNotification(BattleEventType::SKILL_TOOL_TIP_OPEN, me,
                                                                    {slot.skill, slot.level, at, height});
                    }));
    }
    if (s.icon)
        s.icon->gameObject()->SetActive(true);
    if (s.coolTime)
        s.coolTime->gameObject()->SetActive(true);
}

void SkillSlotCtr::UpdateSkillSlot_1_Cooltime(float done) {
    UpdateCoolTime(slots_[0], done);
}
void SkillSlotCtr::UpdateSkillSlot_2_Cooltime(float done) {
    UpdateCoolTime(slots_[1], done);
}
void SkillSlotCtr::UpdateSkillSlot_1_Cooltime(float elapsed, float total) {
    UpdateCoolTime(slots_[0], elapsed, total);
}
void SkillSlotCtr::UpdateSkillSlot_2_Cooltime(float elapsed, float total) {
    UpdateCoolTime(slots_[1], elapsed, total);
}

// Takes a finished fraction and moves only the cover: done 0.25 leaves a fill of 0.75. The
// countdown and the ready glow belong to the overload with elapsed and total.
void SkillSlotCtr::UpdateCoolTime(Slot& s, float done) {
    if (!s.hasSkill || !s.active)
        return;
    if (s.coolTime)
        s.coolTime->SetFillAmount(1 - done);
}

// With a total of 8 and 6 elapsed, done is 0.75, the cover falls to 0.25 and the label counts 2
// seconds left. At 8 elapsed the label is hidden, the cover is gone and the glow comes on.
void SkillSlotCtr::UpdateCoolTime(Slot& s, float elapsed, float total) {
    if (!s.hasSkill || !s.active)
        return;
    // A cool time of nothing is ready at once (no division by zero).
    const float done = total > 0 ? elapsed / total : 1.0f;
    if (done >= 1) {
        if (s.coolTimeLabel)
            s.coolTimeLabel->gameObject()->SetActive(false);
        if (s.coolTime)
            s.coolTime->SetFillAmount(0);
        // This runs on every update after the cool time has ended, so the inactive glow is what
        // limits the count and the effect to once per readiness. GlowOff arms it again; a done
        // value falling below 1 does not.
        if (s.readyGlow && !s.readyGlow->activeSelf()) {
            engine::kit::Show(s.readyGlow, true);
            engine::kit::Show(s.glowEffect, true);
            ++readyCount_;
            SkillReadyEffect();
        }
    } else if (s.coolTimeLabel) {
        s.coolTimeLabel->gameObject()->SetActive(true);
    }
    if (s.coolTimeLabel)
        s.coolTimeLabel->SetText(engine::FormatNumber(std::max(0.0f, total - elapsed), "N0"));
    if (s.coolTime)
        s.coolTime->SetFillAmount(1 - done);
}

void SkillSlotCtr::GlowOff(Slot& s) {
    engine::kit::Show(s.readyGlow, false);
    engine::kit::Show(s.glowEffect, false);
}

// Switching on only sets the flag, and the next cool-time update draws the true state. Switching
// off covers the icon fully and clears label, glow and mark at once, because updates are ignored
// from then on.
void SkillSlotCtr::SetSlotActive(Slot& s, bool active) {
    s.active = active;
    if (active)
        return;
    if (s.coolTime)
        s.coolTime->SetFillAmount(1);
    if (s.coolTimeLabel)
        s.coolTimeLabel->gameObject()->SetActive(false);
    GlowOff(s);
    engine::kit::Show(s.selectMark, false);
}

// Slots are matched by skill id, and the search stops at the first match; a skill in neither slot
// changes nothing.
void SkillSlotCtr::SkillButtonActive(const r_skill& skill, bool active) {
    for (Slot& s : slots_)
        if (s.skill && s.skill->skill_id == skill.skill_id) {
            SetSlotActive(s, active);
            return;
        }
}

void SkillSlotCtr::ButtonSetActiveState(bool active) {
    for (Slot& s : slots_)
        SetSlotActive(s, active);
    if (portrait_)
        portrait_->SetColor(active ? engine::Color::white : kGrey);
}

void SkillSlotCtr::ButtonDeactiveForUnitDead() {
    for (Slot& s : slots_)
        SetSlotActive(s, false);
    // The low-health blink loops without end and would paint over the dark tint, so it is stopped
    // before the colour is set.
    if (portraitColorTween_)
        portraitColorTween_->Kill(false);
    if (portrait_) {
        portrait_->SetColor(engine::Color{0.3f, 0.3f, 0.3f, 1});
        // The move is relative: the portrait sinks 92 units from wherever it stands, over one
        // second that ignores the battle's time scale.
        engine::DOLocalMove(portrait_->transform(), engine::Vector3{0, -92, 0}, 1.0f)
            ->SetRelative()
            .SetUpdate(true);
    }
    engine::kit::Show(slotEffect_, false);
}

// A slot number outside 0 and 1 only skips the glow; the portrait still jumps and the effect still
// plays.
void SkillSlotCtr::SkillEffectPlay(int slot) {
    if (slot >= 0 && slot < 2)
        GlowOff(slots_[static_cast<size_t>(slot)]);
    if (portrait_) {
        // One jump of height 30 to (0, -110, 0) over 0.6 s of real time.
        engine::Transform* t = portrait_->transform();
        const engine::Vector3 from = t->localPosition(), to{0, -110, 0};
        engine::DOValue<float>(
            portrait_, [] { return 0.0f; },
            [t, from, to](const float& k) {
                engine::Vector3 p = engine::Vector3::LerpUnclamped(from, to, k);
                // The arc 4k(1 - k) is 0 at both ends and 1 halfway, so the height adds 0, 30 and
                // 0 at k = 0, 0.5 and 1. A portrait that starts at y -110 peaks at -80 and lands
                // on -110 again.
                p.y += 30 * 4 * k * (1 - k);
                t->SetLocalPosition(p);
            },
            1.0f, 0.6f)
            ->SetUpdate(true);
    }
    // Hiding the effect first makes the last line a real switch-on even if it was still showing.
    // Child 1 is shown for a skill's use and hidden in SkillReadyEffect, which is how the two
    // looks differ.
    engine::kit::Show(slotEffect_, false);
    engine::kit::Show(engine::kit::ChildAt(slotEffect_, 1), true);
    engine::kit::Show(slotEffect_, true);
}

void SkillSlotCtr::SkillReadyEffect() {
    engine::kit::Show(slotEffect_, false);
    engine::kit::Show(engine::kit::ChildAt(slotEffect_, 1), false);
    engine::kit::Show(slotEffect_, true);
}

void SkillSlotCtr::SkillSlotAppear(float delay) {
    if (!sprite_)
        return;
    sprite_->SetAlpha(0);
    engine::DOFade(sprite_, 1.0f, 1.0f)->SetDelay(delay);
    engine::Transform* t = sprite_->transform();
    // The resting place is read before the shift, since the slide must end there: a panel at x 200
    // jumps to 350 and glides back to 200. The panel therefore has to stand at its proper place
    // when this is called.
    const engine::Vector3 at = t->localPosition();
    t->SetLocalPosition(at + engine::Vector3{150, 0, 0});
    engine::DOLocalMove(t, at, 0.8f)->SetEase(engine::Ease::OutCubic).SetDelay(delay);
}

// Clears only the glows, marks and effect; the icons, covers and portrait stay as they are.
void SkillSlotCtr::SkillSlotHide() {
    for (Slot& s : slots_) {
        GlowOff(s);
        engine::kit::Show(s.selectMark, false);
    }
    engine::kit::Show(slotEffect_, false);
}

void SkillSlotCtr::HealthLow() {
    if (!portrait_)
        return;
    // The old blink is stopped first so that repeated calls do not leave several tweens on one
    // colour. White is set because the blink starts from the present colour: half a second to red,
    // half a second back, until RecoveryHealth or the unit's death stops it.
    if (portraitColorTween_)
        portraitColorTween_->Kill(false);
    portrait_->SetColor(engine::Color::white);
    portraitColorTween_ = engine::DOColor(portrait_, engine::Color::red, 0.5f);
    portraitColorTween_->SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear).SetUpdate(true);
}

void SkillSlotCtr::RecoveryHealth() {
    // Killing the blink leaves the portrait at whatever shade it had reached, so white is set
    // afterwards.
    if (portraitColorTween_)
        portraitColorTween_->Kill(false);
    if (portrait_)
        portrait_->SetColor(engine::Color::white);
}

void SkillSlotCtr::SkillButtonClick(int, const r_skill*, const r_skill_level*) {}

void SkillSlotCtr::OnEvent(BattleEventType type, engine::Component*, const BattleEventArgs& args) {
    if (type != BattleEventType::UNIT_SKILL_SELECT || args.size() < 4)
        return;
    // The event names the chosen slot by its world position, the fourth argument, so the sender
    // must pass the position of the slot's root. Choosing the same slot again takes its mark off,
    // and a slot at another position loses its mark.
    const engine::Vector3 at = BattleEventArg<engine::Vector3>(args, 3);
    for (Slot& s : slots_) {
        if (!s.selectMark || !s.root)
            continue;
        if (at == s.root->transform()->position())
            engine::kit::Show(s.selectMark, !s.selectMark->activeSelf());
        else
            engine::kit::Show(s.selectMark, false);
    }
}
