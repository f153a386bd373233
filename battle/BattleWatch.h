// BattleWatch: the battle's facts (battle/BattleFacts.h) as the battle log reads them: a unit's turn, the
// skill it chose and on whom, each hit's damage, a heal, a status effect put on or taken off, a death, a
// new field, the end. The bus holds one (BattleEventManager::watch), so it lives as long as the battle's
// scene, and hands it every fact; a watcher reads and never changes the battle.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct BattleFact;
class BattleUnitCtr;
class IBuff;
struct r_skill;

struct BattleWatch {
    // How a hit landed: "normal", "critical", "bash", "mismatch", or "effect" for damage over time and
    // other damage of a status effect.
    using Hit = const char*;

    std::function<void(const BattleUnitCtr& actor)> turn;
    // A skill starts on the targets its logic chose (none when the skill has no logic class).
    std::function<void(const BattleUnitCtr& actor, const r_skill* skill,
                       const std::vector<BattleUnitCtr*>& targets)>
        skill;
    // A skill's follow-up strike starts within the same use, on the targets it strikes again.
    std::function<void(const BattleUnitCtr& actor, const r_skill* skill,
                       const std::vector<BattleUnitCtr*>& targets)>
        followUp;
    std::function<void(const BattleUnitCtr& target, float amount, Hit hit, float hpAfter)> damage;
    std::function<void(const BattleUnitCtr& target, float amount, float hpAfter)> heal;
    std::function<void(const BattleUnitCtr& holder, const IBuff& buff)> buff;
    std::function<void(const BattleUnitCtr& holder, const IBuff& buff)> unbuff;
    // A status effect shows its message over its holder: it took hold, or it acted (a passive's or a
    // piece's effect, which never comes as a buff, shows it each time it acts).
    std::function<void(const BattleUnitCtr& holder, const IBuff& buff)> message;
    // Once per death, when the unit is marked dead.
    std::function<void(const BattleUnitCtr& unit)> death;
    std::function<void(int field)> wave;
    // Once, when the battle is decided: won (with the stars it earned) or lost (no stars).
    std::function<void(bool win, int stars)> end;

    // Calls the hook of the fact's kind, if it is set (the facts only shown call none).
    void Hear(const BattleFact& fact) const;
};

// The watch of the current battle's bus; null without one.
BattleWatch* CurrentBattleWatch();
