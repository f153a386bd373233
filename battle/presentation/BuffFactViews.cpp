/*
 * Turns one staged fact into something visible. Show deals with particles first, drops facts that
 * lack the unit or object their stage needs, and sends the rest on by stage; what a fact's order,
 * value, flag and coordinates mean depends on that stage. The background and berserk stages reach
 * the screen through PresentedBattle and do nothing without a view. The countdown leaves its blink
 * sequence on the passive, where a later CountdownEnd finds it and kills it.
 */
#include "battle/presentation/BuffFactViews.h"

#include <cmath>
#include <string>

#include "battle/buffs/Passives.h"
#include "battle/presentation/BattleView.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

std::string LayerOf(const BattleUnitCtr& u) {
    // A unit without a skeleton animation falls back to the "Default" sorting layer.
    return u.skAni ? u.skAni->sortingLayerName : std::string("Default");
}

SkillCutInCtr* CutIn() {
    const BattleView* battle = PresentedBattle();
    return battle ? battle->CutIn() : nullptr;
}

// The battle's berserk mark at its stage with the turns left, and its explanation.
void ShowBerserk(int turnsLeft, int stage) {
    const BattleView* battle = PresentedBattle();
    if (!battle)
        return;
    const BattleView::BerserkMark mark = battle->Berserk();
    if (mark.mark) {
        mark.mark->SetActive(true);
        engine::kit::SetSprite(mark.mark, "", std::to_string(stage));
    }
    // Three turns left reads "-3T".
    engine::kit::SetLabel(mark.turnsLeft, "", "-" + std::to_string(turnsLeft) + "T");
    // The third pair of texts is the default; only the two stages tested below replace it.
    const char* name = "BERSERK_NAME3";
    const char* text = "BERSERK_EXPLANATION_ARENA3";
    if (stage == 262127) {
        name = "BERSERK_NAME2";
        text = "BERSERK_EXPLANATION_ARENA2";
    } else if (stage == 261127) {
        name = "BERSERK_NAME1";
        text = "BERSERK_EXPLANATION_ARENA1";
    }
    engine::kit::SetLabel(mark.name, "", TextTranslator::GetText(name));
    engine::kit::SetLabel(mark.text, "", TextTranslator::GetText(text));
    engine::kit::SetSprite(mark.sprite, "", "BERSERK");
}

// The object's own particle system, else (unless `ownOnly`) the first below it.
engine::ParticleSystem* ParticlesOf(engine::GameObject* object, bool ownOnly) {
    if (!object)
        return nullptr;
    if (auto* own = object->GetComponent<engine::ParticleSystem>())
        return own;
    return ownOnly ? nullptr : object->GetComponentInChildren<engine::ParticleSystem>(true);
}

}  // namespace

void BuffFactViews::Show(const BattleFact& fact) {
    using S = BattleFact::Stage;
    // An effect object's particles need no unit.
    if (fact.stage == S::Play || fact.stage == S::Stop) {
        // For these two stages the flag means "own system only": with it set, particle systems
        // below the object are left alone.
        if (engine::ParticleSystem* ps = ParticlesOf(fact.object, fact.flag))
            fact.stage == S::Play ? ps->Play() : ps->Stop();
        return;
    }
    if (!fact.unit)
        return;
    BattleUnitCtr& u = *fact.unit;
    engine::GameObject* object = fact.object;
    // Most stages move an object; a missing one shows nothing.
    const bool ownObject = fact.stage != S::Bob && fact.stage != S::BackgroundOn &&
                           fact.stage != S::BackgroundOff && fact.stage != S::CountdownEnd &&
                           fact.stage != S::Berserk;
    // The stages excepted above work on the unit, the skill background, the passive or the berserk
    // mark, so a null object does not stop them.
    if (!object && ownObject)
        return;
    // The effect manager only for the stages that use it: asking makes it.
    auto fx = [] { return EffectManager::Ins(); };
    switch (fact.stage) {
        case S::FigureLayer:
            fx()->EffectLayerSetting(object, u.skAni, fact.order);
            break;
        case S::UnitLayer:
            fx()->EffectLayerSetting(object, LayerOf(u), fact.order);
            break;
        case S::Order:
            fx()->EffectLayerSetting(object, fact.order);
            break;
        case S::Follow:
            fx()->BuffTracking(object, &u, fact.seconds, fact.x, fact.y);
            break;
        case S::FollowBone:
            fx()->Tracking(object, &u, fact.text, fact.seconds, fact.flag, fact.x, fact.y, true);
            break;
        case S::Mirror:
            fx()->ReverseEffect(object, true, true);
            break;
        case S::TimeBase:
            fx()->EffectTimeScale(object, fact.flag);
            break;
        case S::Bob: {
            engine::Transform* t = u.transform();
            // The target is relative to the height at this moment. With Yoyo each loop is a single
            // leg, so an even fact.order brings the unit back to where it started.
            engine::DOLocalMoveY(t, t->localPosition().y + fact.y, fact.seconds)
                ->SetLoops(fact.order, engine::LoopType::Yoyo);
            break;
        }
        case S::Turn:
            engine::DOLocalRotate(object->transform(), engine::Vector3{0, 0, fact.x}, fact.seconds);
            break;
        case S::BackgroundOn:
            if (SkillCutInCtr* cutIn = CutIn())
                cutIn->SkillSpecialBgEffectOn(fact.order, fact.value, static_cast<int>(fact.x));
            break;
        case S::BackgroundOff:
            if (SkillCutInCtr* cutIn = CutIn())
                cutIn->SkillSpecialBgEffectOff(fact.seconds);
            break;
        case S::Countdown:
            Countdown(u, fact);
            break;
        case S::CountdownEnd:
            CountdownEnd(fact);
            break;
        case S::Berserk:
            ShowBerserk(fact.order, fact.value);
            break;
        case S::OrbFlight: {
            engine::Transform* t = object->transform();
            // Two moves run at once on the same transform, which works because each adds its own
            // changes instead of setting the position. The first covers the straight path; the
            // second rises by fact.value and returns, half the time each way. With a value of 60
            // over 1 s the orb is 60 above the path at 0.5 s and back on it at 1 s.
            AdditiveLocalMove(t, engine::Vector3{fact.x, fact.y, fact.z}, fact.seconds)
                ->SetEase(engine::Ease::InOutSine);
            AdditiveLocalMove(t, engine::Vector3{0, static_cast<float>(fact.value), 0}, fact.seconds / 2)
                ->SetEase(engine::Ease::InOutSine)
                .SetLoops(2, engine::LoopType::Yoyo);
            break;
        }
        // Both stages return before the switch is reached.
        case S::Play:
        case S::Stop:
            break;
        case S::Icon:
            engine::kit::SetSprite(object, "Sprite", fact.text);
            break;
    }
}

// The mark over the holder, the warning for the last ten seconds and the blast at the end, while the
// figure blinks red faster and faster; at the end the figure fades out.
void BuffFactViews::Countdown(BattleUnitCtr& holder, const BattleFact& fact) {
    engine::GameObject* effect = fact.object;
    auto* passive = dynamic_cast<B_Passive_241094*>(fact.effect);
    EffectManager* fx = EffectManager::Ins();
    // The effect is mirrored for a holder on any side but the player's.
    if (holder.unit.unit_side != UnitSide::PLAYER)
        fx->ReverseEffect(effect, true, true);
    fx->EffectTimeScale(effect, false);
    // Two orders above the holder's own, on its sorting layer, so the effect draws in front of the
    // figure.
    fx->EffectLayerSetting(effect, LayerOf(holder), holder.OrderInLayer() + 2);
    fx->BuffTracking(effect, &holder, fact.seconds);

    engine::Transform* t = effect->transform();
    auto child = [t](int i) -> engine::GameObject* {
        return t->childCount() > i ? t->GetChild(i)->gameObject() : nullptr;
    };
    // The effect's children count by position: 0 the mark, 1 the warning, 2 the blast. A missing
    // child gives null, and the Refs let the later callbacks notice one that was destroyed in the
    // meantime.
    engine::Ref<engine::GameObject> mark(child(0)), warning(child(1)), blast(child(2));
    if (mark)
        mark->SetActive(true);
    if (warning)
        warning->SetActive(false);
    if (blast) {
        blast->SetActive(false);
        fx->EffectLayerSetting(blast.get(), 100);
    }
    engine::SkeletonAnimation* sk = holder.skAni;
    // Without a figure nothing can blink, and no sequence is built to switch the warning or the
    // blast on.
    if (!sk)
        return;
    // The blink tweens start from the current colour, so white is set first as the colour they
    // swing back to.
    sk->SetColor(engine::Color::white);
    const engine::Color red{1, 0, 0, 1};
    auto blink = [sk, red](float seconds, int loops) {
        auto tween = engine::DOColor(sk, red, seconds);
        tween->SetLoops(loops, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
        return tween;
    };
    engine::SequencePtr seq = engine::Tweens::NewSequence();
    // Ties the sequence to the effect object, so it does not run on after that object is
    // destroyed.
    seq->SetLink(effect);
    // The three fast runs below last 20 x 0.3 + 20 x 0.15 + 20 x 0.05 = 10 s, and the slow run
    // fills the time before them. For 15.5 s slow is 5, which gives 10 loops of 0.5 s, and the
    // warning comes on after 5 s.
    const int slow = static_cast<int>(std::trunc(fact.seconds)) - 10;
    // Below 11 s there is no slow run, so the warning shows at once.
    if (slow < 1) {
        if (warning)
            warning->SetActive(true);
    } else {
        seq->Append(blink(0.5f, 2 * slow)).AppendCallback([warning] {
            if (warning)
                warning->SetActive(true);
        });
    }
    seq->Append(blink(0.3f, 20)).Append(blink(0.15f, 20)).Append(blink(0.05f, 20));
    engine::Ref<engine::SkeletonAnimation> figure(sk);
    seq->AppendCallback([blast, mark, figure] {
        if (blast)
            blast->SetActive(true);
        if (figure) {
            // Only the alpha drops to 0; the other channels keep their values.
            engine::Color c = figure->color();
            c.a = 0;
            figure->SetColor(c);
        }
        if (mark)
            mark->SetActive(false);
    });
    // Without this handle CountdownEnd could not stop the blinking when the holder dies early.
    if (passive)
        passive->blinkSequence = seq;
}

// A holder that died first: no blast, no blinking.
void BuffFactViews::CountdownEnd(const BattleFact& fact) {
    if (auto* passive = dynamic_cast<B_Passive_241094*>(fact.effect)) {
        // Killed without completing, so the closing callback that shows the blast does not run.
        if (passive->blinkSequence)
            passive->blinkSequence->Kill(false);
        passive->blinkSequence = nullptr;
    }
    // Hiding the effect's root also hides the mark, the warning and the blast below it.
    if (fact.object)
        fact.object->SetActive(false);
}
