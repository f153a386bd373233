// What the sample's ids name: each id kind is the set of values some master rows key on, and the
// field tables say which field of a master row, a reply fixture's table or a template's component
// names an id of which kind. The rules (SampleRules.h) walk the data with these tables.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "samplecheck/SampleWorld.h"

namespace samplecheck {

// A column whose values are ids of a kind: a master table's key ("data1", "unit_id").
struct IdSource {
    std::string_view table;
    std::string_view key;
};

struct IdKind {
    std::string_view name;
    std::vector<IdSource> sources;
};

// Every id kind; "item" is everything a reward or a bag can hold.
const std::vector<IdKind>& IdKinds();
// The values of one kind in the world's master data; empty for an unknown kind.
std::set<std::string> CollectIds(const SampleWorld& world, std::string_view kind);

// A field that names an id. `field` may hold '#' for a run of digits ("reward#_id") and '*' for any
// text ("*_tk"). A value of 0, "0", "" or below 0 names nothing, and so does `none` (a marker value
// the field's reader takes for "no id"), unless `whenZero` gives the id its reader takes then;
// `whenMissing` likewise for a component field the template leaves out. With `suffixField` the id is
// the value, "_" and that field of the same row (a text key per level). `applies`, when given, says
// which rows the field names an id in (a reward that is a dialogue on some quests and an item on the
// rest).
struct IdField {
    std::string_view scope;
    std::string_view field;
    std::string_view kind;
    std::string_view none = {};
    std::string_view suffixField = {};
    std::string_view whenZero = {};
    std::string_view whenMissing = {};
    bool (*applies)(const Json& row) = nullptr;
};

// Master rows: scope is the table.
const std::vector<IdField>& MasterIdFields();
// Reply fixtures: scope is the name of the reply's table (the member whose rows hold the field).
const std::vector<IdField>& FixtureIdFields();
// Templates and scenes: scope is the component's class.
const std::vector<IdField>& ComponentIdFields();

bool FieldMatches(std::string_view pattern, std::string_view field);

// The bundles the client's loaders look pictures, figures and effects up in.
std::vector<BundleUse> ClientBundleUses();

}  // namespace samplecheck
