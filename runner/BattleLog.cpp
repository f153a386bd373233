#include "runner/BattleLog.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <system_error>
#include <unordered_map>

#include "battle/BattleEventManager.h"
#include "battle/buffs/BuffTypes.h"
#include "battle/buffs/IBuff.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "engine/core/BlockPool.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace battlerunner {
namespace {

void AppendName(std::string& out, const BattleUnitCtr* unit) {
    if (unit)
        out += unit->gameObject()->name();
    else
        out += '-';
}

// The effect's class by its registered name, else its kind.
void AppendBuffName(std::string& out, const IBuff& buff) {
    const std::string& name = BattleUnitCtr::BuffClassName(&buff);
    if (name.empty())
        out += BuffDefineName(buff.GetBuffDefine());
    else
        out += name;
}

// The digits of `v` with up to 3 decimals, worked out in integers: |v| is m * 2^e exactly, so
// m * 10^decimals * 2^e is rounded (halves to even, as printf rounds) without any error. False for
// what does not fit (huge, subnormal, not finite).
bool AppendFixedByIntegers(std::string& out, double v, int decimals) {
    static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000};
    if (decimals < 0 || decimals > 3)
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0x7FF || (biased == 0 && (bits << 1) != 0))
        return false;
    const std::uint64_t scale = kScale[decimals];
    std::uint64_t q = 0;
    if (biased != 0) {
        const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const int e = biased - 1075;
        const std::uint64_t n = m * scale;  // below 2^63
        if (e >= 0) {
            if (e >= 64 || (e > 0 && (n >> (64 - e)) != 0))
                return false;
            q = n << e;
        } else if (-e < 64) {
            const int shift = -e;
            const std::uint64_t rest = n & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            q = n >> shift;
            if (rest > half || (rest == half && (q & 1) != 0))
                ++q;
        }  // else below a half of the last decimal: 0
    }
    char text[48];
    char* at = text;
    if (bits >> 63)
        *at++ = '-';
    at = std::to_chars(at, text + sizeof text, q / scale).ptr;
    if (decimals > 0) {
        *at++ = '.';
        std::uint64_t fraction = q % scale;
        for (int i = decimals - 1; i >= 0; --i) {
            at[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        at += decimals;
    }
    out.append(text, at);
    return true;
}

void AppendFixed(std::string& out, double v, int decimals) {
    if (AppendFixedByIntegers(out, v, decimals))
        return;
    // Exact digits, as printf gives them, without its format parsing.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        out += text;
        return;
    }
    out.append(text, end);
}

void AppendInt(std::string& out, int v) {
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, v);
    out.append(text, error == std::errc{} ? end : text);
}

// The detail of the line being written, kept between lines so that its storage is made once. A line
// hands it on before the next event can come.
struct Detail {
    std::string text;
    std::string& Clear() {
        text.clear();
        return text;
    }
};

// Whether skill `id` has a logic class. The registry only ever gains names, so a class found stays
// found, and one missing stays missing until the registry grows: each skill is looked up once, not
// once a battle.
bool HasLogicClass(int id) {
    struct Known {
        bool found = false;
        size_t registrySize = 0;
    };
    thread_local std::unordered_map<int, Known> known;
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    Known& k = known[id];
    if (!k.found && (k.registrySize == 0 || k.registrySize != registry.size())) {
        k.found = registry.Contains(ActiveSkillInfoBG::LogicClassName(id));
        k.registrySize = registry.size();
    }
    return k.found;
}

// The effects a unit holds from its set-up on: its passives', its equipment's and its team's.
bool IsPermanentEffectName(const std::string& name) {
    return name.rfind("B_Passive_", 0) == 0 || name.rfind("B_EQ_", 0) == 0 || name.rfind("B_Team_", 0) == 0;
}

}  // namespace

std::string Fixed(double v, int decimals) {
    std::string text;
    AppendFixed(text, v, decimals);
    return text;
}

void WatchBattle(BattleWatch& w, WatchLine line) {
    // A unit's passives (its own, its equipment's, its team's) hold from its set-up on and never come as a
    // buff: they are shown once, at its first turn.
    // Made again for every battle's log, its callbacks and lists included: from pool blocks.
    using Shown =
        std::set<const BattleUnitCtr*, std::less<>, engine::detail::PoolAllocator<const BattleUnitCtr*>>;
    auto shown = std::allocate_shared<Shown>(engine::detail::PoolAllocator<Shown>());
    auto detail = std::allocate_shared<Detail>(engine::detail::PoolAllocator<Detail>());
    static const std::string kTurn = "turn", kPassive = "passive", kSkill = "skill", kDamage = "damage",
                             kHeal = "heal", kBuff = "buff", kUnbuff = "unbuff", kWave = "wave",
                             kDeath = "death", kActs = "acts", kAgain = "again";
    w.turn = engine::Pooled([line, shown, detail](const BattleUnitCtr& actor) {
        std::string& d = detail->Clear();
        AppendName(d, &actor);
        line(kTurn, d);
        if (!shown->insert(&actor).second)
            return;
        for (const IBuff* b : actor.buffList) {
            std::string& name = detail->Clear();
            if (b)
                AppendBuffName(name, *b);
            if (IsPermanentEffectName(name)) {
                name.insert(0, " ");
                name.insert(0, actor.gameObject()->name());
                line(kPassive, name);
            }
        }
    });
    // A skill line: the actor, the skill's id and its targets ("-" for none).
    auto skillLine = [line, detail](const std::string& kind, const BattleUnitCtr& actor, const r_skill* skill,
                                    const std::vector<BattleUnitCtr*>& targets) {
        std::string& d = detail->Clear();
        AppendName(d, &actor);
        d += ' ';
        AppendInt(d, skill ? skill->skill_id : 0);
        d += ' ';
        const size_t names = d.size();
        for (const BattleUnitCtr* t : targets) {
            if (d.size() != names)
                d += ',';
            AppendName(d, t);
        }
        if (d.size() == names)
            d += '-';
        line(kind, d);
    };
    w.skill = engine::Pooled([skillLine](const BattleUnitCtr& actor, const r_skill* skill,
                                         const std::vector<BattleUnitCtr*>& targets) {
        skillLine(kSkill, actor, skill, targets);
    });
    w.followUp = engine::Pooled([skillLine](const BattleUnitCtr& actor, const r_skill* skill,
                                            const std::vector<BattleUnitCtr*>& targets) {
        skillLine(kAgain, actor, skill, targets);
    });
    w.damage = engine::Pooled(
        [line, detail](const BattleUnitCtr& target, float amount, BattleWatch::Hit hit, float hpAfter) {
            std::string& d = detail->Clear();
            AppendName(d, &target);
            d += ' ';
            AppendFixed(d, amount, 1);
            d += ' ';
            d += hit;
            d += ' ';
            AppendFixed(d, hpAfter, 1);
            line(kDamage, d);
        });
    w.heal = engine::Pooled([line, detail](const BattleUnitCtr& target, float amount, float hpAfter) {
        std::string& d = detail->Clear();
        AppendName(d, &target);
        d += ' ';
        AppendFixed(d, amount, 1);
        d += ' ';
        AppendFixed(d, hpAfter, 1);
        line(kHeal, d);
    });
    auto effectLine = [line, detail](const std::string& kind, const BattleUnitCtr& holder,
                                     const IBuff& buff) {
        std::string& d = detail->Clear();
        AppendName(d, &holder);
        d += ' ';
        AppendBuffName(d, buff);
        d += ' ';
        AppendFixed(d, buff.GetBuffDurationTime(), 1);
        line(kind, d);
    };
    w.buff = engine::Pooled(
        [effectLine](const BattleUnitCtr& holder, const IBuff& buff) { effectLine(kBuff, holder, buff); });
    w.unbuff = engine::Pooled(
        [effectLine](const BattleUnitCtr& holder, const IBuff& buff) { effectLine(kUnbuff, holder, buff); });
    // A passive, equipment or team effect acting: it shows its message each time (a standing bonus at
    // the first wave), and never comes as a buff.
    w.message = engine::Pooled([line, detail](const BattleUnitCtr& holder, const IBuff& buff) {
        std::string& d = detail->Clear();
        AppendBuffName(d, buff);
        if (!IsPermanentEffectName(d))
            return;
        d.insert(0, " ");
        d.insert(0, holder.gameObject()->name());
        line(kActs, d);
    });
    w.wave = engine::Pooled([line, detail](int field) {
        std::string& d = detail->Clear();
        AppendInt(d, field);
        line(kWave, d);
    });
    w.death = engine::Pooled([line, detail](const BattleUnitCtr& unit) {
        std::string& d = detail->Clear();
        AppendName(d, &unit);
        line(kDeath, d);
    });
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
    bus->watch.skill = engine::Pooled(
        [this, line = std::move(bus->watch.skill)](const BattleUnitCtr& actor, const r_skill* skill,
                                                   const std::vector<BattleUnitCtr*>& targets) {
            const int id = skill ? skill->skill_id : 0;
            if (!HasLogicClass(id))
                ++classless_;
            ++uses_[id];
            line(actor, skill, targets);
        });
    bus->watch.turn = engine::Pooled([this, line = std::move(bus->watch.turn)](const BattleUnitCtr& actor) {
        ++turns_;
        line(actor);
    });
}

double BattleLog::GameSeconds() const {
    return engine::Time::timeAsDouble() - start_;
}

void BattleLog::End(bool win, int turns) {
    if (!out_)
        return;
    *out_ += "end ";
    *out_ += win ? "win" : "lose";
    *out_ += " turns ";
    AppendInt(*out_, turns);
    *out_ += " game-seconds ";
    AppendFixed(*out_, GameSeconds(), 3);
    *out_ += '\n';
}

void BattleLog::Line(const std::string& kind, const std::string& detail) {
    if (!out_)
        return;
    std::string& out = *out_;
    out += '[';
    AppendFixed(out, GameSeconds(), 3);
    out += "] ";
    out += kind;
    out += ' ';
    out += detail;
    out += '\n';
}

}  // namespace battlerunner
