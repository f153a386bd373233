// The player's choice of a skill's target: how candidates are marked (frame, attribute marks, dimming
// of the others), what a tap does and how the marks go.
#include <utility>

#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/DamageResult.h"
#include "battle/units/UnitViews.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

// Marks a unit as a possible skill target and carries out the choice when it is tapped.
// UnitSelectActiveForTurnBattle sets the marks and stores a tap handler; Tap runs it, which calls
// the caster's SkillActiveNowAct with this unit as target. The two deactivating methods take the
// marks away, but only one of them also removes the handler.
void BattleUnitCtr::ShowAttributeMarks(AttributeMatchup matchup) {
    if (attributeMarkRoot)
        attributeMarkRoot->SetActive(true);
    if (attributeNormalMark)
        attributeNormalMark->SetActive(matchup == AttributeMatchup::EQUAL);
    if (attributeStrongMark)
        attributeStrongMark->SetActive(matchup == AttributeMatchup::WIN);
    if (attributeWeakMark)
        attributeWeakMark->SetActive(matchup == AttributeMatchup::LOSE);
}

void BattleUnitCtr::HideAttributeMarks() {
    if (attributeMarkRoot)
        attributeMarkRoot->SetActive(false);
}

void BattleUnitCtr::UnitSelectActiveForTurnBattle(BattleUnitCtr* caster, Action onSelect,
                                                  ActiveSkillInfoBG* skill) {
    // The tap comes later, when either unit may be gone, so the handler holds both by Ref and
    // tests them.
    engine::Ref<BattleUnitCtr> self(this);
    engine::Ref<BattleUnitCtr> by(caster);
    TapHandler tap = [self, by, onSelect, skill] {
        if (!self)
            return;
        const BattleField* battle = self->Battle();
        // A tap that comes after the player has lost is ignored.
        if (battle && battle->State() == BattleStateType::STATE_PLAYER_LOSE)
            return;
        // onSelect runs before the skill starts, so whatever it clears or closes is done by the
        // time the caster acts.
        if (onSelect)
            onSelect();
        self->UnitSelectFeedback();
        if (by)
            by->SkillActiveNowAct(skill, self.get());
    };
    // Targets on the caster's own side get neither the select sprite nor attribute marks, as the
    // matchup is only worked out against the other side.
    if (caster && caster->unit.unit_side == unit.unit_side) {
        CheckSelectable(true, true);
        if (selectSpr)
            selectSpr->SetActive(false);
        unitview::SetAlpha(selectRoot, 1);
        HideAttributeMarks();
        SetTapHandler(std::move(tap));
        return;
    }
    CheckSelectable(true, false);
    if (caster == this) {
        unitview::SetAlpha(selectRoot, 0);
        return;
    }
    if (selectSpr)
        selectSpr->SetActive(unit.unit_side != UnitSide::BOSS);
    ShowAttributeMarks(AttriButeVsCheck(caster));
    unitview::SetAlpha(selectRoot, 1);
    // The copy must come before the next line, which moves the handler away and leaves tap empty.
    selectClickHandler = tap;
    SetTapHandler(std::move(tap));
}

void BattleUnitCtr::UnitSelectDeActiveForTurnBattle() {
    CheckSelectable(false, false);
    unitview::SetAlpha(selectRoot, 0);
    HideAttributeMarks();
    SetTapHandler(nullptr);
}

// The unit can still be tapped afterwards, because its handler stays;
// UnitSelectDeActiveForTurnBattle removes that too.
void BattleUnitCtr::UnitTargetSpriteDeactiveForTurnBattle() {
    unitview::SetAlpha(selectRoot, 0);
    HideAttributeMarks();
}

void BattleUnitCtr::OnSkillUseEnemySelectAfterForTutorial(engine::GameObject* /*tapped*/) {
    Tap();
}

void BattleUnitCtr::SetTapHandler(TapHandler handler) {
    tapHandler = std::move(handler);
    // Listening follows the handler: passing nullptr also stops the unit from listening for taps.
    unitview::ListenForTaps(*this, static_cast<bool>(tapHandler));
}

void BattleUnitCtr::Tap() {
    // A chosen target clears every unit's handler, this one's too, while it runs: run a copy.
    if (TapHandler handler = tapHandler)
        handler();
}
