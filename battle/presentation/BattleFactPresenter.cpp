/*
 * Turns the facts a battle reports into what the player sees and hears. Show picks a handler by
 * the fact's kind, and the handlers drive the unit's messages, icons, bars and voices, skipping
 * widgets the unit does not have. HpWritten and HpSettled write the same bar, and the second may
 * replace the first one's value to make room for a barrier, so it has to come after it. The
 * BattleUnitCtr methods at the end are the unit's side of this staging.
 */
#include "battle/presentation/BattleFactPresenter.h"

#include <cmath>

#include <fmt/format.h>

#include "app/sound/SoundManager.h"
#include "battle/AreaType.h"
#include "battle/BattleEventManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/BattleView.h"
#include "battle/presentation/BuffFactViews.h"
#include "battle/presentation/BuffIconArrayCtr.h"
#include "battle/presentation/ShowStatMessage.h"
#include "battle/presentation/TurnUnitIconCtr.h"
#include "battle/presentation/UnitFactViews.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BarrierSystem.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/UnitRecords.h"
#include "data/master/WorldRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/IntRange.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace {

// Gives null for a missing object as well as for one without a progress bar, so callers need a
// single test.
engine::UIProgressBar* Bar(engine::GameObject* go) {
    return go ? go->GetComponent<engine::UIProgressBar>() : nullptr;
}

// Without battle data or an area the answer is false, and the enemies' bars then follow hits as
// usual.
bool InGuildBossArea() {
    BattleDataManager* data = BattleDataManager::Ins();
    return data && data->battleArea && data->battleArea->area_type == r_area::AreaType::GUILDBOSS;
}

// Effect hits do not get this far, because Hit sends them to the debuff popup; other kinds not
// named here count as plain damage.
DamageNumberKind NumberOf(BattleFact::HitKind hit) {
    switch (hit) {
        case BattleFact::HitKind::Bash:
            return DamageNumberKind::BASH;
        case BattleFact::HitKind::Critical:
            return DamageNumberKind::CRITICAL;
        case BattleFact::HitKind::Mismatch:
            return DamageNumberKind::MISMATCH;
        default:
            return DamageNumberKind::DAMAGE;
    }
}

}  // namespace

void BattleFactPresenter::Show(const BattleFact& fact) {
    // An effect's look may stand on its own object (its particles); the rest is a unit's.
    if (!fact.unit && fact.kind != BattleFact::Kind::EffectStaged)
        return;
    // Past the check above, the unit can be dereferenced in every case but EffectStaged, which may
    // come without one and so passes on the whole fact. Kinds without a case are ignored.
    switch (fact.kind) {
        case BattleFact::Kind::Hit:
            Hit(*fact.unit, fact);
            break;
        case BattleFact::Kind::Heal:
            Heal(*fact.unit, fact);
            break;
        case BattleFact::Kind::HpWritten:
            HpWritten(*fact.unit, fact);
            break;
        case BattleFact::Kind::HpSettled:
            HpSettled(*fact.unit, fact);
            break;
        case BattleFact::Kind::HitsReset:
            if (fact.unit->statMessage)
                fact.unit->statMessage->ResetTotalDamage();
            break;
        case BattleFact::Kind::StatMessage:
        case BattleFact::Kind::EffectMessage:
        case BattleFact::Kind::SkillName:
            Message(*fact.unit, fact);
            break;
        case BattleFact::Kind::EffectsListed:
            // The grid is laid out again before the icon row receives the unit's current effect
            // list.
            if (fact.unit->buffAnchorGrid) {
                if (auto* grid = fact.unit->buffAnchorGrid->GetComponent<engine::UIGrid>())
                    grid->Reposition();
            }
            if (fact.unit->buffIconArray)
                fact.unit->buffIconArray->PlayBuffList(fact.unit->buffList);
            break;
        case BattleFact::Kind::Voice:
            if (SoundManager* sound = SoundManager::Instance(); sound && fact.voice)
                sound->aLoadAndVoiceSFX(fact.voice->voice_id, 0);
            break;
        case BattleFact::Kind::DrainOrb:
            fact.unit->PlayDrainOrb(fact.from, fact.source, fact.amount);
            break;
        case BattleFact::Kind::DeathCry:
            UnitFactViews::DeathCry(*fact.unit, fact);
            break;
        case BattleFact::Kind::WeaponSound:
            UnitFactViews::WeaponSound(*fact.unit, fact);
            break;
        case BattleFact::Kind::EffectStaged:
            BuffFactViews::Show(fact);
            break;
        default:
            break;
    }
}

void BattleFactPresenter::Message(BattleUnitCtr& u, const BattleFact& fact) {
    ShowStatMessage* text = u.statMessage;
    if (!text)
        return;
    if (fact.kind == BattleFact::Kind::SkillName) {
        if (fact.skill)
            text->PopupSkillNameMessage(*fact.skill);
    } else if (fact.kind == BattleFact::Kind::StatMessage) {
        // The fact carries the message as a plain value, which is cast back here; a suffix is
        // passed on only when the fact says it has one, even if its text is empty.
        const auto type = static_cast<StatMessageType>(fact.message);
        if (fact.suffixed) {
            text->PopupStatMessage(type, fact.text);
        } else {
            text->PopupStatMessage(type);
        }
    } else if (!fact.effect) {
        // With no effect object to describe, the kind alone selects the message. The branches
        // below need the object and add the text when there is some.
        text->PopupStatMessage(fact.effectKind);
    } else if (fact.text.empty()) {
        text->PopupStatMessage(fact.effect);
    } else {
        text->PopupStatMessage(fact.effect, fact.text);
    }
}

void BattleFactPresenter::Hit(BattleUnitCtr& u, const BattleFact& fact) {
    // A hit that is not staged leaves no trace here: no number, no hurt motion, no bar change and
    // no voice.
    if (!fact.staged)
        return;
    const int amount = engine::SaturatedInt(fact.amount);
    // Damage from an effect is labelled with the effect's kind; other hits show a number in the
    // style of the hit.
    if (fact.hit == BattleFact::HitKind::Effect) {
        if (u.statMessage)
            u.statMessage->PopupDebuffDamage(amount, fact.effectKind);
    } else {
        u.DamageValueMaker(amount, NumberOf(fact.hit));
    }
    if (u.turnUnitIconCtr)
        u.turnUnitIconCtr->HitUnitEffect();
    u.PlayHurtAnimation();

    // The enemies' bars and the boss's labels follow each hit; the guild boss shows its own gauge.
    if (u.unit.unit_side != UnitSide::PLAYER && !InGuildBossArea()) {
        if (auto* bar = Bar(u.hpBar))
            bar->SetValue(fact.hpRatio);
        // Stored before the labels are written, because ShowBossHpLabels works out its percentage
        // from hpBarValue. It is set even when the unit has no bar.
        u.hpBarValue = fact.hpRatio;
        if (PresentedBattle() && fact.stats)
            u.ShowBossHpLabels(*fact.stats);
    }

    // A player unit's cry is skipped while one with the same unit id is still playing, so quick
    // hits in a row do not stack voices.
    if (u.unit.unit_side == UnitSide::PLAYER && u.HitVoice) {
        if (SoundManager* sound = SoundManager::Instance();
            sound && !BattleUnitCtr::VoicePlaying(u.HitVoice->unit_id))
            sound->LoadAndVoiceSFX_OnlyOne(u.HitVoice->voice_id, u.HitVoice->unit_id);
    }
}

void BattleFactPresenter::Heal(BattleUnitCtr& u, const BattleFact& fact) {
    // The fraction is dropped, not rounded: a heal of 12.9 shows 12.
    u.DamageValueMaker(engine::SaturatedInt(std::floor(fact.shown)), DamageNumberKind::HEAL);
}

void BattleFactPresenter::HpWritten(BattleUnitCtr& u, const BattleFact& fact) {
    if (!fact.stats)
        return;
    // The fact's own hp is used, not the unit's present one, and a maximum of zero gives an empty
    // bar instead of a division by zero.
    u.hpBarValue = u.unit.max_hp > 0 ? fact.stats->hp / u.unit.max_hp : 0;
    if (auto* bar = Bar(u.hpBar))
        bar->SetValue(u.hpBarValue);
}

void BattleFactPresenter::HpSettled(BattleUnitCtr& u, const BattleFact& fact) {
    if (!fact.stats)
        return;
    const BattleUnitData& stats = *fact.stats;
    const float deepWound = u.DeepWoundAmount();
    // A wound below 1 counts as none, and the check on max_hp keeps the division valid.
    const float deepFill = deepWound >= 1 && u.unit.max_hp > 0 ? deepWound / u.unit.max_hp : 0;
    if (auto* sprite = u.deepWoundSprite ? u.deepWoundSprite->GetComponent<engine::UISprite>() : nullptr)
        sprite->SetFillAmount(deepFill);
    const float barrier = static_cast<float>(u.GetBarrierSystem().RemainingAmount());
    if (auto* sprite = u.barrierSprite ? u.barrierSprite->GetComponent<engine::UISprite>() : nullptr) {
        if (barrier < 1) {
            sprite->SetFillAmount(0);
        } else if (u.unit.hp + barrier > stats.max_hp) {
            // Hp and barrier together exceed the maximum, so the barrier is drawn over the hp
            // fill. With 900 of 1000 hp, a barrier of 300 and a deep wound of 100, deepFill is
            // 0.1, the hp bar goes to 0.9 and the barrier fills 300 / 1300 + 0.1, about 0.33.
            if (auto* bar = Bar(u.hpBar))
                bar->SetValue(1 - deepFill);
            sprite->SetFillAmount(barrier / (u.unit.max_hp + barrier) + deepFill);
            sprite->invert = false;
            sprite->SetDepth(u.hpFillDepth() + 1);
        } else {
            // Both fit, so the barrier sprite spans hp and barrier together and lies one depth
            // below the hp fill; just the part beyond the hp stands out. With 500 of 1000 hp and a
            // barrier of 300 it fills 0.8, and the part from 0.5 to 0.8 is seen.
            sprite->SetFillAmount(u.unit.max_hp > 0 ? (u.unit.hp + barrier) / u.unit.max_hp : 0);
            sprite->invert = true;
            sprite->SetDepth(u.hpFillDepth() - 1);
        }
    }
    if (BattleTurnCtr* panel = PresentedBattle() ? PresentedBattle()->TurnPanel() : nullptr)
        panel->UpdateHPBar(&u, stats, barrier, deepWound);
    if (u.unit.unit_side == UnitSide::BOSS) {
        // The arguments go by position: stats, barrier, then deep wound. Listeners depend on that
        // order.
        if (auto* bus = BattleEventManager::Ins())
            bus->PostNotification(BattleEventType::UPDATE_BOSS_HP, &u, {stats, barrier, deepWound});
    }
}

// ---- the unit's own staging ----------------------------------------------------------------------

bool BattleUnitCtr::VoicePlaying(int tag) {
    SoundManager* sound = SoundManager::Instance();
    engine::GameObject* root = sound ? sound->goVoice() : nullptr;
    // A voice counts as playing while the voice root has a child named after its tag, "voice_7"
    // for tag 7. With no sound manager there is no root to search.
    return engine::kit::Child(root, "voice_" + std::to_string(tag)) != nullptr;
}

void BattleUnitCtr::ShowBossHpLabels(const BattleUnitData& stats) {
    const BattleView* view = PresentedBattle();
    if (!view)
        return;
    engine::GameObject* current = view->BossHpLabel();
    engine::GameObject* max = view->BossMaxHpLabel();
    if (auto* label = current ? current->GetComponent<engine::UILabel>() : nullptr)
        label->SetText(std::to_string(engine::SaturatedInt(stats.hp)));
    if (auto* label = max ? max->GetComponent<engine::UILabel>() : nullptr) {
        // Rounding up at 1 percent and below keeps a boss with 0.3 percent left from reading 0%,
        // while a true zero stays 0. Above that it rounds down, so 99.7 reads 99% and 100% means
        // full.
        float p = hpBarValue * 100;
        p = p <= 1 ? std::ceil(p) : std::floor(p);
        label->SetText(fmt::format("/{}({:.0f}%)", engine::SaturatedInt(unit.max_hp), p));
    }
}

void BattleUnitCtr::PlayHurtAnimation() {
    if (!skAni || !skAni->valid())
        return;
    std::string_view now = skAni->AnimationName();
    // The flinch plays only over an idle or the battle pose, so it does not cut into an attack or
    // another motion.
    if (!(now.starts_with("Idle") || now == battlePoseName))
        return;
    if (!skAni->FindAnimation("Damage"))
        return;
    // Track 1 lies over the base animation, which keeps running below. A mix of 0 makes the flinch
    // start at once, and the empty animation queued after it blends the track out over 0.1 s.
    if (auto entry = skAni->SetAnimation(1, "Damage", false))
        entry->SetMixDuration(0);
    skAni->state()->AddEmptyAnimation(1, 0.1f, 0);
}

int BattleUnitCtr::hpFillDepth() const {
    auto* fill = hpFillSprite ? hpFillSprite->GetComponent<engine::UISprite>() : nullptr;
    // HpSettled puts the barrier one above or below this depth; with no fill sprite it counts from
    // 0.
    return fill ? fill->depth() : 0;
}

void BattleUnitCtr::DamageValueMaker(int value, DamageNumberKind kind) {
    // A unit without a message object shows no number at all.
    if (statMessage)
        statMessage->DamageValueText(value, kind);
}
