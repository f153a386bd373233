// The sample world as shipped: the master data, the object templates and scenes, the server's reply
// fixtures and their scenario variants, the configuration and the content the server serves, read
// from one source tree (or a small copy of one) for the sample check (SampleCheck.h). Each part is
// read on first use; a file that does not read is kept as a load error, never thrown.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace samplecheck {

using Json = nlohmann::json;

// One JSON file of the tree, by its path below the root ("assets/resources/Prefab/PopUp/X.json").
struct JsonFile {
    std::string path;
    Json doc;
};

// One reply fixture: "devserver/fixtures/api/Unit/Get_p_unit_ListEX.supply.json" is the action
// "api/Unit/Get_p_unit_ListEX" in the variant "supply" (empty for the plain reply).
struct Fixture {
    std::string path;
    std::string action;
    std::string variant;
    Json doc;
};

// A template the client's registry names by its built-in resource path ("Prefab/Start/PF_Loading").
struct CatalogueEntry {
    std::string name;
    std::string path;
};

// A bundle the client loads, by the pair it looks it up with.
struct BundleUse {
    int number = 0;
    std::string name;
    std::string user;  // what loads it, for the finding's text
};

class SampleWorld {
  public:
    struct Options {
        std::filesystem::path root;
        // Content folders served after root/devserver/content (the build's generated content).
        std::vector<std::filesystem::path> extraContent;
        // The template registry's entries; the client's own when not given.
        std::optional<std::vector<CatalogueEntry>> catalogue;
        // The bundles the client loads; the client's own when not given.
        std::optional<std::vector<BundleUse>> bundleUses;
    };

    explicit SampleWorld(Options options);
    ~SampleWorld();
    SampleWorld(const SampleWorld&) = delete;
    SampleWorld& operator=(const SampleWorld&) = delete;

    const std::filesystem::path& Root() const { return options_.root; }

    // assets/masterdata/sample.json (an empty object when it is missing or does not read).
    const Json& Master() const;
    // The rows of one master table (empty when the table is missing).
    const Json& Table(std::string_view table) const;

    // Object templates under assets/resources (not atlases, skeletons or textures), in path order.
    const std::vector<JsonFile>& Templates() const;
    // The template of a resource path ("Prefab/PopUp/pfPopUpMsg"), or nullptr.
    const JsonFile* Template(std::string_view resourcePath) const;
    // Scenes under assets/scenes.
    const std::vector<JsonFile>& Scenes() const;
    // Every file below assets/resources by its path relative to that folder ("Atlas/X.atlas.json").
    const std::set<std::string>& ResourceFiles() const;

    // Every fixture under devserver/fixtures, in path order.
    const std::vector<Fixture>& Fixtures() const;
    // config/dev.json.
    const Json& Config() const;

    const std::vector<CatalogueEntry>& Catalogue() const { return catalogue_; }
    const std::vector<BundleUse>& BundleUses() const { return bundleUses_; }

    // The served file of a content path (a bundle: the platform folder, then "Unit.bundle"): the first
    // content folder that holds it.
    std::optional<std::filesystem::path> Served(std::string_view contentPath) const;
    // A served bundle's manifest by bundle name (the platform folder's <name>.bundle), or nullptr.
    const Json* Bundle(std::string_view name) const;

    // The values of one id kind (Ids.h), as texts.
    const std::set<std::string>& Ids(std::string_view kind) const;

    // Files that were found but did not read, with the reason.
    const std::vector<std::string>& LoadErrors() const { return loadErrors_; }

  private:
    struct Cache;
    Options options_;
    std::vector<CatalogueEntry> catalogue_;
    std::vector<BundleUse> bundleUses_;
    std::unique_ptr<Cache> cache_;
    mutable std::vector<std::string> loadErrors_;
};

// The text of a scalar as the check compares ids: integers without decimals, texts as they stand.
std::string IdText(const Json& value);

}  // namespace samplecheck
