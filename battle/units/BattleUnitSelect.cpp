// The player's choice of a skill's target: how candidates are marked (frame, attribute marks, dimming
// of the others), what a tap does and how the marks go.
#include "battle/BattleRandom.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/DamageResult.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIRect.h"

namespace {

void SetWidgetAlpha(engine::GameObject* go, float alpha) {
    if (!go) return;
    if (auto* w = go->GetComponent<engine::UIRect>()) w->SetAlpha(alpha);
}

}  // namespace

void BattleUnitCtr::ShowAttributeMarks(AttributeMatchup matchup) {
    if (attributeMarkRoot) attributeMarkRoot->SetActive(true);
    if (attributeNormalMark) attributeNormalMark->SetActive(matchup == AttributeMatchup::EQUAL);
    if (attributeStrongMark) attributeStrongMark->SetActive(matchup == AttributeMatchup::WIN);
    if (attributeWeakMark) attributeWeakMark->SetActive(matchup == AttributeMatchup::LOSE);
}

void BattleUnitCtr::HideAttributeMarks() {
    if (attributeMarkRoot) attributeMarkRoot->SetActive(false);
}

void BattleUnitCtr::UnitSelectActiveForTurnBattle(BattleUnitCtr* caster, Action onSelect, ActiveSkillInfoBG* skill) {
    engine::Ref<BattleUnitCtr> self(this);
    engine::Ref<BattleUnitCtr> by(caster);
    TapHandler tap = [self, by, onSelect, skill] {
        if (!self) return;
        BattleSceneManager* scene = BattleSceneManager::Existing();
        if (scene && scene->GetBattleStateType() == BattleStateType::STATE_PLAYER_LOSE) return;
        if (onSelect) onSelect();
        self->UnitSelectFeedback();
        if (by) by->SkillActiveNowAct(skill, self.get());
    };
    if (caster && caster->unit.unit_side == unit.unit_side) {
        CheckSelectable(true, true);
        if (selectSpr) selectSpr->SetActive(false);
        SetWidgetAlpha(selectRoot, 1);
        HideAttributeMarks();
        tapHandler = tap;
        return;
    }
    CheckSelectable(true, false);
    if (caster == this) {
        SetWidgetAlpha(selectRoot, 0);
        return;
    }
    if (selectSpr) selectSpr->SetActive(unit.unit_side != UnitSide::BOSS);
    ShowAttributeMarks(AttriButeVsCheck(caster));
    SetWidgetAlpha(selectRoot, 1);
    selectClickHandler = tap;
    tapHandler = tap;
}

void BattleUnitCtr::UnitSelectDeActiveForTurnBattle() {
    CheckSelectable(false, false);
    SetWidgetAlpha(selectRoot, 0);
    HideAttributeMarks();
    tapHandler = nullptr;
}

void BattleUnitCtr::UnitTargetSpriteDeactiveForTurnBattle() {
    SetWidgetAlpha(selectRoot, 0);
    HideAttributeMarks();
}

void BattleUnitCtr::UnitSelectFeedback() {
    SetWidgetAlpha(selectRoot, 1);
    if (!targetSprite || !selectRoot) return;
    auto* root = selectRoot->GetComponent<engine::UIRect>();
    auto seq = engine::Tweens::NewSequence();
    auto pulse = engine::DOScale(targetSprite->transform(), 1.5f, 0.15f);
    pulse->SetLoops(2, engine::LoopType::Yoyo);
    seq->Append(pulse);
    if (root) seq->Append(engine::DOFade(root, 0.0f, 0.2f));
}

void BattleUnitCtr::OnSkillUseEnemySelectAfterForTutorial(engine::GameObject* /*tapped*/) {
    if (tapHandler) tapHandler();
}

void BattleUnitCtr::Tap() {
    if (tapHandler) tapHandler();
}

void BattleUnitCtr::CheckSelectable(bool selectable, bool showDead) {
    if (!skAni) return;
    if (unit.is_dead) {
        skAni->SetAlpha(selectable && showDead ? 0.5f : 0.0f);
        return;
    }
    if (colorTween) colorTween->Kill();
    engine::Color to = selectable ? baseColor
                                  : engine::Color{baseColor.r * 0.5f, baseColor.g * 0.5f, baseColor.b * 0.5f, baseColor.a};
    // Unshown, the tint is where the tween would end.
    if (const BattleContext* context = Context(); context && !context->shown) {
        colorTween = nullptr;
        skAni->SetColor(to);
        return;
    }
    colorTween = engine::DOColor(skAni, to, 0.3f);
}
