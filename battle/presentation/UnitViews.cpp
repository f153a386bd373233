// A unit's views: its widgets, fades, tints and marks, and the effect and camera services its staging
// asks for. They show what the rules decided (battle/units/UnitViews.h says when); none of them decides
// an outcome.
#include "battle/units/UnitViews.h"

#include <string>

#include "battle/BattleField.h"
#include "battle/presentation/BattleView.h"
#include "battle/presentation/BossSkillInfoCtr.h"
#include "battle/presentation/BuffIconArrayCtr.h"
#include "battle/presentation/TurnUnitIconCtr.h"
#include "battle/presentation/UnitPresentation.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"

namespace {

// A unit without a battle counts as STATE_INIT, so HideCharacterUI does not bring its widgets
// back.
BattleStateType StateNow(const BattleUnitCtr& unit) {
    const BattleField* battle = unit.Battle();
    return battle ? battle->State() : BattleStateType::STATE_INIT;
}

engine::UIPanel* PanelOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::UIPanel>() : nullptr;
}

void SetPanelAlpha(engine::GameObject* go, float alpha) {
    if (auto* p = PanelOf(go))
        p->SetAlpha(alpha);
}

// Gives null when the object or its panel is missing, so a caller that waits on the fade has to
// check first, as HideCharacter does with its bar.
engine::TweenPtr FadePanel(engine::GameObject* go, float to, float duration) {
    auto* p = PanelOf(go);
    if (!p)
        return nullptr;
    auto t = engine::DOFade(p, to, duration);
    t->SetUpdate(true);
    return t;
}

// No context at all counts as shown. Only a context whose shown flag is false takes the paths that
// land at once.
bool Unshown(const BattleContext* context) {
    return context && !context->shown;
}

// A tween of `duration` that moves nothing, tied to `target` as a tween of the target is: unshown, a
// step waits on it where the shown battle waits on the target's own tween.
template <class T>
engine::TweenPtr IdleFor(T* target, float duration) {
    auto t = engine::Tweens::Idle(duration);
    t->SetTarget(target).SetLink(target->gameObject());
    return t;
}

// The bar's fade a step waits on, shown or not: unshown, the bar lands at once.
engine::TweenPtr FadeBar(const BattleContext* context, engine::GameObject* go, float to, float duration) {
    if (!Unshown(context))
        return FadePanel(go, to, duration);
    auto* p = PanelOf(go);
    if (!p)
        return nullptr;
    // The alpha lands now, yet the tween handed back still runs the full duration. HideCharacter
    // and AppearCharacter therefore wait 0.3 seconds whether the battle is shown or not, and the
    // steps after them keep their timing.
    p->SetAlpha(to);
    auto t = IdleFor(p, duration);
    t->SetUpdate(true);
    return t;
}

// A fade no step waits on: unshown, it lands at once.
void FadeShown(const BattleContext* context, engine::GameObject* go, float to, float duration) {
    if (Unshown(context)) {
        SetPanelAlpha(go, to);
        return;
    }
    FadePanel(go, to, duration);
}

void FadeShown(const BattleContext* context, engine::SkeletonAnimation* skeleton, float to, float duration) {
    if (Unshown(context)) {
        skeleton->SetAlpha(to);
        return;
    }
    auto t = engine::DOFade(skeleton, to, duration);
    t->SetUpdate(true);
}

// Red sits in the top byte and alpha in the lowest. 0xFF800040 gives red 255/255 = 1, green
// 128/255 = about 0.5, blue 0 and alpha 64/255 = about 0.25.
engine::Color FromRgba(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
}

// Turns a tween into something a step can wait on. A null tween counts as done at once, so a
// missing figure never holds a step up.
unitview::Done DoneOf(engine::TweenPtr tween) {
    if (!tween)
        return {[] { return true; }};
    // The bell's address is taken before the tween moves into the lambda, since `tween` must not
    // be read after that. The lambda's own pointer then keeps the tween, and with it the bell,
    // alive as long as the check is kept.
    engine::Bell* bell = &tween->doneBell();
    return {[t = std::move(tween)] { return t->IsDone(); }, bell};
}

}  // namespace

namespace unitview {

void EffectLayer(engine::GameObject* effect, const engine::SkeletonAnimation* figure, int offset) {
    unitfx::EffectLayer(effect, figure, offset);
}

void ReverseEffect(engine::GameObject* effect, bool flipParticles, bool mirrorPivot) {
    unitfx::ReverseEffect(effect, flipParticles, mirrorPivot);
}

void FollowBone(engine::GameObject* effect, engine::SkeletonAnimation* figure, const char* bone) {
    unitfx::FollowBone(effect, figure, bone);
}

void ZoomInPos(engine::Vector3 worldPoint, float duration, float size, bool raise, bool narrow,
               bool independent) {
    unitfx::ZoomInPos(worldPoint, duration, size, raise, narrow, independent);
}

void SetAlpha(engine::GameObject* go, float alpha) {
    engine::kit::SetAlpha(go, alpha);
}

// Looks the widget up once and remembers it in `kept`. The search runs again when another object
// is passed or the remembered widget is gone. An object that has no widget is searched on each
// call, because an empty result is not remembered as an answer.
void SetKeptAlpha(engine::GameObject* go, float alpha, KeptWidget& kept) {
    // A widget stays the object's first until it is freed (components are only ever added after it).
    if (kept.on != go || !kept.rect) {
        kept.on = go;
        kept.rect = go ? go->GetComponent<engine::UIRect>() : nullptr;
    }
    if (engine::UIRect* w = kept.rect.get())
        w->SetAlpha(alpha);
}

// Uses the same remembered widget as SetKeptAlpha, so both can share one `kept` for an object.
void FadeKeptAlpha(BattleUnitCtr& unit, engine::GameObject* go, float alpha, float seconds,
                   KeptWidget& kept) {
    if (kept.on != go || !kept.rect) {
        kept.on = go;
        kept.rect = go ? go->GetComponent<engine::UIRect>() : nullptr;
    }
    engine::UIRect* w = kept.rect.get();
    if (!w)
        return;
    // Unshown, no fade of it ever runs.
    if (Unshown(unit.Context())) {
        w->SetAlpha(alpha);
        return;
    }
    // An older fade is stopped before either path below. Left running, it would go on writing its
    // own alpha over the new one, even over a value set directly for zero seconds.
    engine::Tweens::Kill(w);
    if (seconds <= 0) {
        w->SetAlpha(alpha);
        return;
    }
    engine::DOFade(w, alpha, seconds);
}

void SetPanelOrder(engine::GameObject* go, int order, const char* layer) {
    auto* panel = PanelOf(go);
    if (!panel)
        return;
    // A null or empty layer name keeps the panel's present layer; the order is set either way.
    if (layer && *layer)
        panel->sortingLayerName = layer;
    panel->sortingOrder = order;
}

bool SetBarValue(engine::GameObject* go, float value, float* shown) {
    auto* bar = go ? go->GetComponent<engine::UIProgressBar>() : nullptr;
    if (!bar)
        return false;
    bar->SetValue(value);
    // The caller gets the value the bar reports after the change, which need not be the one passed
    // in. Without a bar the result is false and `shown` stays untouched.
    if (shown)
        *shown = bar->value();
    return true;
}

void ShowIconRow(BattleUnitCtr& unit, bool shown) {
    if (!unit.buffIconArray)
        return;
    if (shown) {
        unit.buffIconArray->ShowArray();
    } else {
        unit.buffIconArray->HideArray();
    }
}

void PlaceTurnIcon(BattleUnitCtr& unit) {
    if (unit.turnUnitIconCtr)
        unit.turnUnitIconCtr->SetIconPos();
}

// A boss gives up its own icon row for the one of the presented battle. Its own row is switched
// off first, because the pointer to it is then replaced. If the battle offers no row, the pointer
// stays on the unit's own, and Setting still runs on that. Code that uses buffIconArray must not
// assume the row belongs to the unit's object.
void SetUpIconRow(BattleUnitCtr& unit) {
    if (unit.unit.unit_side == UnitSide::BOSS) {
        if (unit.buffIconArray)
            unit.buffIconArray->gameObject()->SetActive(false);
        const BattleView* battle = PresentedBattle();
        if (BuffIconArrayCtr* row = battle ? battle->BossBuffRow() : nullptr)
            unit.buffIconArray = row;
    }
    if (unit.buffIconArray)
        unit.buffIconArray->Setting(unit.unit.unit_side == UnitSide::BOSS);
}

void ListenForTaps(BattleUnitCtr& unit, bool listening) {
    engine::UIEventListener* touch = engine::UIEventListener::Get(unit.gameObject());
    if (!listening) {
        touch->onClick = nullptr;
        return;
    }
    // The handler holds a reference that it tests at the tap, not a bare pointer, because the
    // listener may still call it when the unit is gone. Assigning replaces the handler set before,
    // so listening twice does not tap twice.
    touch->onClick = [self = engine::Ref<BattleUnitCtr>(&unit)](engine::GameObject* figure) {
        // A collider switched off (a tutorial's marker waits for the tap instead) takes no touch.
        if (self && engine::UICamera::HasEnabledCollider(figure))
            self->Tap();
    };
}

void StopTint(BattleUnitCtr& unit, bool complete) {
    if (unit.colorTween)
        unit.colorTween->Kill(complete);
}

// The result is done when the fade ends, and `then` runs on the fade's completion. Unshown, the
// alpha lands at once but `then` still waits for the idle tween of the same length. With no figure
// the result is done immediately and `then` is not called.
Done FadeFigure(BattleUnitCtr& unit, float to, float duration, std::function<void()> then) {
    if (!unit.skAni)
        return DoneOf(nullptr);
    engine::TweenPtr fade;
    if (Unshown(unit.Context())) {
        unit.skAni->SetAlpha(to);
        fade = IdleFor(unit.skAni, duration);
    } else {
        fade = engine::DOFade(unit.skAni, to, duration);
    }
    if (then)
        fade->OnComplete(std::move(then));
    return DoneOf(std::move(fade));
}

Done DarkenFigure(BattleUnitCtr& unit, float duration) {
    if (!unit.skAni)
        return DoneOf(nullptr);
    // The figure's present alpha is kept, so a half faded figure turns black without becoming more
    // visible.
    const engine::Color black{0, 0, 0, unit.skAni->color().a};
    if (Unshown(unit.Context())) {
        unit.skAni->SetColor(black);
        return DoneOf(IdleFor(unit.skAni, duration));
    }
    auto dark = engine::DOColor(unit.skAni, black, duration);
    dark->SetEase(engine::Ease::InCubic);
    return DoneOf(std::move(dark));
}

// There is no unshown shortcut here: the move runs over its full duration in both cases, so the
// unit's position passes through the same path.
Done MoveTo(BattleUnitCtr& unit, engine::Vector3 localPosition, float duration) {
    auto move = engine::DOLocalMove(unit.transform(), localPosition, duration);
    move->SetEase(engine::Ease::OutSine);
    return DoneOf(std::move(move));
}

}  // namespace unitview

// ---- the unit's own widgets and motion -----------------------------------------------------------

engine::Routine BattleUnitCtr::HideCharacter(bool onlyWidgets) {
    // A fallen unit is left alone here and in AppearCharacter, so neither brings back or fades
    // what its death has set.
    if (unit.hp <= 0)
        co_return;
    // A running tint writes the figure's whole colour, alpha included. It is ended before the fade
    // below, as the two would otherwise compete for the alpha.
    if (colorTween)
        colorTween->Kill(true);
    BuffEffectOnOff(false);
    if (buffIconArray)
        buffIconArray->HideArray();
    if (!onlyWidgets) {
        if (attackEffect)
            attackEffect->SetActive(false);
        if (skAni)
            FadeShown(Context(), skAni, 0.0f, 0.3f);
    }
    // Only the bar's fade is waited on. The fades of the figure and the target panel have the same
    // 0.3 seconds, so they end with it. Without a bar the routine finishes at once.
    engine::TweenPtr bar = FadeBar(Context(), hpBarPanel, 0, 0.3f);
    FadeShown(Context(), targetUiPanel, 0, 0.3f);
    if (bar) {
        // The check holds a bare pointer, which is sound because `bar` lives in the routine's
        // frame until the wait is over.
        engine::WaitUntilRung faded(bar->doneBell(), [t = bar.get()] { return t->IsDone(); });
        co_await faded;
    }
}

engine::Routine BattleUnitCtr::AppearCharacter(bool onlyWidgets) {
    if (unit.hp <= 0)
        co_return;
    if (!onlyWidgets && skAni)
        FadeShown(Context(), skAni, 1.0f, 0.3f);
    // The fade is kept in the member for others to see and in a local for the wait. If another
    // call replaces appearTween meanwhile, the local still keeps the tween waited on here alive.
    appearTween = FadeBar(Context(), hpBarPanel, 1, 0.3f);
    FadeShown(Context(), targetUiPanel, 1, 0.3f);
    engine::TweenPtr fadeIn = appearTween;
    if (fadeIn) {
        engine::WaitUntilRung shown(fadeIn->doneBell(), [t = fadeIn.get()] { return t->IsDone(); });
        co_await shown;
    }
    // The attack effect, the icon row and the buff effects return only after the fade, so they do
    // not appear on a figure that is still half transparent.
    if (!onlyWidgets && attackEffect)
        attackEffect->SetActive(true);
    if (buffIconArray)
        buffIconArray->ShowArray();
    BuffEffectOnOff(true);
}

// Despite its name, `show` true brings the widgets back and false hides them. Hiding works in any
// battle state, showing only in STATE_IN_BATTLE. No fade is used, so the change is immediate.
void BattleUnitCtr::HideCharacterUI(bool show) {
    if (unit.hp <= 0)
        return;
    if (!show) {
        SetPanelAlpha(hpBarPanel, 0);
        SetPanelAlpha(targetUiPanel, 0);
        if (buffIconArray)
            buffIconArray->HideArray();
        return;
    }
    if (StateNow(*this) != BattleStateType::STATE_IN_BATTLE)
        return;
    SetPanelAlpha(hpBarPanel, 1);
    SetPanelAlpha(targetUiPanel, 1);
    if (buffIconArray)
        buffIconArray->ShowArray();
}

// The figure jumps to the given colour and returns to baseColor within half a second. Unshown,
// nothing is done, as the tint would end at baseColor anyway.
void BattleUnitCtr::HitColorEffect(std::uint32_t rgba) {
    if (unit.is_dead || !skAni)
        return;
    if (Unshown(Context()))
        return;
    // The earlier tint is completed before the new colour is set. The other way round, its end
    // colour would overwrite the flash.
    if (colorTween)
        colorTween->Kill(true);
    const engine::Color from = FromRgba(rgba);
    skAni->SetColor(from);
    auto t = engine::DOColor(skAni, baseColor, 0.5f);
    t->SetEase(engine::Ease::InQuad);
    t->SetUpdate(true);
    colorTween = t;
}

void BattleUnitCtr::UnitSelectFeedback() {
    engine::kit::SetAlpha(selectRoot, 1);
    if (!targetSprite || !selectRoot)
        return;
    auto* root = selectRoot->GetComponent<engine::UIRect>();
    auto seq = engine::Tweens::NewSequence();
    // One loop grows the mark to 1.5 and the second brings it back, 0.15 seconds each. With the
    // 0.2 second fade appended, the whole feedback takes 0.5 seconds.
    auto pulse = engine::DOScale(targetSprite->transform(), 1.5f, 0.15f);
    pulse->SetLoops(2, engine::LoopType::Yoyo);
    seq->Append(pulse);
    if (root)
        seq->Append(engine::DOFade(root, 0.0f, 0.2f));
}

// A dead figure is shown only when it is both selectable and wanted among the dead, at half alpha;
// otherwise it is invisible. Its tint is not touched.
void BattleUnitCtr::CheckSelectable(bool selectable, bool showDead) {
    if (!skAni)
        return;
    if (unit.is_dead) {
        skAni->SetAlpha(selectable && showDead ? 0.5f : 0.0f);
        return;
    }
    if (colorTween)
        colorTween->Kill();
    // An unselectable figure gets half the brightness at the same alpha: a base of 0.8 in red
    // becomes 0.4. Working from baseColor and not from the present colour keeps repeated calls
    // from darkening it further.
    engine::Color to =
        selectable ? baseColor
                   : engine::Color{baseColor.r * 0.5f, baseColor.g * 0.5f, baseColor.b * 0.5f, baseColor.a};
    // Unshown, the tint is where the tween would end.
    if (Unshown(Context())) {
        colorTween = nullptr;
        skAni->SetColor(to);
        return;
    }
    colorTween = engine::DOColor(skAni, to, 0.3f);
}

void BattleUnitCtr::ShowAttribute() {
    if (!elementSprite)
        return;
    // The player's own unit record wins, then the master record, then the battle unit's value. A
    // code of 3 gives the sprite name "3_L".
    int code = static_cast<int>(unit.attribute);
    if (unit.owned_unit)
        code = static_cast<int>(unit.owned_unit->attribute);
    else if (r_unit)
        code = static_cast<int>(r_unit->attribute);
    if (auto* sprite = elementSprite->GetComponent<engine::UISprite>())
        sprite->SetSpriteName(std::to_string(code) + "_L");
    elementSprite->SetActive(true);
}

void BattleUnitCtr::ShowBossSkillIcons() {
    const BattleView* battle = PresentedBattle();
    if (!battle || !r_unit)
        return;
    // The icons are shared by the battle, so all three are hidden first. A slot whose skill id is
    // 0 then stays hidden and does not show an earlier unit's skill.
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* icon = battle->BossSkillIcon(i))
            icon->SetActive(false);
    const int ids[] = {r_unit->skill_1_id, r_unit->skill_2_id, r_unit->skill_3_id};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* icon = battle->BossSkillIcon(i);
        if (!icon || ids[i] == 0)
            continue;
        if (auto* sprite = icon->GetComponent<engine::UISprite>())
            sprite->SetSpriteName(std::to_string(ids[i]));
        icon->SetActive(true);
    }
}
