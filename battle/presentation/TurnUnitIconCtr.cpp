/*
 * Moves one unit's icon along an arc as its turn points change. The points, less a push that keeps
 * close icons apart, become a parameter from 0 to 1, and the parameter becomes a place on the arc
 * between two transforms. Init has to come first, since it finds the widgets and records the base
 * depths that later moves build on. TurnPointChangeEffect then chooses the push from another
 * unit's icon and calls SetIconPos, so icons depend on each other's pushPoint.
 */
#include "battle/presentation/TurnUnitIconCtr.h"

#include <algorithm>
#include <cmath>

#include "app/scene/SceneManager.h"
#include "battle/presentation/BattleView.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

// Spherical interpolation of two vectors: the direction turns at an even rate, the length changes
// evenly.
engine::Vector3 Slerp(engine::Vector3 a, engine::Vector3 b, float t) {
    // A vector of nearly no length has no direction to turn, so the two are blended in a straight
    // line.
    const float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f)
        return a + (b - a) * t;
    const engine::Vector3 na = a / la, nb = b / lb;
    // Rounding can put the product just outside -1 to 1, where acos gives no number.
    const float dot = std::clamp(engine::Vector3::Dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // The part of nb at right angles to na; na and this part span the plane of the turn. Halfway
    // from (1, 0) to (0, 3) the direction is at 45 degrees and the length is 2. For parallel or
    // opposite vectors nothing is left of it, so the direction stays na and only the length
    // changes.
    engine::Vector3 rel = nb - na * dot;
    const float relLen = rel.magnitude();
    engine::Vector3 dir = relLen < 1e-6f ? na : na * std::cos(theta) + (rel / relLen) * std::sin(theta);
    return dir * (la + (lb - la) * t);
}

float TurnPointMax() {
    return BattleTurnCtr::TURN_POINT_MAX;
}

}  // namespace

float TurnUnitIconCtr::GetTurnPoint() const {
    return unit ? unit->GetUnitTurnPoint() : 0;
}

// The result stays within 0 to 1 for any points: below the push it is 0, and the top is capped.
// With a maximum of 100, for example, 60 points and a push of 5 give 0.55.
float TurnUnitIconCtr::TargetParameter() const {
    const float points = GetTurnPoint();
    if (points < static_cast<float>(pushPoint))
        return 0;
    return std::min((points - static_cast<float>(pushPoint)) / TurnPointMax(), 1.0f);
}

engine::Vector3 TurnUnitIconCtr::CurveAt(float p) const {
    if (!startPoint || !endPoint)
        return engine::Vector3::zero;
    // Both ends are measured from the curve's centre so that the turn sweeps around it, and the
    // centre is added back at the end. At p 0 this is the start point, at p 1 the end point.
    return Slerp(startPoint->localPosition() - kCurveCentre, endPoint->localPosition() - kCurveCentre, p) +
           kCurveCentre;
}

void TurnUnitIconCtr::FindWidgets() {
    frame = gameObject()->GetComponent<engine::UISprite>();
    if (engine::GameObject* p = engine::kit::Child(gameObject(), "Potrait_Unit")) {
        portraitObject = p;
        portrait = portraitObject->GetComponent<engine::UISprite>();
    }
    if (engine::GameObject* l = engine::kit::Child(gameObject(), "Point")) {
        pointLabel = l->GetComponent<engine::UILabel>();
        if (pointLabel)
            pointLabel->SetAlpha(0);
        engine::Debug::LogDebug(std::string("TurnUnitIconCtr: point label ") +
                                (pointLabel ? "hidden until the turn shows it" : "object has no label"));
    }
    if (engine::GameObject* n = engine::kit::Child(gameObject(), "Num")) {
        numberSprite = n->GetComponent<engine::UISprite>();
        numberLabel = engine::kit::Widget<engine::UILabel>(n, "Num");
    }
    // SetIconPos adds its offset to these and not to the current depths, so repeated calls do not
    // pile up.
    frameDepth = frame ? frame->depth() : 0;
    portraitDepth = portrait ? portrait->depth() : 0;
    pointDepth = pointLabel ? pointLabel->depth() : 0;
}

// The counter is shared through the reference: an NPC's icon shows its value and then raises it,
// so a counter at 1 gives "1" and leaves 2 for the next. Other units leave it alone. With a null
// owner only the widgets and the three pointers are set.
void TurnUnitIconCtr::Init(BattleUnitCtr* owner, engine::Transform* start, engine::Transform* end,
                           int& enemyCounter) {
    FindWidgets();
    unit = owner;
    startPoint = start;
    endPoint = end;
    if (!owner)
        return;
    owner->turnUnitIconCtr = this;
    if (SceneManager* scenes = SceneManager::Ins(); scenes && portrait && owner->r_unit) {
        const r_unit& row = *owner->r_unit;
        if (row.origin_id > 190000) {
            scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::CARD_Q, row.unit_id, 0, portrait, false);
        } else if (owner->unit.owned_unit && owner->unit.master_unit) {
            scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::CARD_Q,
                                        owner->unit.master_unit->origin_id, owner->unit.owned_unit->link,
                                        portrait, false);
        } else {
            scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::CARD_Q, row.origin_id, 0, portrait,
                                        false);
        }
    }
    if (frame)
        frame->SetSpriteName(owner->unit.unit_side == UnitSide::PLAYER ? "turn_panel1" : "turn_panel2");
    numbered = owner->unit.unit_side == UnitSide::NPC;
    if (numbered) {
        const std::string text = std::to_string(enemyCounter);
        if (numberLabel)
            numberLabel->SetText(text);
        // The unit's select mark gets the same number as its icon, even while its label is
        // inactive.
        if (owner->selectSpr && owner->selectSpr->transform()->childCount() > 0) {
            if (auto* l = owner->selectSpr->GetComponentInChildren<engine::UILabel>(true))
                l->SetText(text);
        }
        ++enemyCounter;
    } else if (numberSprite) {
        numberSprite->gameObject()->SetActive(false);
    }
    if (start)
        transform()->SetLocalPosition(start->localPosition());
    gameObject()->SetActive(true);
    shownPosition = 0;
}

// An icon without a living unit is switched off here; nothing in this method switches it on again.
void TurnUnitIconCtr::SetIconPos() {
    const float target = TargetParameter();
    if (!unit || unit->unit.is_dead) {
        gameObject()->SetActive(false);
        return;
    }
    if (move_)
        move_->Kill();
    // shownPosition changes when a move completes, not while it runs, so a move that follows a
    // killed one starts from the last completed place.
    const float from = shownPosition;
    engine::Ref<TurnUnitIconCtr> self(this);
    auto value = std::make_shared<float>(from);
    // The tween runs on the curve parameter and not on the position, which keeps the icon on the
    // arc instead of the straight line between two places. The value is shared by both callbacks
    // and lives as long as they do.
    auto t = engine::Tweens::To<float>([value] { return *value; },
                                       [self, value](const float& v) {
                                           *value = v;
                                           if (self)
                                               self->transform()->SetLocalPosition(self->CurveAt(v));
                                       },
                                       target, 0.5f);
    t->OnComplete(
        engine::kit::WhileAlive(this, [target](TurnUnitIconCtr* me) { me->shownPosition = target; }));
    move_ = t;
    // More points draw further in front: 42 points with a push of 5 raise every part by 37. The
    // number's sprite and label go one and two above the portrait so that it cannot cover them.
    const int d = GetTurnPointInt() - pushPoint;
    if (frame)
        frame->SetDepth(frameDepth + d);
    if (portrait)
        portrait->SetDepth(portraitDepth + d);
    if (pointLabel) {
        pointLabel->SetDepth(pointDepth + d);
        pointLabel->SetText(engine::FormatNumber(GetTurnPoint(), "N1"));
    }
    if (numbered) {
        if (numberSprite)
            numberSprite->SetDepth(portraitDepth + d + 1);
        if (numberLabel)
            numberLabel->SetDepth(portraitDepth + d + 2);
    }
}

void TurnUnitIconCtr::ResetToStart() {
    transform()->SetLocalScale(engine::Vector3::one * 0.9f);
    if (startPoint)
        transform()->SetLocalPosition(startPoint->localPosition());
    if (frame) {
        frame->SetAlpha(0);
        engine::DOFade(frame, 1.0f, 0.3f);
    }
    shownPosition = 0;
}

// The time is for one way, so a pulse takes twice as long. An earlier pulse is completed, not
// killed: its second loop ends at the scale it began with, while a kill halfway would make the
// enlarged scale the new base.
void TurnUnitIconCtr::ScalePulse(float to, float half, engine::Ease ease) {
    if (scale_)
        scale_->Complete();
    auto t = engine::DOScale(transform(), to, half);
    t->SetEase(ease);
    t->SetLoops(2, engine::LoopType::Yoyo);
    scale_ = t;
}

void TurnUnitIconCtr::TurnPointChangeEffect(bool reset) {
    if (reset)
        ResetToStart();
    ScalePulse(1.6f, 0.25f, engine::Ease::OutQuint);
    pushPoint = 0;
    BattleTurnCtr* panel = battle ? battle->TurnPanel() : nullptr;
    if (panel && unit) {
        BattleUnitCtr* ahead = nullptr;
        // The last match in list order wins, whatever its points, so the result depends on how
        // orderList is sorted.
        for (BattleUnitCtr* other : panel->orderList()) {
            if (other && other != unit && other->GetUnitTurnPoint() > unit->GetUnitTurnPoint())
                ahead = other;
        }
        // An icon close behind takes the other's push plus 5. If the one ahead is at 50 with no
        // push and this one is at 44, the gap of 6 gives a push of 5; a third one close behind
        // this gets 10. The other icon's push must already be up to date.
        if (ahead && ahead->turnUnitIconCtr &&
            ahead->turnUnitIconCtr->GetTurnPointPos() - GetTurnPointInt() <= 9)
            pushPoint = ahead->turnUnitIconCtr->pushPoint + 5;
    }
    // Comes after the push is chosen, since both the target and the depths use it.
    SetIconPos();
}

void TurnUnitIconCtr::CurrentTurnUnitEffect() {
    auto s = engine::DOScale(transform(), 1.2f, 0.3f);
    s->SetEase(engine::Ease::OutBack);
    engine::DOLocalMoveX(transform(), transform()->localPosition().x - 15, 0.2f);
    // Added to the current depth, so each call raises the icon further until SetIconPos sets the
    // depths from their base again.
    if (frame)
        frame->SetDepth(frame->depth() + 5);
    if (portrait)
        portrait->SetDepth(portrait->depth() + 5);
    if (numbered) {
        if (numberSprite)
            numberSprite->SetDepth(numberSprite->depth() + 5);
        if (numberLabel)
            numberLabel->SetDepth(numberLabel->depth() + 5);
    }
}

void TurnUnitIconCtr::HitUnitEffect() {
    // Completing the old shake puts the icon back at its resting x, which must happen before x is
    // read below.
    if (shake_)
        shake_->Complete();
    auto seq = engine::Tweens::NewSequence();
    const float x = transform()->localPosition().x;
    // Each swing is 0.7 times the one before, on the other side, and returns to x. The eight moves
    // take 0.2 s in all, whatever the time scale.
    for (float dx : {10.0f, -7.0f, 4.9f, -3.43f}) {
        seq->Append(engine::DOLocalMoveX(transform(), x + dx, 0.025f));
        seq->Append(engine::DOLocalMoveX(transform(), x, 0.025f));
    }
    seq->SetUpdate(true);
    shake_ = seq;
    if (portraitObject && portraitObject->activeSelf() && portrait) {
        // Turns red at once and fades back to white, keeping the portrait's own alpha.
        portrait->SetColor(engine::Color{1, 0, 0, portrait->color().a});
        auto c = engine::DOColor(portrait, engine::Color{1, 1, 1, portrait->color().a}, 0.3f);
        c->SetEase(engine::Ease::InQuad);
        c->SetUpdate(true);
    }
    ScalePulse(transform()->localScale().x + 0.2f, 0.05f, engine::Ease::Linear);
}

// Only an icon with no points left goes back to the start; one without a unit counts as having
// none.
void TurnUnitIconCtr::TurnOffEffect() {
    if (GetTurnPoint() > 0)
        return;
    ResetToStart();
}

// Can be called on every icon with the same unit; only that unit's icon jumps to the end point,
// without a tween.
void TurnUnitIconCtr::NextUnitPos(BattleUnitCtr* next) {
    if (next != unit || !endPoint)
        return;
    transform()->SetLocalPosition(endPoint->localPosition());
}
