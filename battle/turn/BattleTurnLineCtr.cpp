/*
 * Finds the turn line's widgets once in Awake, then fades the line in or out and swaps its panel
 * sprite by whose turn it is. The later methods rest on lineWidget_ and do nothing when the object
 * has no UISprite.
 */
#include "battle/turn/BattleTurnLineCtr.h"

#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UISprite.h"

void BattleTurnLineCtr::Awake() {
    lineWidget_ = GetComponent<engine::UISprite>();
    iconTemplate_ = engine::FindChild(gameObject(), "TurnUnitIcon");
    if (iconTemplate_)
        iconTemplate_->SetActive(false);
    if (auto* root = engine::FindChild(gameObject(), "IconRoot"))
        iconRoot_ = root->transform();
    if (auto* s = engine::FindChild(gameObject(), "StartPos"))
        startPos_ = s->transform();
    if (auto* e = engine::FindChild(gameObject(), "EndPos"))
        endPos_ = e->transform();
}

void BattleTurnLineCtr::OnOffTurnLine(bool on) {
    float target = on ? 1.0f : 0.0f;
    if (!lineWidget_ || lineWidget_->alpha() == target)
        return;
    // The fade begins 0.3 s after the call and is done at 0.6 s.
    engine::DOFade(lineWidget_, target, 0.3f)->SetDelay(0.3f);
}

void BattleTurnLineCtr::TurnPanelColor(bool playerTurn) {
    if (lineWidget_)
        lineWidget_->SetSpriteName(playerTurn ? "Myturn_panel" : "Enemyturn_panel");
}
