/*
 * Gives the rules read access to the sample's files, each group loaded on first use and then kept
 * in one cache. The accessors are const but fill that cache and add parse errors to a shared list,
 * so the errors are complete only after the accessors have run. Ids sits on top and asks
 * CollectIds for a kind's values, which are then cached as well. What the accessors return by
 * reference or pointer lives inside the cache and lasts as long as the world.
 */
#include "samplecheck/SampleWorld.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/prefab/PrefabEntries.h"
#include "boot/Common.h"
#include "samplecheck/Ids.h"

namespace samplecheck {

namespace fs = std::filesystem;

namespace {

// A static value, because Table returns a reference and needs something lasting to refer to when a
// table is absent.
const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

// Expands the client's own list of templates, so a new entry there is checked without a change
// here. Entries with an empty path are left out, as they name no file.
std::vector<CatalogueEntry> ClientCatalogue() {
    std::vector<CatalogueEntry> out;
#define SAMPLE_CATALOGUE_ENTRY(member, path) \
    if (std::string_view(path).size())       \
        out.push_back({#member, path});
    PREFAB_TEMPLATE_ENTRIES(SAMPLE_CATALOGUE_ENTRY)
#undef SAMPLE_CATALOGUE_ENTRY
    // The area row's two forms, kept apart from the macro's entries.
    out.push_back({"PF_AreaListItem", "Prefab/P_Mission/PF_AreaListItem"});
    out.push_back({"PF_AreaListItem", "Prefab/Common/PF_AreaListItem"});
    return out;
}

// Works on the path's text alone, without touching the disk, and writes forward slashes on every
// platform, so paths can be compared with the ids and names in the data.
std::string Relative(const fs::path& path, const fs::path& base) {
    return path.lexically_relative(base).generic_string();
}

// Files below `dir` whose names end in `suffix`, in path order.
std::vector<fs::path> FilesBelow(const fs::path& dir, std::string_view suffix) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing folder gives an empty list, not an error.
    if (!fs::is_directory(dir, ec))
        return out;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string name = it->path().filename().string();
        // The length test keeps the subtraction from wrapping round. An empty suffix matches every
        // file.
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(it->path());
    }
    // Directory order is not specified, so sorting is what keeps the order of gaps the same
    // between runs and machines.
    std::sort(out.begin(), out.end());
    return out;
}

// A template's file name has one dot: atlases, skeletons and textures carry a second suffix.
bool IsTemplateFile(const fs::path& path) {
    const std::string name = path.filename().string();
    return std::count(name.begin(), name.end(), '.') == 1;
}

}  // namespace

// An empty optional means "not loaded yet", which is different from a loaded but empty result. The
// maps use std::less<> so that they can be searched with a string_view without building a string.
struct SampleWorld::Cache {
    std::optional<Json> master;
    std::map<std::string, Json, std::less<>> tables;
    std::optional<std::vector<JsonFile>> templates;
    std::map<std::string, size_t, std::less<>> templateByPath;
    std::optional<std::vector<JsonFile>> scenes;
    std::optional<std::set<std::string>> resourceFiles;
    std::optional<std::vector<Fixture>> fixtures;
    std::optional<Json> config;
    std::map<std::string, std::optional<Json>, std::less<>> bundles;
    std::map<std::string, std::set<std::string>, std::less<>> ids;
};

// `options` is moved away first, so the other members must read `options_`. A catalogue or bundle
// list given in the options replaces the client's own.
SampleWorld::SampleWorld(Options options)
    : options_(std::move(options)),
      catalogue_(options_.catalogue ? *options_.catalogue : ClientCatalogue()),
      bundleUses_(options_.bundleUses ? *options_.bundleUses : ClientBundleUses()),
      cache_(std::make_unique<Cache>()) {}

// Defined here because destroying the cache needs the full Cache type, which is declared in this
// file.
SampleWorld::~SampleWorld() = default;

namespace {

std::optional<Json> ReadJson(const fs::path& path, std::vector<std::string>& errors, const fs::path& root) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives nothing and records no error; only text that fails to
    // parse does.
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::exception& e) {
        // Check cuts this text at its first colon into place and message, so the "path: message"
        // form must stay.
        errors.push_back(Relative(path, root) + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace

const Json& SampleWorld::Master() const {
    if (!cache_->master) {
        auto doc = ReadJson(options_.root / "assets/masterdata/sample.json", loadErrors_, options_.root);
        // A missing or broken file, or a root that is no object, becomes an empty object, so
        // callers can look up members without a test.
        cache_->master = doc && doc->is_object() ? std::move(*doc) : Json::object();
    }
    return *cache_->master;
}

const Json& SampleWorld::Table(std::string_view table) const {
    const Json& master = Master();
    const auto it = master.find(std::string(table));
    if (it == master.end() || !it->is_array())
        return EmptyArray();
    return *it;
}

const std::vector<JsonFile>& SampleWorld::Templates() const {
    if (!cache_->templates) {
        std::vector<JsonFile> out;
        const fs::path base = options_.root / "assets/resources";
        for (const fs::path& file : FilesBelow(base, ".json")) {
            if (!IsTemplateFile(file))
                continue;
            if (auto doc = ReadJson(file, loadErrors_, options_.root)) {
                // The 5 is the length of ".json": "Prefab/Common/PF_AreaListItem.json" is filed as
                // "Prefab/Common/PF_AreaListItem". out.size() is read before the push, so it is
                // the index the file is about to get.
                cache_->templateByPath.emplace(
                    Relative(file, base).substr(0, Relative(file, base).size() - 5), out.size());
                out.push_back({Relative(file, options_.root), std::move(*doc)});
            }
        }
        cache_->templates = std::move(out);
    }
    return *cache_->templates;
}

const JsonFile* SampleWorld::Template(std::string_view resourcePath) const {
    // This call must come first, since loading the templates is what fills the path map.
    const auto& all = Templates();
    const auto it = cache_->templateByPath.find(resourcePath);
    return it == cache_->templateByPath.end() ? nullptr : &all[it->second];
}

const std::vector<JsonFile>& SampleWorld::Scenes() const {
    if (!cache_->scenes) {
        std::vector<JsonFile> out;
        for (const fs::path& file : FilesBelow(options_.root / "assets/scenes", ".json")) {
            if (auto doc = ReadJson(file, loadErrors_, options_.root))
                out.push_back({Relative(file, options_.root), std::move(*doc)});
        }
        cache_->scenes = std::move(out);
    }
    return *cache_->scenes;
}

const std::set<std::string>& SampleWorld::ResourceFiles() const {
    if (!cache_->resourceFiles) {
        std::set<std::string> out;
        const fs::path base = options_.root / "assets/resources";
        for (const fs::path& file : FilesBelow(base, ""))
            out.insert(Relative(file, base));
        cache_->resourceFiles = std::move(out);
    }
    return *cache_->resourceFiles;
}

const std::vector<Fixture>& SampleWorld::Fixtures() const {
    if (!cache_->fixtures) {
        std::vector<Fixture> out;
        const fs::path base = options_.root / "devserver/fixtures";
        for (const fs::path& file : FilesBelow(base, ".json")) {
            auto doc = ReadJson(file, loadErrors_, options_.root);
            if (!doc)
                continue;
            const std::string relative = Relative(file, base);
            const std::string stem = relative.substr(0, relative.size() - 5);
            const size_t slash = stem.rfind('/');
            // The search starts at the last slash, so a dot in a folder's name does not count.
            // "api/A/List.late.json" gives the action "api/A/List" and the variant "late"; without
            // a dot the whole stem is the action.
            const size_t dot = stem.find('.', slash == std::string::npos ? 0 : slash);
            Fixture fixture;
            fixture.path = Relative(file, options_.root);
            fixture.action = stem.substr(0, dot);
            fixture.variant = dot == std::string::npos ? "" : stem.substr(dot + 1);
            fixture.doc = std::move(*doc);
            out.push_back(std::move(fixture));
        }
        cache_->fixtures = std::move(out);
    }
    return *cache_->fixtures;
}

const Json& SampleWorld::Config() const {
    if (!cache_->config) {
        auto doc = ReadJson(options_.root / "config/dev.json", loadErrors_, options_.root);
        cache_->config = doc ? std::move(*doc) : Json::object();
    }
    return *cache_->config;
}

std::optional<fs::path> SampleWorld::Served(std::string_view contentPath) const {
    // The sample's own content folder is tried before the extra ones, so its file wins when both
    // hold the same path.
    std::vector<fs::path> folders{options_.root / "devserver/content"};
    folders.insert(folders.end(), options_.extraContent.begin(), options_.extraContent.end());
    for (const fs::path& folder : folders) {
        std::error_code ec;
        const fs::path candidate = folder / std::string(contentPath);
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

const Json* SampleWorld::Bundle(std::string_view name) const {
    auto it = cache_->bundles.find(name);
    if (it == cache_->bundles.end()) {
        std::optional<Json> doc;
        if (auto file = Served(Common::GetPlatformPath() + std::string(name) + ".bundle"))
            doc = ReadJson(*file, loadErrors_, options_.root);
        // A failed lookup is stored too, so a broken bundle is parsed and reported once, however
        // often it is asked for.
        it = cache_->bundles.emplace(std::string(name), std::move(doc)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const std::set<std::string>& SampleWorld::Ids(std::string_view kind) const {
    auto it = cache_->ids.find(kind);
    if (it == cache_->ids.end())
        it = cache_->ids.emplace(std::string(kind), CollectIds(*this, kind)).first;
    return it->second;
}

std::string IdText(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A whole number written as a float reads like an integer, 5001.0 as "5001", while 1.5
        // falls through and keeps its JSON text.
        if (d == static_cast<double>(static_cast<long long>(d)))
            return std::to_string(static_cast<long long>(d));
    }
    return value.dump();
}

}  // namespace samplecheck
