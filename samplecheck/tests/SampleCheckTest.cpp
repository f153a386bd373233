// The check itself: each rule finds its kind of gap in a small world that holds one, and nothing in
// the same world with the gap mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "samplecheck/SampleCheck.h"

namespace samplecheck {
namespace {

namespace fs = std::filesystem;

// A small source tree in the test's temporary folder: files by path, the catalogue and the bundle
// uses given by the case.
class SmallWorld {
  public:
    // The counter gives each world of the process its own folder ("sample-world-1", then
    // "sample-world-2"), so two that live at once do not mix files. Clearing the folder first
    // drops what an earlier run that was cut short may have left under the same name, which could
    // otherwise add gaps or hide them.
    SmallWorld() {
        static int made = 0;
        root_ = fs::temp_directory_path() / ("sample-world-" + std::to_string(++made));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    // The error_code form reports a failed removal through ec rather than by an exception, which
    // would end the whole test program if it left a destructor.
    ~SmallWorld() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Makes the folders on the way and replaces a file that is already there, which is how a mend
    // is laid over a case's first text. The stream is a temporary, so the file is flushed and
    // closed when the statement ends and a check straight after it reads the full text.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = root_ / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Remove(const std::string& path) { fs::remove(root_ / path); }
    // Builds a new SampleWorld over the folder at every call, so nothing read by an earlier check
    // is carried over and a file written in between counts. The catalogue and the bundle uses come
    // with each call; a case that needs them has to pass them again for its second check.
    std::vector<Gap> Check(std::string_view rule, std::vector<CatalogueEntry> catalogue = {},
                           std::vector<BundleUse> uses = {}) const {
        SampleWorld::Options options;
        options.root = root_;
        options.catalogue = std::move(catalogue);
        options.bundleUses = std::move(uses);
        SampleWorld world(options);
        return samplecheck::Check(world, rule);
    }

  private:
    fs::path root_;
};

// One indented line per gap. It serves as the message of failed expectations, and the template
// parts test also searches it for the texts it expects.
std::string Listed(const std::vector<Gap>& gaps) {
    std::string out;
    for (const Gap& gap : gaps)
        out += "  " + Describe(gap) + "\n";
    return out;
}

// One case: a world with one gap of the rule's kind, and the edit that mends it.
struct GapCase {
    // Becomes the last part of the test's name in googletest, so it has to be unique among the
    // cases and made of letters and digits, without spaces or dashes.
    const char* name;
    const char* rule;
    // Text by path, the path relative to the world's root. Whatever the rule reads has to be in
    // here, since the world starts empty.
    std::map<std::string, std::string> files;
    std::string found;  // a text the gap's description holds
    // Written over the same world after the first check, so it names just the files that change or
    // are added; the others stay as they were. It cannot take a file away.
    std::map<std::string, std::string> mend;
    // The same catalogue and uses go into both checks, before and after the mend. The two last
    // fields have defaults so that a case about files alone can leave them out.
    std::vector<CatalogueEntry> catalogue = {};
    std::vector<BundleUse> uses = {};
};

// Relative on purpose: the same text finds the shipped file below CLIENT_SOURCE_DIR and names the
// file's place in a small world.
constexpr const char* kMaster = "assets/masterdata/sample.json";

// The shipped master data and team files, as texts a case writes into its world: the skills' rules walk
// every class the code registers, so their worlds are the shipped one with one gap put back.
nlohmann::json ShippedMaster() {
    // Reads and parses anew at every call, so a caller may change the result freely. A missing or
    // broken file makes parse throw, which stops the tests that need it rather than giving them an
    // empty master.
    std::ifstream in(fs::path(CLIENT_SOURCE_DIR) / kMaster, std::ios::binary);
    return nlohmann::json::parse(in);
}

// The files with units a player fights with beside them: the team files and the replies that hold units
// or pieces (the accounts and their scenarios).
std::map<std::string, std::string> WithTeams(std::map<std::string, std::string> files) {
    // Adds the shipped files to those the caller passes in, under their paths relative to the
    // source tree. A shipped file replaces a caller's entry of the same path, so a case that
    // changes a team file has to do so after this call.
    const fs::path root(CLIENT_SOURCE_DIR);
    auto add = [&](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, a text that is no JSON gives a discarded value; that is not
        // an object, so the next test skips the file instead of throwing.
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        // Either table is enough: a reply that holds pieces and no units still counts, as its
        // pieces may be worn. Files with neither are left out, which keeps the small world small.
        if (doc.is_object() && (doc.contains("p_unit") || doc.contains("p_equip")))
            files[fs::relative(file, root).string()] = text.str();
    };
    for (const auto& entry : fs::directory_iterator(root / "assets/teams"))
        add(entry.path());
    // The fixtures lie in nested folders, so this walk goes down into them, while the team files
    // are read from one folder. Folders and files of other extensions are passed over here.
    for (const auto& entry : fs::recursive_directory_iterator(root / "devserver/fixtures"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            add(entry.path());
    return files;
}

// Applies the change to a fresh copy and returns it as text, so one case's gap cannot leak into
// the next. The change takes the whole document by reference and may touch several tables.
template <class Change>
std::string ShippedMasterWith(Change change) {
    nlohmann::json master = ShippedMaster();
    change(master);
    return master.dump();
}

// Removes every row of the skill, however many there are: remove_if moves the rows that stay to
// the front and erase cuts off the rest. With no match nothing is cut. Each row must have a
// skill_id, because reading a missing key of a const object is undefined in this JSON library.
void EraseRowsOf(nlohmann::json& rows, int skill) {
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const nlohmann::json& r) { return r["skill_id"] == skill; }),
               rows.end());
}

constexpr const char* kSampleTeam = "assets/teams/sample_team.json";

// The shipped sample team with the first `from` in its text made `to` (none when `from` is empty).
std::string SampleTeamWith(const std::string& from, const std::string& to) {
    // Works on the text rather than on parsed JSON, so `from` has to match the file's spacing
    // exactly, such as "\"weapon_id\": 630001" with its one blank.
    std::ifstream in(fs::path(CLIENT_SOURCE_DIR) / kSampleTeam, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string team = text.str();
    // Searching for an empty text would succeed at position 0 and put `to` in front of the file,
    // so an empty `from` counts as not found. A `from` the file does not hold also returns the
    // text unchanged; the case then finds no gap and fails, which shows that the shipped team has
    // moved on.
    if (const size_t at = from.empty() ? std::string::npos : team.find(from); at != std::string::npos)
        team.replace(at, from.size(), to);
    return team;
}

// A level-row field of the skill's first level set to a value.
auto SetLevel1(int skill, const char* field, int value) {
    // Captures by value because the returned function runs after SetLevel1 has ended. The field
    // name is kept as a pointer, so it should be a literal. SetLevel1(231029, "value1", 140)
    // changes the level 1 row alone; the skill's higher levels keep their values, so the rule
    // reports one gap and not one per level.
    return [=](nlohmann::json& m) {
        for (nlohmann::json& l : m["r_skill_level"])
            if (l["skill_id"] == skill && l["skill_level"] == 1)
                l[field] = value;
    };
}

// The skills' and weapons' gaps, each put back: a skill row gone, a skill its carrier no longer carries, a
// provocation lasting 140 turns, a chance of 175 %, a team unit's weapon of 300001, a server-filled unit's
// of 1, a unit with another unit's weapon and a weapon piece of kind 1.
std::vector<GapCase> SkillCases() {
    // Serves twice: as the mend of cases that changed the master data, and as the untouched master
    // of cases whose gap lies in a team file or a reply.
    const std::string shipped = ShippedMaster().dump();
    return {
        {"ASkillClassWithNoMasterRow",
         "skill-carriers",
         WithTeams({{kMaster, ShippedMasterWith([](nlohmann::json& m) {
                         // The skill leaves both tables, its row and its level rows. The test
                         // accepts exactly one gap, so the rule has to report the missing row once
                         // and not each missing level besides.
                         EraseRowsOf(m["r_skill"], 281040);
                         EraseRowsOf(m["r_skill_level"], 281040);
                     })}}),
         "281040 (skill logic A_281040Skill): no r_skill row",
         {{kMaster, shipped}}},
        {"AnEquipmentEffectWithNoMasterRow",
         "skill-carriers",
         WithTeams({{kMaster, ShippedMasterWith([](nlohmann::json& m) {
                         // The same removal for an equipment effect: the class is still registered
                         // in the code, so the rule has to notice that its row is gone although no
                         // table mentions it any more.
                         EraseRowsOf(m["r_skill"], 242301);
                         EraseRowsOf(m["r_skill_level"], 242301);
                     })}}),
         "242301 (equipment effect B_EQ_242301): no r_skill row",
         {{kMaster, shipped}}},
        {"ASkillNothingFightingCarries",
         "skill-carriers",
         WithTeams({{kMaster, ShippedMasterWith([](nlohmann::json& m) {
                         // The skill keeps its rows and loses its carriers: each of the three
                         // skill slots that names 281060 is set to 0, in all units of the table.
                         // Clearing one unit alone could leave another carrier and so no gap.
                         for (nlohmann::json& u : m["data1"])
                             for (const char* k : {"skill_1_id", "skill_2_id", "skill_3_id"})
                                 if (u[k] == 281060)
                                     u[k] = 0;
                     })}}),
         "281060 (skill logic A_281060Skill): no enemy of a field, unit of a team or account, or worn piece",
         {{kMaster, shipped}}},
        {"APowerWhereADurationIsRead",
         "skill-values",
         {{kMaster, ShippedMasterWith(SetLevel1(231029, "value1", 140))}},
         "231029 level 1: value1 140, which B_Active_231029_A's duration reads as turns (1 to 10)",
         {{kMaster, shipped}}},
        {"AnOwnedUnitWithNoWeaponKind",
         "unit-weapons",
         [&] {
             // The map is built in a function called on the spot, because the changed team has to
             // go in after WithTeams has put the shipped one under the same path.
             auto files = WithTeams({{kMaster, shipped}});
             // Only the first unit with weapon 630001 is changed, which gives the single gap the
             // test asks for. The mend passes two empty texts to get the shipped team back.
             files[kSampleTeam] = SampleTeamWith("\"weapon_id\": 630001", "\"weapon_id\": 300001");
             return files;
         }(),
         "(unit 111001): weapon_id 300001 is no weapon kind",
         {{kSampleTeam, SampleTeamWith("", "")}}},
        {"AServerFilledUnitOfNoWeaponKind",
         "unit-weapons",
         [&] {
             // The reply names its unit by a placeholder, so there is no master row to hold the
             // weapon against; the kind alone decides. Weapon 1 is a gap, while 630002 in the mend
             // is accepted for that unit.
             auto files = WithTeams({{kMaster, shipped}});
             files["devserver/fixtures/api/Unit/SetUnitPieceEX.json"] =
                 R"({"p_unit": [{"unit_uid": 31, "unit_id": "{{form.unit_id}}", "weapon_id": 1}]})";
             return files;
         }(),
         "unit_uid 31 (unit {{form.unit_id}}): weapon_id 1 is no weapon kind",
         {{"devserver/fixtures/api/Unit/SetUnitPieceEX.json",
           R"({"p_unit": [{"unit_uid": 31, "unit_id": "{{form.unit_id}}", "weapon_id": 630002}]})"}}},
        {"AUnitWithAnotherUnitsWeapon",
         "unit-weapons",
         [&] {
             // 630002 is itself a weapon kind, as the mend of the case above relies on, so this
             // gap can come only from comparing the unit with its master row.
             auto files = WithTeams({{kMaster, shipped}});
             files[kSampleTeam] = SampleTeamWith("\"weapon_id\": 630001", "\"weapon_id\": 630002");
             return files;
         }(),
         // Unit 111001's master row names weapon 630001.
         "(unit 111001): weapon_id 630002 is not its master row's 630001",
         {{kSampleTeam, SampleTeamWith("", "")}}},
        {"AWeaponPieceOfNoWeaponKind",
         "unit-weapons",
         {{kMaster, ShippedMasterWith([](nlohmann::json& m) {
               // Changes one piece of the table by its id. No team files are needed: the rule
               // reads the pieces from the master data.
               for (nlohmann::json& e : m["r_equip"])
                   if (e["equip_id"] == 1101101)
                       e["type"] = 1;
           })}},
         "weapon 1101101: type 1 is no weapon kind",
         {{kMaster, shipped}}},
        // A branch put back in the form of its kind (1 to 3) where the card, the filters and the wearer
        // lists compare with 130201 to 130203: a master unit, a skill cost row, a team unit, a reply's
        // piece and a chat profile's unit; a piece of no branch (0) is no gap, a unit of none is.
        {"AMasterUnitsBranchOfOne",
         "branch-values",
         {{kMaster, ShippedMasterWith([](nlohmann::json& m) {
               // The unit is picked by id but the expected text names it by place, data1[0], so
               // 110001 has to stay the first unit of the shipped table.
               for (nlohmann::json& u : m["data1"])
                   if (u["unit_id"] == 110001)
                       u["branch"] = 1;
           })}},
         "data1[0]: branch 1 is none of 130201, 130202, 130203",
         {{kMaster, shipped}}},
        {"ASkillCostRowsBranchOfThree",
         "branch-values",
         {{kMaster, ShippedMasterWith([](nlohmann::json& m) { m["r_skill_exp"][0]["branch"] = 3; })}},
         "r_skill_exp[0]: branch 3",
         {{kMaster, shipped}}},
        {"ATeamUnitsBranchOfTwo",
         "branch-values",
         {{kSampleTeam, SampleTeamWith("\"branch\": 130201", "\"branch\": 2")}},
         "p_unit[0]: branch 2",
         {{kSampleTeam, SampleTeamWith("", "")}}},
        {"ARepliesPieceAndProfile",
         "branch-values",
         {{"devserver/fixtures/api/Equip/Get_p_equip_ListEX.json",
           R"({"p_equip": [{"equip_uid": "7", "branch": "0"}, {"equip_uid": "8", "branch": "1"}]})"}},
         "p_equip[1]: branch 1",
         {{"devserver/fixtures/api/Equip/Get_p_equip_ListEX.json",
           R"({"p_equip": [{"equip_uid": "7", "branch": "0"}, {"equip_uid": "8", "branch": "130201"}]})"}}},
        // A supply's branch condition: 0 is none, a class branch is a condition, a kind's number is neither.
        {"ASupplysBranchConditionOfTwo",
         "branch-values",
         {{kMaster, ShippedMasterWith([](nlohmann::json& m) { m["data91"][0]["include_branch"] = 2; })}},
         "data91[0]: include_branch 2 is none of 130201, 130202, 130203",
         {{kMaster,
           ShippedMasterWith([](nlohmann::json& m) { m["data91"][0]["include_branch"] = 130202; })}}},
        {"AChatProfilesUnitOfNoBranch",
         "branch-values",
         {{"devserver/fixtures/api/Chat/Get_p_chat_infoEx.json",
           R"({"p_chat_profile": [{"unit_id": "110001", "unit_branch": "0"}]})"}},
         "p_chat_profile[0]: unit_branch 0",
         {{"devserver/fixtures/api/Chat/Get_p_chat_infoEx.json",
           R"({"p_chat_profile": [{"unit_id": "110001", "unit_branch": "130203"}]})"}}},
        {"AChanceAboveAHundred",
         "skill-values",
         {{kMaster, ShippedMasterWith(SetLevel1(251043, "value1", 175))}},
         "251043 level 1: value1 175, which B_Active_251043's landing chance reads as a percent",
         {{kMaster, shipped}}},
    };
}

// Built at the first call and kept, so the parameterised tests and EachHasACase go over the same
// list and the shipped files are read once for it.
const std::vector<GapCase>& Cases() {
    static const std::vector<GapCase> cases = [] {
        // These first cases write tiny hand-made worlds that hold just the rows their rule
        // compares; the ones that need the shipped data are added at the end.
        std::vector<GapCase> all = {
            {"AFileThatDoesNotRead",
             "reads",
             {{"devserver/fixtures/api/Unit/Get_p_unit_ListEX.json", R"({"p_unit": [)"}},
             "devserver/fixtures/api/Unit/Get_p_unit_ListEX.json",
             {{"devserver/fixtures/api/Unit/Get_p_unit_ListEX.json", R"({"p_unit": []})"}}},
            {"ASkillAUnitRowNamesWithNoRow",
             "master-ids",
             {{kMaster, R"({"data1": [{"unit_id": 110001, "skill_1_id": 261010, "skill_2_id": 0}],
                        "r_skill": [{"skill_id": 211001}]})"}},
             "data1[0] (unit_id 110001).skill_1_id: names skill 261010",
             {{kMaster, R"({"data1": [{"unit_id": 110001, "skill_1_id": 261010, "skill_2_id": 0}],
                        "r_skill": [{"skill_id": 261010}]})"}}},
            {"ATextKeyWithNoTranslation",
             "master-ids",
             {{kMaster, R"({"r_piece": [{"piece_id": 40001, "name_tk": "PIECE_NAME_40001"}],
                        "r_translation": [{"keyword": "PIECE_NAME_40002"}]})"}},
             "names text PIECE_NAME_40001",
             {{kMaster, R"({"r_piece": [{"piece_id": 40001, "name_tk": "PIECE_NAME_40001"}],
                        "r_translation": [{"keyword": "PIECE_NAME_40001"}]})"}}},
            {"AFixtureUnitWithNoMasterRow",
             "fixture-ids",
             {{kMaster, R"({"data1": [{"unit_id": 110001}]})"},
              // A placeholder and a text that is no number are the readers' business, not ids.
              {"devserver/fixtures/api/Unit/Get_p_unit_ListEX.supply.json",
               R"({"p_unit": [{"unit_id": "110002"}, {"unit_id": "{{form.unit_id}}"}, {"unit_id": "not a number"}]})"}},
             "Get_p_unit_ListEX.supply.json p_unit[0].unit_id: names unit 110002",
             {{kMaster, R"({"data1": [{"unit_id": 110001}, {"unit_id": 110002}]})"}}},
            {"AVariantOverAFileWithoutThePlainTables",
             "variant-replies",
             {{"devserver/fixtures/api/Common/getUserDataNeoEX.json",
               R"({"UserData": [{"lon": "300"}], "p_unit": []})"},
              {"devserver/fixtures/api/Common/getUserDataNeoEX.team.json",
               R"({"{{over}}": "units.json", "p_unit": [{}]})"},
              {"devserver/fixtures/api/Common/units.json", R"({"p_unit": []})"}},
             "getUserDataNeoEX.team.json: lays over its path's reply but its reply lacks \"UserData\"",
             {{"devserver/fixtures/api/Common/units.json",
               R"({"{{over}}": "getUserDataNeoEX.json", "p_unit": []})"}}},
            {"AHelpButtonWhoseTopicHasNoRows",
             "control-ids",
             {{kMaster, R"({"r_help_text": [{"major_num": 1}]})"},
              {"assets/resources/Prefab/X/PF_Bag.json",
               R"({"name": "PF_Bag", "children": [{"name": "Help", "components":
               [{"class": "Help_Button_Ctr", "fields": {"major_num": 8}}]}]})"}},
             "PF_Bag/Help Help_Button_Ctr.major_num: names help_topic 8",
             {{kMaster, R"({"r_help_text": [{"major_num": 1}, {"major_num": 8}]})"}}},
            {"AHelpButtonWithoutATopicOpensTheFirst",
             "control-ids",
             {{kMaster, R"({"r_help_text": [{"major_num": 8}]})"},
              {"assets/scenes/BagScene.json",
               R"({"name": "BagScene", "objects": [{"name": "UI Root", "components": [{"class": "Help_Button_Ctr"}]}]})"}},
             "left out, so it names help_topic 1",
             {{kMaster, R"({"r_help_text": [{"major_num": 1}, {"major_num": 8}]})"}}},
            {"ACatalogueTemplateWithNoFile",
             "catalogue-files",
             {{"assets/resources/Prefab/P_NeoBattle/PF_Other.json", R"({"name": "PF_Other"})"}},
             "names \"Prefab/P_NeoBattle/PF_Buff\", which has no file",
             {{"assets/resources/Prefab/P_NeoBattle/PF_Buff.json", R"({"name": "PF_Buff"})"}},
             {{"PF_Buff", "Prefab/P_NeoBattle/PF_Buff"}}},
            {"ADropTargetWithoutACollider",
             "drop-targets",
             {{"assets/resources/Prefab/X/PF_Deck.json",
               R"({"name": "PF_Deck", "children": [
               {"name": "Slot1", "tag": "UNIT_SLOT", "position": [-100, 0, 0], "components": [{"class": "BoxCollider"}]},
               {"name": "Slot2", "tag": "UNIT_SLOT", "position": [100, 0, 0]}]})"}},
             "PF_Deck/Slot2: is a drop target (tag UNIT_SLOT) without a BoxCollider",
             {{"assets/resources/Prefab/X/PF_Deck.json",
               R"({"name": "PF_Deck", "children": [
               {"name": "Slot1", "tag": "UNIT_SLOT", "position": [-100, 0, 0], "components": [{"class": "BoxCollider"}]},
               {"name": "Slot2", "tag": "UNIT_SLOT", "position": [100, 0, 0], "components": [{"class": "BoxCollider"}]}]})"}}},
            {"DropTargetsOnOnePlace",
             "drop-targets",
             {{"assets/scenes/DeckScene.json",
               R"({"name": "DeckScene", "objects": [{"name": "UI Root", "children": [
               {"name": "Slot1", "tag": "UNIT_SLOT", "components": [{"class": "BoxCollider"}]},
               {"name": "Slot2", "tag": "UNIT_SLOT", "components": [{"class": "BoxCollider"}]}]}]})"}},
             "at the place of its sibling \"Slot1\"",
             {{"assets/scenes/DeckScene.json",
               R"({"name": "DeckScene", "objects": [{"name": "UI Root", "children": [
               {"name": "Slot1", "tag": "UNIT_SLOT", "components": [{"class": "BoxCollider"}]},
               {"name": "Slot2", "tag": "UNIT_SLOT", "position": [220, 0, 0], "components": [{"class": "BoxCollider"}]}]}]})"}}},
            {"ABundleTheClientLoadsThatIsNotListed",
             "served-bundles",
             {{"devserver/fixtures/api/LoadAssetBundle/LoadAssetBundleEX.json",
               R"({"data": [{"assetbundle_no": "58", "assetbundle_name": "Unit", "version_no": "1", "mb": "1"}]})"},
              {"devserver/content/AssetBundle/AOS/Unit.bundle", R"({"name": "Unit", "assets": {}})"}},
             "does not list bundle 6 \"Card_S\"",
             {{"devserver/fixtures/api/LoadAssetBundle/LoadAssetBundleEX.json",
               R"({"data": [{"assetbundle_no": "58", "assetbundle_name": "Unit", "version_no": "1", "mb": "1"},
                        {"assetbundle_no": "6", "assetbundle_name": "Card_S", "version_no": "1", "mb": "1"}]})"},
              {"devserver/content/AssetBundle/AOS/Card_S.bundle", R"({"name": "Card_S", "assets": {}})"}},
             {},
             {{58, "Unit", "figures"}, {6, "Card_S", "card faces"}}},
            {"AListedBundleTheServerDoesNotHold",
             "served-bundles",
             {{"devserver/fixtures/api/LoadAssetBundle/LoadAssetBundleEX.json",
               R"({"data": [{"assetbundle_no": "58", "assetbundle_name": "Unit", "version_no": "1", "mb": "1"}]})"}},
             "lists bundle 58 \"Unit\", which the server's content does not hold",
             {{"devserver/content/AssetBundle/AOS/Unit.bundle", R"({"name": "Unit", "assets": {}})"}},
             {},
             {{58, "Unit", "figures"}}},
            {"APictureBundleWithoutAnIdsAtlas",
             "bundle-pictures",
             {{kMaster, R"({"data1": [{"unit_id": 110001, "origin_id": 110001}]})"},
              {"devserver/content/AssetBundle/AOS/Card_S.bundle",
               R"({"name": "Card_S", "assets": {"110002_SAtlas": {"kind": "atlas", "data": {"name": "110002_SAtlas"}}}})"}},
             "has no atlas \"110001_SAtlas\" for card 110001",
             {{"devserver/content/AssetBundle/AOS/Card_S.bundle",
               R"({"name": "Card_S", "assets": {"110001_SAtlas": {"kind": "atlas", "data": {"name": "110001_SAtlas"}}}})"}},
             {},
             {{6, "Card_S", "card faces", "_S", {"card"}}}},
        };
        // Moved rather than copied, since many of these cases carry the whole shipped master data
        // as text, some of them twice.
        for (GapCase& c : SkillCases())
            all.push_back(std::move(c));
        return all;
    }();
    return cases;
}

// Googletest finds this by the type's namespace and uses it to print a parameter. Without it a
// failed test would show the struct as raw bytes.
void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.name;
}

class RuleFindsItsGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(RuleFindsItsGap, AndNothingOnceMended) {
    const GapCase& c = GetParam();
    // Checked first and fatally, so a misspelt rule in a case is reported by its name and not as a
    // wrong number of gaps.
    ASSERT_TRUE(FindRule(c.rule)) << c.rule;
    SmallWorld world;
    for (const auto& [path, text] : c.files)
        world.Write(path, text);
    const auto gaps = world.Check(c.rule, c.catalogue, c.uses);
    // Exactly one: a second gap would mean that the world is broken in some other way or that the
    // rule reports one fault twice. It is fatal because the next lines read gaps[0].
    ASSERT_EQ(gaps.size(), 1u) << Listed(gaps);
    EXPECT_EQ(gaps[0].rule, c.rule);
    EXPECT_NE(Describe(gaps[0]).find(c.found), std::string::npos) << Describe(gaps[0]);

    // The mend goes over the world that has just failed, so the difference between the two checks
    // is these files and nothing else.
    for (const auto& [path, text] : c.mend)
        world.Write(path, text);
    // An empty list here shows that the rule reacts to the gap itself and not to something else in
    // the world.
    const auto mended = world.Check(c.rule, c.catalogue, c.uses);
    EXPECT_TRUE(mended.empty()) << Listed(mended);
}

// Names each test after its case instead of its number, so a failure or a filter refers to the
// case and stays the same when others are added before it.
INSTANTIATE_TEST_SUITE_P(Gaps, RuleFindsItsGap, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every rule of the table has a case above (the template parts one below), so none can stop finding
// its gap unseen.
TEST(SampleCheckRules, EachHasACase) {
    for (const Rule& rule : Rules()) {
        // This rule starts as covered because its test below edits shipped templates instead of
        // using a GapCase. The string_view makes the comparison one of texts, not of pointers.
        bool covered = rule.name == std::string_view("template-parts");
        for (const GapCase& c : Cases())
            covered = covered || rule.name == c.rule;
        // Not fatal, so one run lists all the rules that still need a case.
        EXPECT_TRUE(covered) << "no case for the rule " << rule.name;
    }
}

// A part of a shipped template taken out is found again: the buff icon row of a battle unit loses a
// slot, the ready screen's repeat popup its count buttons, and the result screens' unit slots the parts
// of their card (the supply completion's a whole card's, the battle result's its level label).
TEST(SampleCheckRules, TemplatePartsFindsAShippedPartTakenOut) {
    using nlohmann::json;
    // Returns a parsed copy, so taking parts out never touches the source tree. A template that
    // has been moved or renamed reads as empty text, which makes parse throw and the test fail.
    auto copy = [&](const std::string& path) {
        std::ifstream in(fs::path(CLIENT_SOURCE_DIR) / path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return json::parse(text.str());
    };
    // Returns a reference into the tree, so calls can be nested to walk down a path and the last
    // result can be edited in place. Among children of the same name the first wins. An object
    // without children gets an empty entry from the lookup and ends in the failure below.
    auto child = [](json& at, const std::string& name) -> json& {
        for (json& c : at["children"])
            if (c["name"] == name)
                return c;
        ADD_FAILURE() << "no child " << name;
        // The failure above does not leave the function, so there must be something to refer to. A
        // static value outlives the call, where a local one would dangle.
        static json none;
        return none;
    };
    struct Case {
        const char* path;
        // Edits the parsed template in place. The functions use `child` by reference, so they must
        // not outlive this test.
        std::function<void(json&)> takeOut;
        // Texts that must all appear among the gaps, though the list may hold more: emptying
        // RepeatSetting loses its other parts too, and the case names just one of them.
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {"assets/resources/Prefab/P_NeoBattle/PF_BattleUnit.json",
         [&](json& t) { child(t, "BuffIconArray")["children"].erase(3); },
         {"PF_BattleUnit.json: lacks the part \"BuffIconArray/Slot4\""}},
        {"assets/resources/Prefab/Common/PF_ReadyToBattle.json",
         [&](json& t) { child(t, "RepeatSetting").erase("children"); },
         {"PF_ReadyToBattle: lacks the part \"RepeatSetting/BackSprite/RepeatCount/buttonUp\""}},
        {"assets/resources/Prefab/P_Supply/pf_Complete_Window.json",
         [&](json& t) {
             // Takes the card as the first child of Slot2, by place and not by name, so the card
             // has to stay first in the shipped template.
             json& card = child(child(child(t, "BottomRoot"), "UnitSlots"), "Slot2")["children"][0];
             // Leaves an object with nothing but its name. The path to the card is still found, so
             // the rule reports the missing component there, and separately the parts that should
             // lie below it.
             card = {{"name", "PF_UnitCard_R"}};
         },
         {"pf_Complete_Window.json: \"BottomRoot/UnitSlots/Slot2/PF_UnitCard_R\" lacks its UnitCardCtr",
          "pf_Complete_Window.json: lacks the part \"BottomRoot/UnitSlots/Slot2/PF_UnitCard_R/Unit_Spr\"",
          "pf_Complete_Window.json: lacks the part "
          "\"BottomRoot/UnitSlots/Slot2/PF_UnitCard_R/Level_Label\""}},
        {"assets/resources/Prefab/P_NeoBattle/PF_BattleResult.json",
         [&](json& t) {
             // Walks to Slot4, the last of the battle result's slots, which run from 1 to 4, so
             // the case also shows that the table's numbering reaches its end.
             json& slot = child(child(child(child(t, "Panel"), "CharacterPanel"), "EXP"), "UnitSlot");
             json& card = child(child(slot, "Slot4"), "PF_UnitCard_R");
             json& parts = card["children"];
             // The size is read again at each turn, so the loop stays in range after the erase has
             // made the list shorter.
             for (size_t i = 0; i < parts.size(); ++i)
                 if (parts[i]["name"] == "Level_Label")
                     parts.erase(i);
         },
         {"PF_BattleResult.json: lacks the part "
          "\"Panel/CharacterPanel/EXP/UnitSlot/Slot4/PF_UnitCard_R/Level_Label\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new world for each case, so the template of the one before is not there to be checked
        // again.
        SmallWorld world;
        json shipped = copy(c.path);
        world.Write(c.path, shipped.dump());
        // The file name picks this template's gaps out of the rule's answer, by the place each gap
        // names.
        const std::string file = fs::path(c.path).filename().string();
        // The small world holds only this template: the table's others are not its business here.
        auto gapsOfThis = [&] {
            std::vector<Gap> out;
            for (const Gap& gap : world.Check("template-parts"))
                if (gap.where.find(file) != std::string::npos)
                    out.push_back(gap);
            return out;
        };
        // The shipped template has to pass before anything is taken out; otherwise a part that was
        // already missing could be mistaken for the one removed here.
        ASSERT_TRUE(gapsOfThis().empty()) << Listed(gapsOfThis());
        c.takeOut(shipped);
        // Replaces the template under the same path, so the next check reads the edited text.
        world.Write(c.path, shipped.dump());
        const std::string listed = Listed(gapsOfThis());
        // Each expected text is searched for on its own, so the order of the gaps does not matter,
        // and a failure prints the missing text with the whole list.
        for (const std::string& found : c.found)
            EXPECT_NE(listed.find(found), std::string::npos) << found << "\n" << listed;
    }
}

}  // namespace
}  // namespace samplecheck
