// BattleFact: what the battle's rules did, told once, after they did it. The rules change the battle's
// state and post a fact; the presentation listener (battle/presentation/BattleFactPresenter.h) turns it
// into what the player sees, and the battle's watch (battle/BattleWatch.h), which the runner's log
// and the client's transcript read, hears the same facts. A listener reads the battle and never changes
// it, so a battle plays the same with or without either of them.
#pragma once

#include <string>
#include <vector>

class BattleUnitCtr;
class IBuff;
namespace engine {
class GameObject;
}
class BattleUnitData;
struct r_skill;
struct r_voice;

struct BattleFact {
    enum class Kind {
        Turn,           // `unit` begins its turn
        SkillUse,       // `unit` uses `skill` on `targets` (no skill: it has no logic class)
        FollowUp,       // `unit` strikes again with `skill` on `targets`, within the same use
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
        StatMessage,    // `unit` shows the fixed text `message` (a StatMessageType), `text` after it if
                        // `suffixed`
        EffectMessage,  // `unit` shows `effect`'s text with `text`, its add message as it stood when posted;
                        // without an effect, the label of the effect kind `effectKind`
        SkillName,      // `unit` shows the name of `skill`
        EffectsListed,  // `unit`'s icons follow its effects as they now stand
        Voice,          // `unit` speaks `voice`
        DrainOrb,       // an orb drawn from `source` flies to `unit`, healed by `from`, for `amount` seconds
        DeathCry,       // `unit` falls: a player's die voice `voice` (if any), an enemy's fall sound
        WeaponSound,    // `unit`'s weapon sounds the sound `message` on an attack event
        EffectStaged,   // an effect's look: `object` (or `unit` itself) is staged as `stage` says, by `unit`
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
    // What an EffectStaged fact does with its `object`: only shown, never an outcome.
    enum class Stage {
        FigureLayer,    // the particles take `unit`'s figure's layer and its order + `order`
        UnitLayer,      // the particles take `unit`'s figure's layer (none: "Default") and `order`
        Order,          // the particles take the order `order`
        Follow,         // follows `unit` for `seconds`, offset by (`x`, `y`)
        FollowBone,     // follows `unit`'s bone `text` for `seconds` on real time, offset by (`x`, `y`);
                        // hidden at the end when `flag`
        Mirror,         // turned and mirrored for the enemy side
        TimeBase,       // its particles run on real time (`flag`) or game time
        Bob,            // `unit` bobs `y` up and back, `order` times of `seconds`
        Turn,           // `object` turns to `x` degrees about its depth axis over `seconds`
        BackgroundOn,   // the skill background shows the colour `order` with the effect `value`
        BackgroundOff,  // the skill background goes after `seconds`
        Countdown,      // `effect`'s self-destruct countdown of `seconds` over `unit`, `object` its look
        CountdownEnd,   // `effect`'s countdown stops blinking and its look `object` hides
        Icon,           // the icon of `effect`, whose object is `object`, shows the sprite `text`
        Berserk,        // the battle's berserk mark shows `order` turns left at the stage `value`
        OrbFlight,  // the orb `object` flies by (`x`, `y`, `z`) over `seconds`, swaying `value` up and back
        Play,       // `object`'s particle system plays: its own, else (without `flag`) the first below it
        Stop,       // that particle system stops emitting
    };
    Stage stage = Stage::FigureLayer;
    engine::GameObject* object = nullptr;
    int order = 0;
    int value = 0;
    float seconds = 0;
    float x = 0;
    float y = 0;
    bool flag = false;
    float z = 0;
};

// The word the battle log writes for a hit's kind: "normal", "critical", "bash", "mismatch", "effect",
// "miss".
const char* HitKindName(BattleFact::HitKind hit);

// Posts `fact` to the listeners of the current battle (the watch, then the presentation); without a
// battle's bus, to the presentation alone.
void PostBattleFact(const BattleFact& fact);
