// The table of the sample check's rules, and the walks of the rules over ids, templates and bundles.
#include <functional>
#include <map>

#include "boot/Common.h"
#include "devserver/FixtureStore.h"
#include "samplecheck/Ids.h"
#include "samplecheck/SampleCheck.h"
#include "samplecheck/SkillRules.h"
#include "samplecheck/TemplateParts.h"

namespace samplecheck {

namespace {

// ---- values -------------------------------------------------------------------------------------

// The integer a field's value reads as, as text ("5001" for 5001 or "5001"), or nothing for a
// placeholder, a text that is not a whole number or a structure.
std::optional<std::string> IntegerText(const Json& value) {
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty())
        return std::nullopt;
    // A minus may only lead, and not stand alone: "-12" passes, while "-", "+5" and "5.0" give
    // nothing.
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    }
    // The text goes back as written, so leading zeros stay: "0012" does not become "12".
    return text;
}

// Ids are compared as text, so a leading '-' is enough to count as below zero: "-1" names nothing.
// The empty test must come first, since front() needs at least one character.
bool NamesNothing(const std::string& id) {
    return id.empty() || id == "0" || id.front() == '-';
}

// The fields of `fields` that match: a scope's own rows, else the general ones ("*"), and of those
// only the ones that apply to the row.
std::vector<const IdField*> FieldsOf(const std::vector<IdField>& fields, std::string_view scope,
                                     std::string_view field, const Json& row) {
    std::vector<const IdField*> own, general;
    for (const IdField& f : fields) {
        // The applies test comes before the split by scope. An own field that does not apply to
        // this row therefore does not hide the general ones.
        if (!FieldMatches(f.field, field) || (f.applies && !f.applies(row)))
            continue;
        // The bare "*" is compared literally and first, because as a pattern it would match every
        // scope and land among the scope's own fields.
        if (f.scope == "*")
            general.push_back(&f);
        else if (FieldMatches(f.scope, scope))
            own.push_back(&f);
    }
    // The pointers lead into `fields`, so that table must outlive the result.
    return own.empty() ? general : own;
}

// A master row by its place and its key: the column the table's ids stand in (its first "_id" column
// when no id kind keys on it).
std::string RowName(const std::string& table, const Json& row, size_t index) {
    std::string out = "[" + std::to_string(index) + "]";
    if (!row.is_object())
        return out;
    std::string key;
    for (const IdKind& kind : IdKinds()) {
        for (const IdSource& source : kind.sources) {
            // The first source that fits wins, because `key` is no longer empty after it. The
            // contains test matters as well: the lookup by `key` further down is on a const
            // object, where the key must exist.
            if (key.empty() && source.table == table && row.contains(std::string(source.key)))
                key = source.key;
        }
    }
    for (auto it = row.begin(); key.empty() && it != row.end(); ++it) {
        // The length test asks for something before the suffix: "unit_id" qualifies, a column
        // called just "_id" does not.
        if (it.key().size() > 3 && it.key().compare(it.key().size() - 3, 3, "_id") == 0)
            key = it.key();
    }
    // Row 3 with a unit_id of 5001 gives "[3] (unit_id 5001)". A key column that holds an array or
    // object is left out, and the index alone names the row.
    if (!key.empty() && row[key].is_primitive())
        out += " (" + key + " " + IdText(row[key]) + ")";
    return out;
}

// ---- ids named by master rows -------------------------------------------------------------------

void MasterIds(const SampleWorld& world, Gaps& gaps) {
    // Visits every field of every row of every table and looks up the id it names in the world's
    // set for that kind. Members that are not arrays, and rows that are not objects, have no
    // fields to check and are passed over.
    for (const auto& [table, rows] : world.Master().items()) {
        if (!rows.is_array())
            continue;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Json& row = rows[i];
            if (!row.is_object())
                continue;
            for (const auto& [key, value] : row.items()) {
                // One field may match several entries, and each is checked by itself, so a single
                // value can give more than one gap.
                for (const IdField* field : FieldsOf(MasterIdFields(), table, key, row)) {
                    const bool text = field->kind == "text";
                    // A text key is taken only from a string. For the other kinds a value that is
                    // no whole number falls back to its plain text, so a stray "abc" is looked up
                    // and reported rather than skipped; 5001.0 becomes "5001" and is found like
                    // 5001.
                    std::string id = text ? (value.is_string() ? value.get<std::string>() : std::string())
                                          : IntegerText(value).value_or(IdText(value));
                    // For a text key only the empty string means no id. The number rule would also
                    // drop keys such as "0" or ones that start with '-'.
                    if (text ? id.empty() : NamesNothing(id))
                        continue;
                    // The marker is compared with the bare value, so this has to stand before the
                    // suffix is added.
                    if (!field->none.empty() && id == field->none)
                        continue;
                    // A value "skill_a" in a row whose suffix field holds 3 is looked up as
                    // "skill_a_3".
                    if (!field->suffixField.empty())
                        id += "_" + IdText(row.value(std::string(field->suffixField), Json()));
                    if (!world.Ids(field->kind).count(id))
                        gaps.Add(
                            "assets/masterdata/sample.json " + table + RowName(table, row, i) + "." + key,
                            "names " + std::string(field->kind) + " " + id + ", which has no row");
                }
            }
        }
    }
}

// ---- ids named by reply fixtures ----------------------------------------------------------------

void WalkFixture(const SampleWorld& world, const Fixture& fixture, const Json& node, const std::string& table,
                 const std::string& where, Gaps& gaps) {
    // Elements of an array keep the table name they came with, so the rows of "units": [{...},
    // {...}] are all checked under the scope "units". Only the place gains an index.
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            WalkFixture(world, fixture, node[i], table, where + "[" + std::to_string(i) + "]", gaps);
        return;
    }
    if (!node.is_object())
        return;
    for (const auto& [key, value] : node.items()) {
        // In {"data": {"units": [{"unit_id": 5001}]}} the table name goes from "" to "data" to
        // "units", so unit_id is looked up under "units". A nested object inside a row renames the
        // scope in the same way.
        if (value.is_structured()) {
            // A member whose value holds rows is a table of the reply: its rows' fields are named by it.
            WalkFixture(world, fixture, value, key, where + "." + key, gaps);
            continue;
        }
        for (const IdField* field : FieldsOf(FixtureIdFields(), table, key, node)) {
            // A value that does not read as a number is the unreadable variants' business, not an id.
            const auto id = IntegerText(value);
            // `id` is tested first because the other two conditions read through it.
            if (!id || NamesNothing(*id) || (!field->none.empty() && *id == field->none))
                continue;
            if (!world.Ids(field->kind).count(*id))
                gaps.Add(fixture.path + " " + where.substr(where.empty() ? 0 : 1) + "." + key,
                         "names " + std::string(field->kind) + " " + *id + ", which has no master row");
        }
    }
}

// The root of a reply has no table name, so its own plain fields can match only fields whose scope
// accepts an empty name, or the general ones.
void FixtureIds(const SampleWorld& world, Gaps& gaps) {
    for (const Fixture& fixture : world.Fixtures())
        WalkFixture(world, fixture, fixture.doc, "", "", gaps);
}

// ---- templates and scenes -----------------------------------------------------------------------

using ObjectVisit = std::function<void(const Json& object, const std::string& path)>;

// Visits an object before its children, depth first, and hands on the path of names that leads to
// it. The callers pass the root's name as the first path, so a child "Title" of "PF_Row" is
// visited as "PF_Row/Title".
void WalkObjects(const Json& object, const std::string& path, const ObjectVisit& visit) {
    if (!object.is_object())
        return;
    visit(object, path);
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array())
        return;
    for (const Json& child : *children) {
        // The name is read only from an object, since value() throws on other types. A child that
        // is no object gets an empty name, and the recursive call returns at once without a visit.
        const std::string name = child.is_object() ? child.value("name", std::string()) : std::string();
        // Without this case, a child of an unnamed root would get a path that starts with a slash.
        WalkObjects(child, path.empty() ? name : path + "/" + name, visit);
    }
}

// Every template and scene file with its root object (a scene's objects stand in its "objects" list,
// or at its root).
void ForEachObjectFile(const SampleWorld& world,
                       const std::function<void(const JsonFile&, const Json&)>& fn) {
    for (const JsonFile& file : world.Templates())
        fn(file, file.doc);
    for (const JsonFile& file : world.Scenes()) {
        const auto roots = file.doc.find("objects");
        // A scene may have several roots, so `fn` can be called more than once with the same file.
        // Callers must not take a call to mean a new file.
        if (roots != file.doc.end() && roots->is_array()) {
            for (const Json& root : *roots)
                fn(file, root);
        } else {
            fn(file, file.doc);
        }
    }
}

// Checks the id fields of every component in every template and scene. Unlike the master and
// fixture walks, it starts from the table of fields and looks for each one in the component,
// because a field that is left out can still name an id by its default.
void ComponentIds(const SampleWorld& world, Gaps& gaps) {
    ForEachObjectFile(world, [&](const JsonFile& file, const Json& root) {
        WalkObjects(
            root, root.value("name", std::string()), [&](const Json& object, const std::string& path) {
                const auto components = object.find("components");
                if (components == object.end() || !components->is_array())
                    return;
                for (const Json& component : *components) {
                    if (!component.is_object())
                        continue;
                    const std::string cls = component.value("class", std::string());
                    const Json fields = component.value("fields", Json::object());
                    for (const IdField& field : ComponentIdFields()) {
                        if (field.scope != cls)
                            continue;
                        const auto it = fields.find(std::string(field.field));
                        std::string id;
                        // A missing field takes `whenMissing`, which is empty unless the table
                        // sets it, and an empty id is skipped below.
                        if (it == fields.end())
                            id = std::string(field.whenMissing);
                        else
                            id = IntegerText(*it).value_or(IdText(*it));
                        // This stands before the test for ids that name nothing, which would
                        // otherwise drop the zero. With a `whenZero` of "12", a value of 0 is
                        // looked up as 12.
                        if (id == "0" && !field.whenZero.empty())
                            id = std::string(field.whenZero);
                        if (NamesNothing(id))
                            continue;
                        if (!world.Ids(field.kind).count(id))
                            gaps.Add(file.path + " " + path + " " + cls + "." + std::string(field.field),
                                     (it == fields.end() ? "left out, so it " : "") + std::string("names ") +
                                         std::string(field.kind) + " " + id +
                                         ", which the sample does not hold");
                    }
                }
            });
    });
}

void CatalogueFiles(const SampleWorld& world, Gaps& gaps) {
    for (const CatalogueEntry& entry : world.Catalogue()) {
        // Template() knows only files that were read as JSON, so an entry whose file does not
        // parse is reported here as well as under "reads".
        if (!world.Template(entry.path))
            gaps.Add("the template registry's " + entry.name,
                     "names \"" + entry.path + "\", which has no file under assets/resources");
    }
}

// The object at a child path below a template's root, or nullptr.
const Json* ChildAt(const Json& root, std::string_view path) {
    // Goes down one name per turn, taking the first child with that name and not coming back to
    // try a later one of the same name. An empty path gives the root itself.
    const Json* at = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // With "Body/Title" the first turn takes "Body" and leaves "Title"; the second finds no
        // slash, takes the rest and empties the path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto children = at->find("children");
        if (children == at->end() || !children->is_array())
            return nullptr;
        const Json* found = nullptr;
        for (const Json& child : *children) {
            if (child.is_object() && child.value("name", std::string()) == name) {
                found = &child;
                break;
            }
        }
        if (!found)
            return nullptr;
        at = found;
    }
    return at;
}

// The class must match exactly. An object without a component list simply carries nothing.
bool CarriesComponent(const Json& object, std::string_view cls) {
    const auto components = object.find("components");
    if (components == object.end() || !components->is_array())
        return false;
    for (const Json& component : *components) {
        if (component.is_object() && component.value("class", std::string()) == cls)
            return true;
    }
    return false;
}

// Each part is "path" or "path:Class". "Body/Button:BoxCollider" asks for a child Button under
// Body and for a BoxCollider on it; ":BoxCollider" asks for it on the anchor itself, as the empty
// path leads there.
void CheckParts(const std::string& where, const Json& anchor, const TemplateParts& entry, Gaps& gaps) {
    for (std::string_view part : entry.parts) {
        const size_t colon = part.find(':');
        const std::string_view path = part.substr(0, colon);
        const Json* object = ChildAt(anchor, path);
        if (!object) {
            // When the object is missing, its component is not reported too: one gap per part is
            // enough.
            gaps.Add(where, "lacks the part \"" + std::string(path) + "\"");
            continue;
        }
        if (colon != std::string_view::npos && !CarriesComponent(*object, part.substr(colon + 1)))
            gaps.Add(where, "\"" + std::string(path) + "\" lacks its " + std::string(part.substr(colon + 1)));
    }
}

// An anchor takes one of three forms: a template's path, '@' and an object's name, or '#' and a
// component class. The last two are searched for in every template and scene, and the parts are
// checked below each object that matches, so one entry can be checked many times.
void TemplatePartsRule(const SampleWorld& world, Gaps& gaps) {
    for (const TemplateParts& entry : TemplatePartsTable()) {
        // front() needs a character, so an empty anchor gets a mark of its own and is treated as a
        // path.
        const char mark = entry.anchor.empty() ? '\0' : entry.anchor.front();
        if (mark != '@' && mark != '#') {
            const JsonFile* file = world.Template(entry.anchor);
            if (!file)
                gaps.Add(std::string(entry.anchor),
                         "has no file under assets/resources, so none of its parts");
            else
                CheckParts(file->path, file->doc, entry, gaps);
            continue;
        }
        const std::string_view key = entry.anchor.substr(1);
        ForEachObjectFile(world, [&](const JsonFile& file, const Json& root) {
            WalkObjects(root, root.value("name", std::string()),
                        [&](const Json& object, const std::string& path) {
                            const bool anchored = mark == '@' ? object.value("name", std::string()) == key
                                                              : CarriesComponent(object, key);
                            if (anchored)
                                CheckParts(file.path + " " + path, object, entry, gaps);
                        });
        });
    }
}

// A drop target of a drag (an object tagged "UNIT_SLOT") is found by a hit test, so it needs a collider
// and a place of its own among its sibling targets.
void DropTargets(const SampleWorld& world, Gaps& gaps) {
    ForEachObjectFile(world, [&](const JsonFile& file, const Json& root) {
        WalkObjects(root, root.value("name", std::string()),
                    [&](const Json& object, const std::string& path) {
                        const auto children = object.find("children");
                        if (children == object.end() || !children->is_array())
                            return;
                        // The map is made anew for each parent, so only direct siblings are
                        // compared. Positions are relative to nothing else here, and targets under
                        // different parents may share one.
                        std::map<std::string, std::string> places;
                        for (const Json& child : *children) {
                            if (!child.is_object() || child.value("tag", std::string()) != "UNIT_SLOT")
                                continue;
                            const std::string name = child.value("name", std::string());
                            const std::string where = file.path + " " + path + "/" + name;
                            if (!CarriesComponent(child, "BoxCollider"))
                                gaps.Add(where, "is a drop target (tag UNIT_SLOT) without a BoxCollider");
                            // The place is compared by its JSON text, and a target without a
                            // position counts as standing at [0,0,0].
                            const std::string place = child.value("position", Json::array({0, 0, 0})).dump();
                            // emplace keeps the first entry for a place, so with three targets on
                            // one spot the second and the third are both reported against the
                            // first.
                            const auto [at, fresh] = places.emplace(place, name);
                            if (!fresh)
                                gaps.Add(where, "is a drop target at the place of its sibling \"" +
                                                    at->second + "\" " + place);
                        }
                    });
    });
}

// ---- bundles ------------------------------------------------------------------------------------

constexpr std::string_view kBundleList = "api/LoadAssetBundle/LoadAssetBundleEX";

// Compares in both directions: every bundle the list names must exist in the served content, and
// every bundle the client uses must be in the list under its number and name.
void ServedBundles(const SampleWorld& world, Gaps& gaps) {
    const Fixture* list = nullptr;
    for (const Fixture& fixture : world.Fixtures()) {
        // Only the plain reply counts; a variant of the list has a non-empty `variant` and is
        // passed over.
        if (fixture.action == kBundleList && fixture.variant.empty())
            list = &fixture;
    }
    if (!list) {
        gaps.Add("devserver/fixtures/" + std::string(kBundleList) + ".json",
                 "is missing: no bundle is listed");
        // Going on without a list would report every bundle the client uses, all for the same
        // cause.
        return;
    }
    std::map<int, std::vector<std::string>> listed;
    const Json rows = list->doc.value("data", Json::array());
    for (const Json& row : rows) {
        if (!row.is_object())
            continue;
        const auto number = IntegerText(row.value("assetbundle_no", Json()));
        const std::string name = row.value("assetbundle_name", std::string());
        // Several names may stand under one number, so they are gathered in a list. A row without
        // a readable number is left out of `listed` but its file is still looked for, with "?" in
        // the message.
        if (number)
            listed[std::stoi(*number)].push_back(name);
        if (!name.empty() && !world.Served(Common::GetPlatformPath() + name + ".bundle"))
            gaps.Add(list->path, "lists bundle " + number.value_or("?") + " \"" + name +
                                     "\", which the server's content does not hold");
    }
    for (const BundleUse& use : world.BundleUses()) {
        const auto it = listed.find(use.number);
        // Both number and name must agree: a bundle listed under another number counts as not
        // listed.
        const bool found = it != listed.end() &&
                           std::find(it->second.begin(), it->second.end(), use.name) != it->second.end();
        if (!found)
            gaps.Add(list->path, "does not list bundle " + std::to_string(use.number) + " \"" + use.name +
                                     "\", which the client loads " + use.user + " from");
    }
}

// Reads every part of the world, so the files that do not read are known (Check reports them).
void Reads(const SampleWorld& world, Gaps&) {
    // The results are dropped on purpose; each call fills the world's cache and records its load
    // errors. This lets a run of "reads" alone find the same files as a full run. A new kind of
    // JSON file with its own reader needs a call here.
    world.Master();
    world.Templates();
    world.Scenes();
    world.Fixtures();
    world.Config();
}

// A variant laid over a fixture names only what it changes, so the server's reply from it (read by the
// server's own fixture store) keeps every table the path's plain reply holds.
void VariantReplies(const SampleWorld& world, Gaps& gaps) {
    const devserver::FixtureStore store(world.Root() / "devserver/fixtures");
    for (const Fixture& fixture : world.Fixtures()) {
        if (fixture.variant.empty() || !fixture.doc.is_object() || !fixture.doc.contains("{{over}}"))
            continue;
        std::optional<Json> plain, variant;
        try {
            // The same action is asked for twice, first with no variant and then with only this
            // one, so that any difference between the two replies comes from the variant.
            plain = store.Reply(fixture.action, {}, Json::object(), 0);
            variant = store.Reply(fixture.action, {fixture.variant}, Json::object(), 0);
        } catch (const std::exception& e) {
            // A failure becomes a gap of this fixture, so the other fixtures are still checked.
            gaps.Add(fixture.path, std::string("does not read: ") + e.what());
            continue;
        }
        if (!plain || !variant || !plain->is_object() || !variant->is_object())
            continue;
        // Only the names of top-level members are compared, and in one direction: a variant may
        // change values or add members, but not lose one.
        for (const auto& [key, value] : plain->items()) {
            if (!variant->contains(key))
                gaps.Add(fixture.path, "lays over its path's reply but its reply lacks \"" + key + "\"");
        }
    }
}

// Each picture of a bundle the client loads pictures from, for every id of the kinds it pictures: an
// atlas named the id, the bundle's suffix and "Atlas".
void BundlePictures(const SampleWorld& world, Gaps& gaps) {
    for (const BundleUse& use : world.BundleUses()) {
        // A use without picture kinds has no atlases to expect, and its bundle is not opened here.
        if (use.pictures.empty())
            continue;
        const Json* bundle = world.Bundle(use.name);
        // Bundle() gives nullptr both for a file that is not served and for one that does not
        // parse. One gap then stands for all its pictures.
        if (!bundle) {
            gaps.Add(Common::GetPlatformPath() + use.name + ".bundle",
                     "is not served, so none of its " + use.user + " shows");
            continue;
        }
        const Json assets = bundle->value("assets", Json::object());
        for (const std::string& kind : use.pictures) {
            for (const std::string& id : world.Ids(kind)) {
                if (NamesNothing(id))
                    continue;
                // With a suffix of "_S", id 5001 needs an asset called "5001_SAtlas". Its kind
                // must be "atlas" too, so another asset under that name does not pass.
                const std::string atlas = id + use.suffix + "Atlas";
                const auto it = assets.find(atlas);
                if (it == assets.end() || !it->is_object() || it->value("kind", std::string()) != "atlas")
                    gaps.Add(Common::GetPlatformPath() + use.name + ".bundle",
                             "has no atlas \"" + atlas + "\" for " + kind + " " + id + " (" + use.user + ")");
            }
        }
    }
}

}  // namespace

// The table is built once and lives to the end of the program, so the pointers FindRule gives out
// stay valid. Its order is the order in which gaps are reported. The name "reads" is also written
// out in Check, which adds the load errors under it, so the two must change together.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"reads", "a master data, template, scene, fixture or configuration file does not read as JSON",
         Reads},
        {"master-ids",
         "a master row's field names an id (a unit, skill, area, item, text key...) with no row", MasterIds},
        {"fixture-ids", "a reply fixture or scenario names an id with no master row", FixtureIds},
        {"variant-replies", "a scenario's variant laid over a reply loses a table of the plain reply",
         VariantReplies},
        {"control-ids", "a template's or scene's control names an id (a help topic...) with no master row",
         ComponentIds},
        {"catalogue-files", "a template the client's registry names has no file", CatalogueFiles},
        {"template-parts", "a template lacks a part its screens find", TemplatePartsRule},
        {"served-bundles", "a bundle the client loads is not listed or not served by the server",
         ServedBundles},
        {"bundle-pictures", "a picture bundle lacks the atlas of an id the sample shows", BundlePictures},
        {"drop-targets", "a drag's drop target has no collider or shares its place with another",
         DropTargets},
        {"skill-carriers",
         "a skill, passive or equipment effect class has no master rows, or nothing fighting carries it",
         SkillCarriers},
        {"skill-values",
         "a level-row field holds no number of turns, seconds or percent where an effect of its skill reads "
         "one",
         SkillValues},
        {"unit-weapons", "a unit or a weapon piece names no weapon kind of the battle's", UnitWeapons},
        {"branch-values",
         "a unit's, piece's or profile's branch or a supply's branch condition is none of the class branches "
         "its readers compare with",
         BranchValues},
        {"unit-rarities",
         "a unit's birth or current rarity, a draw pool's rarity or a limit-break or skill-cost row's rarity "
         "is "
         "outside what its readers take",
         UnitRarities},
    };
    return rules;
}

}  // namespace samplecheck
