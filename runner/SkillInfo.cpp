/*
 * Prints what the program holds about one skill id as plain text: its logic row, the effects that
 * row's impacts name, its play and any flight row. Each row is walked by skillinfo::Columns, which
 * hands a visitor the name, value and part of a column; Lines puts the top columns on lines of
 * their own, while Text and RowText call each other for whatever is nested inside.
 * RunSkillInfoProgram checks the arguments, sets up the engine and the classes, then does the
 * lookups into a buffer that reaches the caller's stream only if the id is held.
 */
#include "runner/SkillInfo.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "battle/sim/BattleSim.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "runner/BattleRunner.h"
#include "runner/SkillInfoColumns.h"
#include "skills/SkillClasses.h"

namespace battlerunner {
namespace {

using skillinfo::Part;

// True when the column belongs to the part being printed (`Both` prints every column).
bool InPart(Part column, Part printed) {
    return column == Part::Both || printed == Part::Both || column == printed;
}

// Holds for a type that some Columns overload accepts; Text uses it to tell a row from a list.
template <class T>
concept HasColumns = requires(const T& row) {
    skillinfo::Columns(row, [](const char*, const auto&, Part) {});
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Declared ahead of RowText because the two recurse: for a plain type such as int,
// argument-dependent lookup would not find a Text declared later.
template <class T>
std::string Text(const T& v, Part part);

template <class Row>
std::string RowText(const Row& row, Part part) {
    std::string text;
    skillinfo::Columns(row, [&](const char* name, const auto& value, Part column) {
        if (!InPart(column, part))
            return;
        // A column marked Both hands the filter on, so its nested rows are still split by part. A
        // column of a single part prints its nested value whole: filtered again, a nested column
        // of the other part would show under neither heading.
        text += (text.empty() ? "" : ", ") + std::string(name) + " " +
                Text(value, column == Part::Both ? part : Part::Both);
    });
    return "{" + text + "}";
}

// The order of the branches matters. bool is also integral and would print as 1 or 0; a const
// char* also converts to string_view but is caught as a pointer, so it prints "set" and not its
// text; a std::string has to be caught before the list branch, which would print its characters as
// numbers. A type that no branch names must be iterable, or the build fails.
template <class T>
std::string Text(const T& v, Part part) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(v)));
    } else if constexpr (std::is_floating_point_v<T>) {
        // The shortest form that reads back to the same value: 0.1f gives 0.1, where
        // std::to_string would give 0.100000.
        return fmt::format("{}", v);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else if constexpr (std::is_pointer_v<T>) {
        return v ? "set" : "-";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return "\"" + std::string(std::string_view(v)) + "\"";
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return "(" + fmt::format("{}", v.x) + " " + fmt::format("{}", v.y) + " " + fmt::format("{}", v.z) +
               ")";
    } else if constexpr (IsOptional<T>::value) {
        return v ? Text(*v, part) : std::string("-");
    } else if constexpr (HasColumns<T>) {
        return RowText(v, part);
    } else {
        // A list: its entries in order.
        std::string text;
        // An empty list gives "[]"; an entry with no column in the part still shows, as "{}".
        for (const auto& e : v)
            text += (text.empty() ? "" : ", ") + Text(e, part);
        return "[" + text + "]";
    }
}

// One line per column of `row` in `part`: "PREFIX NAME VALUE".
template <class Row>
void Lines(std::ostream& out, const std::string& prefix, const Row& row, Part part) {
    skillinfo::Columns(row, [&](const char* name, const auto& value, Part column) {
        if (!InPart(column, part))
            return;
        out << prefix << name << " " << Text(value, column == Part::Both ? part : Part::Both) << "\n";
    });
}

// A play's part under its heading, "play CLASS outcome" or "play CLASS staging", a column a line.
std::string Heading(const std::string& play, Part part) {
    return "play " + play + (part == Part::Outcome ? " outcome" : " staging") + "\n";
}
constexpr const char* kInBlock = "  ";

// A column marked Both is printed under both headings.
template <class Row>
void PlayLines(std::ostream& out, const std::string& play, const Row& row) {
    for (const Part part : {Part::Outcome, Part::Staging}) {
        out << Heading(play, part);
        Lines(out, kInBlock, row, part);
    }
}

// A kept 261 play's beats come from each use: shown for a use on one target, its flight at the row's
// shortest (a battle draws it on its own stream).
void PlayLines(std::ostream& out, const std::string& play, const family261_beats::Play261Row& row) {
    std::vector<family261_beats::Beat> beats;
    // Without a beats function the list stays empty and no beat lines follow.
    if (row.beats) {
        family261_beats::Use261 use;
        use.targets = 1;
        use.entries = row.defaultCount;
        // A flight is passed only when the row gives a range: low 5 and high 8 pass 0.5, equal
        // bounds pass none.
        if (row.flightHigh > row.flightLow)
            use.flights.push_back(row.flightLow * 0.1f);
        beats = row.beats(use);
    }
    for (const Part part : {Part::Outcome, Part::Staging}) {
        out << Heading(play, part);
        Lines(out, kInBlock, row, part);
        // Both headings list the same beats under the same numbers, from 1, each with its own
        // part's columns.
        for (size_t i = 0; i < beats.size(); ++i)
            out << kInBlock << "beat " << i + 1 << " of one target " << RowText(beats[i], part) << "\n";
    }
}

}  // namespace

// Matches the flag at any position; RunSkillInfoProgram then insists that it comes first, so "5
// --skill-info" ends in the usage message.
bool IsSkillInfoMode(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--skill-info") != args.end();
}

int RunSkillInfoProgram(const std::vector<std::string>& args, std::ostream& shown, std::ostream& err) {
    long long id = 0;
    // The size is tested first, which keeps both index reads in bounds. The upper limit is the
    // largest 32-bit int, so the casts of id to int below lose nothing.
    if (args.size() != 2 || args[0] != "--skill-info" || !Whole(args[1], 0, 2147483647, id)) {
        err << "battle: --skill-info needs one skill id and nothing else\nusage: battle --skill-info ID\n";
        return 2;
    }
    engine::Engine engine{EngineOptionsForBattles()};
    battlesim::PrepareBattleWorld();
    RegisterSkillClasses();
    auto& registry = engine::ComponentRegistry::Global();
    // Written once the id turns out to be held.
    std::ostringstream out;

    const std::string logic = "A_" + std::to_string(id) + "Skill";
    const SkillLogicRow* row = skill_logic::RowOf(logic);
    std::string play = "SP_" + std::to_string(id);
    bool found = false;
    if (row) {
        found = true;
        out << "skill " << id << " logic " << logic << "\n";
        Lines(out, "logic ", *row, Part::Both);
        // Id 12 starts as "SP_12"; a row with a shape names its play class itself.
        if (row->shape != SkillPlayShape::NONE)
            play = TableSkillInfo::PlayClassName(*row);
        std::vector<std::string> effects;
        // Several impacts can name one effect class; each name is kept once, in order of first
        // use.
        for (const SkillImpactRow& impact : row->impacts) {
            const std::string name(impact.effectClass);
            if (!name.empty() && std::find(effects.begin(), effects.end(), name) == effects.end())
                effects.push_back(name);
        }
        for (const std::string& name : effects) {
            if (const ActiveEffectRow* effect = active_effects::RowOf(name)) {
                Lines(out, "effect " + name + " ", *effect, Part::Both);
            } else {
                // A generic kind, or an effect class with steps of its own.
                out << "effect " << name << (registry.Contains(name) ? " class" : " none") << "\n";
            }
        }
    } else {
        out << "skill " << id << " logic " << logic << (registry.Contains(logic) ? " steps" : " none")
            << "\n";
    }
    // The first match wins: a row without a shape ends the search at once, then come the two
    // tables keyed by play name, then the one keyed by id.
    if (row && row->shape == SkillPlayShape::NONE) {
        out << "play -\n";
    } else if (const SkillPlayRow* p = skill_plays::RowOf(play)) {
        found = true;
        PlayLines(out, play, *p);
    } else if (const family261_beats::Play261Row* p261 = family261_beats::PlayRowOf(play)) {
        found = true;
        PlayLines(out, play, *p261);
    } else if (const family211::OlderPlayRow* older = family211::OlderRowOf(static_cast<int>(id))) {
        found = true;
        PlayLines(out, play, *older);
    } else {
        out << "play " << play << (registry.Contains(play) ? " steps" : " none") << "\n";
    }
    // Outside the chain above, so a flight row is printed in addition to whichever play was found.
    if (const family211::Flight211* flight = family211::FlightOf(static_cast<int>(id))) {
        found = true;
        PlayLines(out, play + " flight", *flight);
    }
    // A registered class alone is enough to hold the id. With neither row nor class, the buffered
    // "none" lines are dropped and only the error is written.
    if (!found && !registry.Contains(logic) && !registry.Contains(play)) {
        err << "battle: no skill row or class holds id " << id << "\n";
        return 2;
    }
    shown << out.str();
    return 0;
}

}  // namespace battlerunner
