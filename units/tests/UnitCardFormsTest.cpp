// Every card form on its shipped template: sprites, marks, labels and the portrait's bundle and id,
// with loaded bundles that tell the plain art from the linked one.
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/UnitClasses.h"
#include "units/tests/UnitTestSupport.h"
#include "units/widgets/UnitCardCtr.h"

namespace {

using engine::GameObject;
using engine::UISprite;

// The two ids differ so that a portrait's sprite name tells which one a form used: 111001_S comes
// from the origin id, 112001_L from the unit id.
constexpr int kUnitId = 112001;
constexpr int kOriginId = 111001;

// Gives each test loaded card bundles, one registered master and builders for the data the forms
// take. The unit and the master built here share their ids but differ in attribute and branch, so
// an icon on a card shows which of the two it was read from.
class UnitCardFormsTest : public engine::testing::EngineFixture {
  protected:
    // The base fixture comes up first, since the configuration, the class registration and the
    // bundles are all set on top of it.
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        RegisterUnitClasses();
        // Each bundle holds the pictures of both ids; its atlases carry the bundle's name.
        const struct {
            int number;
            const char* name;
            // Card_S and Card_S_L share the suffix _S, as do the two R bundles theirs, so a plain
            // and a linked portrait have the same sprite name and only the atlas name tells them
            // apart.
            const char* suffix;
        } bundles[] = {{6, "Card_S", "_S"},    {15, "Card_S_L", "_S"}, {7, "Card_R", "_R"},
                       {14, "Card_R_L", "_R"}, {3, "Card_L", "_L"},    {16, "Card_M", "_M"}};
        for (const auto& b : bundles) {
            // For number 6 this gives Card_S the sprites 112001_S and 111001_S, so a form that
            // picks the wrong id still finds a picture and fails on the name, not on a missing
            // asset.
            AddBundle(b.number, b.name,
                      {std::to_string(kUnitId) + b.suffix, std::to_string(kOriginId) + b.suffix});
        }
        // This registered master has rarity 2, unlike the rarity 3, birth rarity 6 one that the
        // tests pass by hand. The cafe form called with a bare id has just this one to go by,
        // hence its s_frame_r.
        unittest::SetMasterUnits({Master(2, 2)});
    }
    // Undoes SetUp in reverse: the configuration goes before the engine it was set up on.
    void TearDown() override {
        Define::shutdown();
        EngineFixture::TearDown();
    }

    // Builds a bundle from a manifest in memory and enters it in the asset manager as already
    // loaded, so the forms find their pictures without a bundle file. Each sprite gets an atlas
    // asset of its own.
    void AddBundle(int number, const std::string& name, const std::vector<std::string>& sprites) {
        nlohmann::json manifest = {{"name", name}, {"assets", nlohmann::json::object()}};
        for (const auto& sprite : sprites) {
            // The asset key is the sprite name plus "Atlas", such as 111001_SAtlas, while the
            // atlas inside is named after the bundle. That inner name is what the portrait check
            // reads back. The 64 x 48 size is what the size test expects of a portrait sized to
            // its art.
            manifest["assets"][sprite + "Atlas"] = {
                {"kind", "atlas"},
                {"data", {{"name", name}, {"sprites", {{{"name", sprite}, {"width", 64}, {"height", 48}}}}}}};
        }
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), name, &error);
        // A failed assertion leaves just this helper, so SetUp goes on to the next bundle, but the
        // fatal failure still keeps the test body from running.
        ASSERT_TRUE(bundle) << error;
        AssetBundleInfo entry(number, name, 1, 1);
        LoadAssetManager* assets = LoadAssetManager::Ins();
        assets->assetInfoList.push_back(entry);
        // The key is derived from the same entry that was put in the list, so the two records
        // agree. Both KeyOf and GetUrl are dereferenced unchecked and must give a value for every
        // name used in SetUp.
        assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1, *LoadAssetManager::GetUrl(name)};
    }

    // A card template by name, or a card inside a screen's template ("P_Guild/Screen:Path/To/Card").
    static UnitCardCtr* Load(const std::string& name) {
        // The registry's card templates at the registry's paths, the screens' own cards beside them.
        const size_t inside = name.find(':');
        // A name with a colon is split there:
        // "P_Guild/GuildReadyToBattle:OpponentTab/PF_UnitCard_S" reads the file
        // Prefab/P_Guild/GuildReadyToBattle.json and leaves the rest as a path to walk inside it.
        std::string path(inside == std::string::npos ? PrefabManager::PathOf(name)
                                                     : "Prefab/" + name.substr(0, inside));
        // An empty path means the registry gave none for this name, so the card is looked for in
        // the unit folder. A screen's path starts with "Prefab/" and never gets here.
        if (path.empty())
            path = "Prefab/Unit/" + name;
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/resources/" + path + ".json");
        // A file that is missing or empty makes the parse throw, so it shows up as an exception in
        // the test and not as the nullptr used for a card that is not found.
        nlohmann::json tree = nlohmann::json::parse(in);
        if (inside != std::string::npos) {
            const std::string cardPath = name.substr(inside + 1);
            // Goes one level down the tree per path part. In "OpponentTab/PF_UnitCard_S" the first
            // slash is at 11, so start becomes 12; the second search finds none and takes the
            // length 25, and start 26 ends the loop. The test is <= so that an empty last part is
            // looked up as well.
            for (size_t start = 0; start <= cardPath.size();) {
                const size_t slash = std::min(cardPath.find('/', start), cardPath.size());
                const std::string part = cardPath.substr(start, slash - start);
                // Stays null unless a child matches. With two children of one name the later one
                // wins, as the search does not stop at the first.
                nlohmann::json next;
                for (const auto& child : tree.value("children", nlohmann::json::array()))
                    if (child.value("name", "") == part)
                        next = child;
                if (next.is_null())
                    return nullptr;
                // The match was copied out of the children, so the parent's tree can be replaced
                // by it here. After the last part, tree is the card's own subtree and is
                // instantiated without the rest of the screen.
                tree = std::move(next);
                start = slash + 1;
            }
        }
        auto tpl = engine::Template::Parse(tree, name, "test");
        // A template that does not parse, an object that is not made and a root without the
        // controller all end as nullptr, which the callers assert on.
        GameObject* object = tpl != nullptr ? engine::Instantiate(*tpl) : nullptr;
        return object != nullptr ? object->GetComponent<UnitCardCtr>() : nullptr;
    }

    // An owned unit whose values can be told apart on the card: level 30, attack 1234 and HP 5678
    // go to separate labels. WIND and branch 130203 give type_3_L and type_icon_6 in the arena
    // form.
    static p_unit Unit(int rare, int link, UnitAttribute attribute = UnitAttribute::WIND) {
        p_unit unit;
        unit.unit_uid = 9;
        unit.unit_id = kUnitId;
        unit.origin_id = kOriginId;
        unit.rare_type = rare;
        unit.link = link;
        unit.unit_level = 30;
        unit.branch = 130203;
        unit.attribute = attribute;
        unit.attack = 1234;
        unit.hp = 5678;
        return unit;
    }
    // EARTH and branch 130201 give type_2_L and type_icon_4, which differ from the icons of the
    // owned unit. Current and birth rarity are separate arguments because the reference forms show
    // the birth one.
    static r_unit Master(int rare, int birth) {
        r_unit master;
        master.unit_id = kUnitId;
        master.origin_id = kOriginId;
        master.rare_type = rare;
        master.birth_rare_type = birth;
        master.attribute = UnitAttribute::EARTH;
        master.branch = 130201;
        return master;
    }
};

// One row of the table: which card to load, which form to run on it and what must be seen
// afterwards. Paths are relative to the card's root, and a part that a row does not list is not
// checked.
struct CardCase {
    const char* name;
    const char* card;  // template
    // The lambdas capture the test's locals by reference, so a row may be run only while the test
    // body that built it is still active.
    std::function<void(UnitCardCtr&)> update;
    std::vector<std::pair<std::string, std::string>> sprites;  // path, sprite ("before": untouched)
    // Compared with the object's own active flag, whatever its parents are. The path "." stands
    // for the card itself.
    std::vector<std::pair<std::string, bool>> shown;
    std::vector<std::pair<std::string, std::string>> labels;
    // An empty string skips the portrait check altogether; a row that wants to prove the picture
    // was left alone lists Unit_Spr among its sprites as "before".
    std::string portrait;    // "bundle/sprite", "" when the portrait is not set
    bool ownedKept = false;  // whether GetUnitCard_P_Unit gives the unit afterwards
};

// Runs each row on a freshly loaded card, so no mark, label or shown unit carries over from the
// row before.
TEST_F(UnitCardFormsTest, EveryFormByCase) {
    // Most forms take the picture of the origin id, so these names are built from it. The H and L
    // rows and the cafe form by id spell out the unit id instead.
    const std::string S = std::to_string(kOriginId) + "_S", R = std::to_string(kOriginId) + "_R";
    // Rarity and link in turn: linked4 is 4 and 1, link2 is 3 and 2, rare6 is 6 and 0, neutral6 is
    // 6 and 2. Links 1 and 2 are both needed, because the arena forms treat only link 1 as linked
    // while the friend, S and R forms show linked art for 2 as well.
    const p_unit linked4 = Unit(4, 1), link2 = Unit(3, 2), rare6 = Unit(6, 0),
                 neutral6 = Unit(6, 2, UnitAttribute::NEUTRAL);
    // Rarity 3 with birth rarity 6: a reference form that read the current rarity would show a
    // frame for 3 and not the one for 5.
    const r_unit master = Master(3, 6);
    const CardCase cases[] = {
        {"gacha S: plain art though linked, stars, attribute number",
         "PF_UnitCard_S_Gacha",
         [&](UnitCardCtr& c) { c.Update_Gacha_Player_S_Card(linked4); },
         {{"AttributeSprite", "130103"}, {"FrameSprite", "frame_s_4"}},
         {{"Rare/Rare4", true}, {"Rare/Rare5", false}},
         {{"Level_Label", "Lv.30"}},
         "Card_S/" + S,
         true},
        {"friend S: link 2 is linked art",
         "PF_UnitCard_S_Friend",
         [&](UnitCardCtr& c) { c.Update_Friend_S_Card(link2); },
         {{"RareGrade", "details_name_panel_s"},
          {"Card_R_Bg_Spr", "r_card_bg_3"},
          {"FrameSprite", "r_frame3"}},
         {},
         {},
         "Card_S_L/" + S,
         true},
        {"friend S: rarity 6 keeps its frame, background 4",
         "PF_UnitCard_S_Friend",
         [&](UnitCardCtr& c) { c.Update_Friend_S_Card(rare6); },
         {{"RareGrade", "details_name_panel_sr"},
          {"Card_R_Bg_Spr", "r_card_bg_4"},
          {"FrameSprite", "r_frame6"}},
         {},
         {},
         "Card_S/" + S,
         true},
        {"cafe S: small frame, attribute hidden",
         "PF_UnitCard_S_Cafe",
         [&](UnitCardCtr& c) { c.Update_Cafe_S_Card(linked4); },
         {{"FrameSprite", "s_frame_ssr"}, {"Bg", "s_frame_ssr_bg"}},
         {{"AttributeSprite", false}},
         {},
         "Card_S_L/" + S,
         true},
        {"cafe S: rarity 6 leaves frame and background",
         "PF_UnitCard_S_Cafe",
         [&](UnitCardCtr& c) { c.Update_Cafe_S_Card(rare6); },
         {{"FrameSprite", "before"}, {"Bg", "before"}},
         {},
         {},
         "Card_S/" + S,
         true},
        {"cafe S by id: the master's rarity, the id's picture, no owned unit",
         "PF_UnitCard_S_Cafe",
         [&](UnitCardCtr& c) { c.Update_Cafe_S_Card(kUnitId); },
         {{"FrameSprite", "s_frame_r"}, {"Bg", "s_frame_r_bg"}},
         {},
         {},
         "Card_S/" + std::to_string(kUnitId) + "_S",
         false},
        {"cafe S by an unknown id: nothing changes",
         "PF_UnitCard_S_Cafe",
         [&](UnitCardCtr& c) { c.Update_Cafe_S_Card(5); },
         {{"FrameSprite", "before"}, {"Bg", "before"}, {"Unit_Spr", "before"}},
         {},
         {},
         "",
         false},
        {"arena slot: linked art, master icons, rarity 6 as 5",
         "PF_UnitCard_S_Arena",
         [&](UnitCardCtr& c) {
             // The slot holds unit id, level, rarity and link but no origin id, so the expected
             // picture 111001_S and both icons have to come from the master.
             c.Update_P_S_Card_Arena(ArenaCardSlot{kUnitId, 45, 6, 1}, &master);
         },
         {{"AttributeSprite", "type_2_L"},
          {"ClassSprite", "type_icon_4"},
          {"FrameSprite", "s_frame_ur"},
          {"BackSprite", "s_frame_ur_bg"}},
         {{"Empty", false}},
         {{"LabelLv", "Lv.[ffbc1c]45"}},
         "Card_S_L/" + S,
         false},
        {"arena slot: link 2 is plain art, rarity 7 leaves the frame",
         "PF_UnitCard_S_Arena",
         [&](UnitCardCtr& c) {
             // Same card and master with link 2 and rarity 7: the art falls back to Card_S, and a
             // rarity beyond 6 leaves both frame sprites as they were.
             c.Update_P_S_Card_Arena(ArenaCardSlot{kUnitId, 1, 7, 2}, &master);
         },
         {{"FrameSprite", "before"}, {"BackSprite", "before"}},
         {{"Empty", false}},
         {},
         "Card_S/" + S,
         false},
        {"arena slot: unit 0 shows the empty mark only",
         "PF_UnitCard_S_Arena",
         [&](UnitCardCtr& c) {
             // A valid master is passed on purpose, so it is the unit id 0 alone that makes the
             // slot empty. Level 45 must not reach the label.
             c.Update_P_S_Card_Arena(ArenaCardSlot{0, 45, 3, 0}, &master);
         },
         {{"FrameSprite", "before"}, {"Unit_Spr", "before"}},
         {{"Empty", true}},
         {{"LabelLv", ""}},
         "",
         false},
        {"arena slot: no master shows the empty mark only",
         "PF_UnitCard_S_Arena",
         [&](UnitCardCtr& c) {
             // The reverse of the row before: the slot names a real unit, and the missing master
             // alone makes it count as empty.
             c.Update_P_S_Card_Arena(ArenaCardSlot{kUnitId, 45, 3, 0}, nullptr);
         },
         {{"AttributeSprite", "before"}},
         {{"Empty", true}},
         {},
         "",
         false},
        {"battle-log slot: shows the hidden card",
         "PF_UnitCard_S_Arena",
         [&](UnitCardCtr& c) {
             // Hidden first, so that the "." check proves the form switches the card on; a freshly
             // loaded card could be active already.
             c.gameObject()->SetActive(false);
             // The log slot carries its link as a bool, and true picks the linked bundle just as
             // link 1 does in the other slot type.
             c.Update_P_S_Card_Arena(ArenaLogCardSlot{kUnitId, 12, 2, true}, &master);
         },
         {{"FrameSprite", "s_frame_r"}},
         {{".", true}, {"Empty", false}},
         {{"LabelLv", "Lv.[ffbc1c]12"}},
         "Card_S_L/" + S,
         false},
        {"arena owned: link 2 plain art, rarity 6 and neutral untouched",
         "PF_UnitCard_S_Arena",
         [&](UnitCardCtr& c) {
             // The owned form must also bring back a hidden card, since its null case is what
             // hides one.
             c.gameObject()->SetActive(false);
             // Neutral has no icon here and rarity 6 no frame, so those sprites stay, yet the
             // class icon and the level are still written. The portrait is plain because the link
             // is 2.
             c.Update_P_S_Card_Arena(&neutral6);
         },
         {{"FrameSprite", "before"},
          {"BackSprite", "before"},
          {"AttributeSprite", "before"},
          {"ClassSprite", "type_icon_6"}},
         {{".", true}, {"Empty", false}},
         {{"LabelLv", "Lv.[ffbc1c]30"}},
         "Card_S/" + S,
         false},
        {"arena owned: link 1 linked art, small frame",
         "PF_UnitCard_S_Arena",
         [&](UnitCardCtr& c) { c.Update_P_S_Card_Arena(&linked4); },
         {{"FrameSprite", "s_frame_ssr"}, {"AttributeSprite", "type_3_L"}},
         {{"Empty", false}},
         {},
         "Card_S_L/" + S,
         false},
        {"arena owned: none hides the card",
         "PF_UnitCard_S_Arena",
         [&](UnitCardCtr& c) { c.Update_P_S_Card_Arena(static_cast<const p_unit*>(nullptr)); },
         {{"FrameSprite", "before"}},
         {{".", false}},
         {},
         "",
         false},
        {"reference S: birth rarity 6 as 5",
         "PF_UnitCard_S_Ref",
         [&](UnitCardCtr& c) { c.Update_Ref_S_Card_Gacha(master); },
         {{"FrameSprite", "s_frame_ur"},
          {"BackSprite", "s_frame_ur_bg"},
          {"AttributeSprite", "type_2_L"},
          {"ClassSprite", "type_icon_4"}},
         {},
         {},
         "Card_S/" + S,
         false},
        {"reference R: birth rarity 6 as 5, level hidden",
         "PF_UnitCard_R_Ref",
         [&](UnitCardCtr& c) { c.Update_Ref_R_Card(master); },
         {{"Frame", "r_frame5"},
          {"Card_R_Bg_Spr", "r_card_bg_5"},
          {"Attribute", "type_2_L"},
          {"Branch", "type_icon_4"}},
         {{"Level_Label", false}},
         {},
         "Card_R/" + R,
         false},
        {"dictionary R: rarity 6 as 5, five stars, second mark and level hidden",
         "PF_UnitCard_R_Dictionary",
         [&](UnitCardCtr& c) { c.Update_Dictionary_Units_R_Card(neutral6); },
         {{"Frame", "r_frame5"}, {"Card_R_Bg_Spr", "r_card_bg_5"}, {"Attribute", "0"}},
         {{"Stars/Star5", true}, {"Stars/Star6", false}, {"Stars/SubMark", false}, {"Level_Label", false}},
         {},
         "Card_R/" + R,
         true},
        {"H: the M picture of the unit id, stored attack and HP",
         "PF_UnitCard_H",
         [&](UnitCardCtr& c) { c.Update_Player_H_Card(&linked4); },
         {{"Status/Frame", "card_frame_H_4"}, {"Status/Attribute", "WIND"}},
         {{"Status", true}, {"Status/ButtomInfo/Rare/Rare4", true}, {"Status/ButtomInfo/Rare/Rare5", false}},
         {{"Status/ButtomInfo/ATK/Value_Label", "1234"},
          {"Status/ButtomInfo/HP/Value_Label", "5678"},
          {"Status/ButtomInfo/Level_Label", "Lv.30"}},
         "Card_M/" + std::to_string(kUnitId) + "_M",
         true},
        {"area ready H slot: the same form on the screen's own card",
         "Common/PF_AreaBattleReady:DeckInfo/Slot/PF_UnitCard_H3",
         [&](UnitCardCtr& c) { c.Update_Player_H_Card(&linked4); },
         {{"Status/Frame", "card_frame_H_4"}, {"Status/Attribute", "WIND"}},
         {{"Status", true}, {"Status/ButtomInfo/Rare/Rare4", true}},
         {{"Status/ButtomInfo/ATK/Value_Label", "1234"}, {"Status/ButtomInfo/Level_Label", "Lv.30"}},
         "Card_M/" + std::to_string(kUnitId) + "_M",
         true},
        {"guild boss ready: the boss's reference S card",
         "P_Guild/GuildReadyToBattle:OpponentTab/PF_UnitCard_S",
         [&](UnitCardCtr& c) { c.Update_Ref_S_Card_Gacha(master); },
         {{"FrameSprite", "s_frame_ur"},
          {"BackSprite", "s_frame_ur_bg"},
          {"AttributeSprite", "type_2_L"},
          {"ClassSprite", "type_icon_4"}},
         {},
         {},
         "Card_S/" + S,
         false},
        {"guild boss ready list: an owned R card keeps its own marks hidden",
         "P_Guild/GuildReadyToBattle:PF_UnitList/ListPage/DeckScrollView/Grid/PF_UnitCard_R",
         [&](UnitCardCtr& c) { c.Update_Player_R_Card(&link2, true); },
         {{"Frame", "r_frame3"}, {"Card_R_Bg_Spr", "r_card_bg_3"}, {"Branch", "type_icon_6"}},
         {{"Select", false}, {"DeckUsed", false}},
         {{"Level_Label", "Lv.[ffbc1c]30"}},
         "Card_R_L/" + R,
         true},
        {"profile popup: the arena form of the main unit",
         "Common/PF_ProfileManager:ProfilePopup/UnitCard",
         [&](UnitCardCtr& c) { c.Update_P_S_Card_Arena(&linked4); },
         {{"FrameSprite", "s_frame_ssr"}, {"AttributeSprite", "type_3_L"}},
         {{"Empty", false}},
         {{"LabelLv", "Lv.[ffbc1c]30"}},
         "Card_S_L/" + S,
         false},
        {"L: the L picture of the unit id",
         "PF_UnitCard_L",
         [&](UnitCardCtr& c) { c.Update_Player_L_Card(linked4); },
         {{"Frame", "card_frame_L_4"}},
         {},
         {},
         "Card_L/" + std::to_string(kUnitId) + "_L",
         true},
        {"S: linked art, rarity 6 as 5",
         "PF_UnitCard_S",
         [&](UnitCardCtr& c) { c.Update_Player_S_Card(&link2); },
         {{"FrameSprite", "r_frame3"}},
         {},
         {},
         "Card_S_L/" + S,
         true},
        {"R: link 2 linked art",
         "PF_UnitCard_R",
         [&](UnitCardCtr& c) { c.Update_Player_R_Card(&link2, true); },
         {{"Frame", "r_frame3"}},
         {},
         {},
         "Card_R_L/" + R,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnitCardCtr* card = Load(c.card);
        ASSERT_NE(card, nullptr);
        // Marks every sprite, those on inactive children included, so that "before" afterwards
        // means the form did not write it. Without this a template's own default could pass for a
        // value the form set.
        for (UISprite* sprite : card->GetComponentsInChildren<UISprite>(true))
            sprite->SetSpriteName("before");
        // Taken after the card is loaded, so lines logged while loading are not blamed on the
        // form.
        const size_t logged = LogLines().size();
        c.update(*card);
        // Gives nullptr for a path the card lacks, which lets the checks below name the path
        // before they use the object.
        auto find = [&](const std::string& path) {
            engine::Transform* at = path == "." ? card->transform() : card->transform()->Find(path);
            return at != nullptr ? at->gameObject() : nullptr;
        };
        for (const auto& [path, sprite] : c.sprites) {
            // Fatal, because the next line dereferences the result. It ends the whole test, so the
            // rows after a wrong path are not run.
            ASSERT_NE(find(path), nullptr) << path;
            EXPECT_EQ(find(path)->GetComponent<UISprite>()->spriteName(), sprite) << path;
        }
        for (const auto& [path, active] : c.shown) {
            ASSERT_NE(find(path), nullptr) << path;
            EXPECT_EQ(find(path)->activeSelf(), active) << path;
        }
        for (const auto& [path, text] : c.labels) {
            ASSERT_NE(find(path), nullptr) << path;
            EXPECT_EQ(find(path)->GetComponent<engine::UILabel>()->text(), text) << path;
        }
        if (!c.portrait.empty()) {
            // On the H cards the portrait sits under Status. Searching for the name as a substring
            // covers both PF_UnitCard_H and the screen's own PF_UnitCard_H3.
            const std::string path = std::string(c.card).find("PF_UnitCard_H") != std::string::npos
                                         ? "Status/Unit_Spr"
                                         : "Unit_Spr";
            UISprite* portrait = find(path)->GetComponent<UISprite>();
            // A portrait without an atlas reads as "-", so the comparison fails with a readable
            // text such as "-/before" and does not crash.
            const std::string atlas = portrait->atlas() != nullptr ? portrait->atlas()->name : "-";
            // Bundle and sprite are compared together, as Card_S/111001_S and Card_S_L/111001_S
            // differ in the bundle alone.
            EXPECT_EQ(atlas + "/" + portrait->spriteName(), c.portrait);
        }
        // Checked for every row: the arena and reference forms must leave this null even where
        // they were handed an owned unit.
        EXPECT_EQ(card->GetUnitCard_P_Unit() != nullptr, c.ownedKept);
        // Every part the form looks up is on its template (the unknown-id case logs on purpose).
        for (size_t i = logged; i < LogLines().size(); ++i) {
            // Only a line about a missing template part is a failure; other lines, such as the one
            // for the unknown id, may appear.
            EXPECT_EQ(LogLines()[i].second.find("template lacks"), std::string::npos) << LogLines()[i].second;
        }
    }
}

// Covers what the table does not: which record each form remembers on the card, and whether the
// portrait takes the size of its art or keeps a fixed one.
TEST_F(UnitCardFormsTest, SizesAndTheShownMaster) {
    const r_unit master = Master(3, 6);
    UnitCardCtr* ref = Load("PF_UnitCard_R_Ref");
    ASSERT_NE(ref, nullptr);
    // Null before any form has run, so the check after the update shows that the reference form
    // set it.
    EXPECT_EQ(ref->GetUnitCard_R_Unit(), nullptr);
    ref->Update_Ref_R_Card(master);
    ASSERT_NE(ref->GetUnitCard_R_Unit(), nullptr);
    EXPECT_EQ(ref->GetUnitCard_R_Unit()->unit_id, kUnitId);
    EXPECT_EQ(ref->GetUnitCard_R_Unit()->birth_rare_type, 6);  // shown as 5, kept as it was
    auto* portrait = ref->transform()->Find("Unit_Spr")->gameObject()->GetComponent<UISprite>();
    // 64 is the sprite width that AddBundle writes into the manifest.
    EXPECT_EQ(portrait->width(), 64);  // sized to its art
    EXPECT_EQ(portrait->depth(), 0);
    EXPECT_FLOAT_EQ(portrait->transform()->localScale().x, 0.7f);

    // The owned-unit forms do not touch the shown master, and the arena forms not the shown unit.
    const p_unit unit = Unit(2, 0);
    // Run on the card that already shows a master, to see that drawing an owned unit does not
    // clear it.
    ref->Update_Dictionary_Units_R_Card(unit);
    EXPECT_NE(ref->GetUnitCard_R_Unit(), nullptr);
    UnitCardCtr* arena = Load("PF_UnitCard_S_Arena");
    ASSERT_NE(arena, nullptr);
    arena->Update_P_S_Card_Arena(&unit);
    EXPECT_EQ(arena->GetUnitCard_P_Unit(), nullptr);
    // The slot form on the same arena card; its portrait is sized to the art too, so the width is
    // again 64.
    arena->Update_P_S_Card_Arena(ArenaCardSlot{kUnitId, 1, 2, 0}, &master);
    EXPECT_EQ(arena->transform()->Find("Unit_Spr")->gameObject()->GetComponent<UISprite>()->width(), 64);

    // The player S card's portrait has the card's own size.
    UnitCardCtr* s = Load("PF_UnitCard_S");
    ASSERT_NE(s, nullptr);
    s->Update_Player_S_Card(&unit);
    auto* spr = s->transform()->Find("Unit_Spr")->gameObject()->GetComponent<UISprite>();
    // 143 x 210 cannot come from the 64 x 48 art, so this form must not resize the portrait to its
    // picture.
    EXPECT_EQ(spr->width(), 143);
    EXPECT_EQ(spr->height(), 210);
}

}  // namespace
