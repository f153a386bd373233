/*
 * Keeps one icon for each non-null unit on the turn line. Awake hides the icon template and finds
 * the root, start and end of the track; SetIcon discards the old icons and clones the template
 * once per unit. MoveIcon and MoveNextPostion only pass the call on to the icons SetIcon stored,
 * so the positions come from the icons themselves. Awake has to run first: without a template or a
 * root SetIcon leaves the line empty.
 */
#include "battle/presentation/BattleTurnLineCtr.h"

#include <algorithm>

#include "battle/presentation/TurnUnitIconCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"

void BattleTurnLineCtr::Awake() {
    lineWidget_ = GetComponent<engine::UISprite>();
    iconTemplate_ = engine::kit::Child(gameObject(), "TurnUnitIcon");
    if (iconTemplate_)
        iconTemplate_->SetActive(false);
    if (auto* root = engine::kit::Child(gameObject(), "IconRoot"))
        iconRoot_ = root->transform();
    if (auto* s = engine::kit::Child(gameObject(), "StartPos"))
        startPos_ = s->transform();
    if (auto* e = engine::kit::Child(gameObject(), "EndPos"))
        endPos_ = e->transform();
}

void BattleTurnLineCtr::SetIcon(const std::vector<BattleUnitCtr*>& units) {
    if (iconRoot_)
        for (engine::Transform* child : iconRoot_->children())
            engine::Object::Destroy(child->gameObject());
    // Their objects have just been handed to Destroy, so MoveIcon must not meet the old pointers
    // again.
    icons_.clear();
    std::vector<BattleUnitCtr*> order;
    for (BattleUnitCtr* u : units)
        if (u)
            order.push_back(u);
    // Speeds 90, 120, 90 come out as 120, then the two 90s as they were listed.
    std::stable_sort(order.begin(), order.end(),
                     [](BattleUnitCtr* a, BattleUnitCtr* b) { return a->unit.speed > b->unit.speed; });
    int enemyCounter = 1;
    for (BattleUnitCtr* u : order) {
        if (!iconTemplate_ || !iconRoot_)
            break;
        engine::GameObject* copy = engine::Instantiate(iconTemplate_, iconRoot_);
        copy->SetActive(true);
        copy->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
        auto* icon = copy->AddComponent<TurnUnitIconCtr>();
        icon->Init(u, startPos_, endPos_, enemyCounter);
        icons_.push_back(icon);
    }
}

void BattleTurnLineCtr::MoveIcon() {
    for (TurnUnitIconCtr* icon : icons_)
        if (icon)
            icon->SetIconPos();
}

void BattleTurnLineCtr::MoveNextPostion(BattleUnitCtr* unit) {
    if (!unit)
        return;
    for (TurnUnitIconCtr* icon : icons_)
        if (icon)
            icon->NextUnitPos(unit);
}

void BattleTurnLineCtr::OnOffTurnLine(bool on) {
    float target = on ? 1.0f : 0.0f;
    // The exact comparison holds at rest, where alpha is 0 or 1; in mid-fade a new fade starts.
    if (!lineWidget_ || lineWidget_->alpha() == target)
        return;
    engine::DOFade(lineWidget_, target, 0.3f)->SetDelay(0.3f);
}

void BattleTurnLineCtr::TurnPanelColor(bool playerTurn) {
    if (lineWidget_)
        lineWidget_->SetSpriteName(playerTurn ? "Myturn_panel" : "Enemyturn_panel");
}
