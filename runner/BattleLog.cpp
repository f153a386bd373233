#include "runner/BattleLog.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <set>
#include <system_error>

#include "battle/BattleEventManager.h"
#include "battle/buffs/BuffTypes.h"
#include "battle/buffs/IBuff.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace battlerunner {
namespace {

std::string Name(const BattleUnitCtr* unit) {
    return unit ? unit->gameObject()->name() : std::string("-");
}

// The effect's class by its registered name, else its kind.
std::string BuffName(const IBuff& buff) {
    const std::string& name = BattleUnitCtr::BuffClassName(&buff);
    return name.empty() ? std::string(BuffDefineName(buff.GetBuffDefine())) : name;
}

std::string Num(double v, int decimals = 1) {
    return Fixed(v, decimals);
}

}  // namespace

std::string Fixed(double v, int decimals) {
    // Exact digits, as printf gives them, without its format parsing.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        return text;
    }
    return std::string(text, end);
}

void WatchBattle(BattleWatch& w, WatchLine line) {
    // A unit's passives (its own, its equipment's, its team's) hold from its set-up on and never come as a
    // buff: they are shown once, at its first turn.
    auto shown = std::make_shared<std::set<const BattleUnitCtr*>>();
    w.turn = [line, shown](const BattleUnitCtr& actor) {
        line("turn", Name(&actor));
        if (!shown->insert(&actor).second)
            return;
        for (const IBuff* b : actor.buffList) {
            const std::string name = b ? BuffName(*b) : std::string();
            if (name.rfind("B_Passive_", 0) == 0 || name.rfind("B_EQ_", 0) == 0 ||
                name.rfind("B_Team_", 0) == 0)
                line("passive", Name(&actor) + " " + name);
        }
    };
    w.skill = [line](const BattleUnitCtr& actor, const r_skill* skill,
                     const std::vector<BattleUnitCtr*>& targets) {
        std::string names;
        for (const BattleUnitCtr* t : targets)
            names += (names.empty() ? "" : ",") + Name(t);
        line("skill", Name(&actor) + " " + std::to_string(skill ? skill->skill_id : 0) + " " +
                          (names.empty() ? std::string("-") : names));
    };
    w.damage = [line](const BattleUnitCtr& target, float amount, BattleWatch::Hit hit, float hpAfter) {
        line("damage", Name(&target) + " " + Num(amount) + " " + hit + " " + Num(hpAfter));
    };
    w.heal = [line](const BattleUnitCtr& target, float amount, float hpAfter) {
        line("heal", Name(&target) + " " + Num(amount) + " " + Num(hpAfter));
    };
    w.buff = [line](const BattleUnitCtr& holder, const IBuff& buff) {
        line("buff", Name(&holder) + " " + BuffName(buff) + " " + Num(buff.GetBuffDurationTime()));
    };
    w.unbuff = [line](const BattleUnitCtr& holder, const IBuff& buff) {
        line("unbuff", Name(&holder) + " " + BuffName(buff) + " " + Num(buff.GetBuffDurationTime()));
    };
    w.wave = [line](int field) { line("wave", std::to_string(field)); };
    w.death = [line](const BattleUnitCtr& unit) { line("death", Name(&unit)); };
}

BattleLog::~BattleLog() {
    if (BattleEventManager* bus = bus_.get())
        bus->watch = {};
}

void BattleLog::Start(std::string& out) {
    out_ = &out;
    start_ = engine::Time::timeAsDouble();
    BattleEventManager* bus = BattleEventManager::Ins();
    if (!bus)
        return;
    bus_ = bus;
    WatchBattle(bus->watch,
                [this](const std::string& kind, const std::string& detail) { Line(kind, detail); });
    bus->watch.skill = [this, line = std::move(bus->watch.skill)](
                           const BattleUnitCtr& actor, const r_skill* skill,
                           const std::vector<BattleUnitCtr*>& targets) {
        const int id = skill ? skill->skill_id : 0;
        if (!engine::ComponentRegistry::Global().Contains(ActiveSkillInfoBG::LogicClassName(id)))
            ++classless_;
        ++uses_[id];
        line(actor, skill, targets);
    };
    bus->watch.turn = [this, line = std::move(bus->watch.turn)](const BattleUnitCtr& actor) {
        ++turns_;
        line(actor);
    };
}

double BattleLog::GameSeconds() const {
    return engine::Time::timeAsDouble() - start_;
}

void BattleLog::End(bool win, int turns) {
    if (!out_)
        return;
    *out_ += "end " + std::string(win ? "win" : "lose") + " turns " + std::to_string(turns) +
             " game-seconds " + Num(GameSeconds(), 3) + "\n";
}

void BattleLog::Line(const std::string& kind, const std::string& detail) {
    if (!out_)
        return;
    *out_ += "[" + Num(GameSeconds(), 3) + "] " + kind + " " + detail + "\n";
}

}  // namespace battlerunner
