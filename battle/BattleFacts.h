// BattleFact: what the battle's rules did, told once, after they did it. The rules change the battle's
// state and post a fact; the presentation listener (battle/presentation/BattleFactPresenter.h) turns it
// into what the player sees, and the battle's watch (battle/scene/BattleWatch.h), which the runner's log
// and the client's transcript read, hears the same facts. A listener reads the battle and never changes
// it, so a battle plays the same with or without either of them.
#pragma once

#include <string>
#include <vector>

class BattleUnitCtr;
class IBuff;
class BattleUnitData;
struct r_skill;
struct r_voice;

struct BattleFact {
    enum class Kind {
        Turn,           // `unit` begins its turn
        SkillUse,       // `unit` uses `skill` on `targets` (no skill: it has no logic class)
        Hit,            // `unit` lost `amount` hp, landing as `hit`; `hpAfter`
        Heal,           // `unit` gained `amount` hp (its number shows `shown`); `hpAfter`
        EffectAdded,    // `effect` was put on `unit`
        EffectRemoved,  // `effect` was taken off `unit`
        Death,          // `unit` was marked dead
        Wave,           // field `field` begins
        End,            // the battle was decided: `win` with `stars`
        HpWritten,      // `unit`'s hp was written back from `stats`
        HpSettled,      // a frame after HpWritten: the pools and wounds over `stats` stand
        HitsReset,      // `unit`'s tally of a skill's hits starts again
        StatMessage,    // `unit` shows the fixed text `message` (a StatMessageType), `text` after it if `suffixed`
        EffectMessage,  // `unit` shows `effect`'s text with `text`, its add message as it stood when posted;
                        // without an effect, the label of the effect kind `effectKind`
        SkillName,      // `unit` shows the name of `skill`
        EffectsListed,  // `unit`'s icons follow its effects as they now stand
        Voice,          // `unit` speaks `voice`
        DrainOrb,       // an orb drawn from `source` flies to `unit`, healed by `from`, for `amount` seconds
        DeathCry,       // `unit` falls: a player's die voice `voice` (if any), an enemy's fall sound
        WeaponSound,    // `unit`'s weapon sounds the sound `message` on an attack event
    };
    // How a hit landed.
    enum class HitKind { Normal, Critical, Bash, Mismatch, Effect, Miss };  // Miss: a run that never struck

    Kind kind = Kind::Turn;
    BattleUnitCtr* unit = nullptr;
    BattleUnitCtr* from = nullptr;
    BattleUnitCtr* source = nullptr;
    const r_skill* skill = nullptr;
    const r_voice* voice = nullptr;
    const std::vector<BattleUnitCtr*>* targets = nullptr;
    IBuff* effect = nullptr;
    const BattleUnitData* stats = nullptr;
    HitKind hit = HitKind::Normal;
    int effectKind = 0;  // the BuffDefine of an Effect hit's source
    float amount = 0;
    float shown = 0;
    float hpAfter = 0;
    float hpRatio = 0;  // hpAfter over the buffed maximum hp
    int field = 0;
    bool win = false;
    int stars = 0;
    int message = 0;
    std::string text;
    bool suffixed = false;
    // A hit of the damage routine, which shows its number, the turn icon's shake and the hurt clip; a
    // direct loss of hp (an effect's own) shows none.
    bool staged = false;
};

// The word the battle log writes for a hit's kind: "normal", "critical", "bash", "mismatch", "effect",
// "miss".
const char* HitKindName(BattleFact::HitKind hit);

// Posts `fact` to the listeners of the current battle (the watch, then the presentation); without a
// battle's bus, to the presentation alone.
void PostBattleFact(const BattleFact& fact);
