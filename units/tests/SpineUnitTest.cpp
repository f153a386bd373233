// The unit figure: skins, facing, idle choice, poses by number and the red blink.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/assets/SkeletonDataAsset.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "units/UnitDataManager.h"
#include "units/widgets/SpineUnitCtr.h"

namespace {

// Has neither a plain "Idle" nor "2_Table_Coffee_Idle", so the widget must fall back to a numbered
// idle and loop the coffee clip itself. Scale 1.0 and mix 0.0 differ from what the scale test
// expects, so those values can only come from the widget.
constexpr const char* kFigure = R"({"name": "fig", "scale": 1.0, "defaultMix": 0.0,
  "skins": ["default", "Char_1", "Char_2"], "bones": [{"name": "root"}],
  "animations": [{"name": "Idle_1", "duration": 1.0}, {"name": "Idle_2", "duration": 1.0},
                 {"name": "Die", "duration": 0.8}, {"name": "2_Idle", "duration": 1.0},
                 {"name": "2_Table_Coffee", "duration": 1.5}, {"name": "2_Music", "duration": 2.0},
                 {"name": "2_Music_Idle", "duration": 1.0}, {"name": "Ready", "duration": 0.5},
                 {"name": "2_Touch", "duration": 0.5}, {"name": "2_Touch_Rub", "duration": 0.5}]})";

// A figure with its own "Idle" and the coffee table's idle loop.
constexpr const char* kFigureWithIdle = R"({"name": "fig_idle", "scale": 1.0, "defaultMix": 0.0,
  "skins": ["default", "Char_1", "Char_2"], "bones": [{"name": "root"}],
  "animations": [{"name": "Idle", "duration": 1.0}, {"name": "Idle_1", "duration": 1.0},
                 {"name": "Idle_2", "duration": 1.0}, {"name": "2_Table_Coffee", "duration": 1.5},
                 {"name": "2_Table_Coffee_Idle", "duration": 1.0}]})";

// Replaces the widget's figure lookup with two small JSON figures, so a test picks its figure
// through the id alone.
class SpineUnitTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        figure = Asset(kFigure, "fig");
        withIdle = Asset(kFigureWithIdle, "fig_idle");
        data = figure->GetSkeletonData();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use data
        // without checking it again.
        ASSERT_NE(data, nullptr);
        // Ids from 190000 have their own "Idle"; 0 has no figure.
        SpineUnitCtr::UnitSkeletons = [this](int id) -> SkeletonDataAssetPtr {
            if (id == 0)
                return nullptr;
            // The boundary counts as large: 190000 itself gets the figure with "Idle", 189999 the
            // one without.
            return id >= 190000 ? withIdle : figure;
        };
    }
    void TearDown() override {
        // The lookup is static and its lambda holds this fixture's address, so it must not outlive
        // the fixture. This also drops the lookups that the two bundle tests put in its place.
        SpineUnitCtr::UnitSkeletons = nullptr;
        EngineFixture::TearDown();
    }
    // Builds the layout the widget works on: a root with the widget and a child "Spine" with the
    // skeleton component. The child is in place before the widget is added, and nothing is shown
    // until SetSpineUnit is called.
    SpineUnitCtr* Figure() {
        auto* root = engine::GameObject::Create("UnitSpine");
        engine::GameObject::Create("Spine", root->transform())->AddComponent<engine::SkeletonAnimation>();
        return root->AddComponent<SpineUnitCtr>();
    }
    static p_unit Unit(int origin, int unit_id, int link) {
        p_unit unit;
        unit.origin_id = origin;
        unit.unit_id = unit_id;
        unit.link = link;
        return unit;
    }
    // Wraps skeleton JSON the way a loaded asset carries it, so the hand-written figures and those
    // from the bundle go through the same path. Each call makes a new asset.
    static SkeletonDataAssetPtr Asset(const char* text, const char* name) {
        auto asset = std::make_shared<SkeletonDataAsset>();
        asset->name = name;
        asset->skeletonJSON = std::make_shared<engine::TextAsset>(engine::TextAsset{name, text});
        return asset;
    }
    // Many tests declare a local widget pointer also called figure, which hides this asset inside
    // their bodies.
    SkeletonDataAssetPtr figure, withIdle;
    engine::SkeletonDataPtr data;
};

TEST_F(SpineUnitTest, OwnedFigureByCase) {
    const struct {
        const char* name;
        p_unit unit;
        // Mirroring needs both this flag off and a small origin id: origin 111001 is flipped with
        // the flag off, 120001 is not.
        bool keepFacing;
        bool mirrored;
        const char* skin;
        // Idle_2 goes with link 1 alone, while the skin turns to Char_2 for link 2 as well.
        const char* idle;
    } cases[] = {
        {"unlinked, mirrored", Unit(111001, 111001, 0), false, true, "Char_1", "Idle_1"},
        {"linked, facing kept", Unit(111001, 111001, 1), true, false, "Char_2", "Idle_2"},
        {"large origin never mirrored", Unit(120001, 111001, 0), false, false, "Char_1", "Idle_1"},
        // The skin follows unit_id: a large unit id keeps the skin chosen from link.
        {"link 2: skin by unit id, idle by link 1 only", Unit(111001, 111001, 2), true, false, "Char_2",
         "Idle_1"},
    };
    for (const auto& c : cases) {
        SpineUnitCtr* figure = Figure();
        // Before a unit is set there is no skeleton data, and a clip's length reads as 0 instead
        // of failing.
        EXPECT_FLOAT_EQ(figure->GetAnimationTime("Die"), 0) << c.name;
        figure->SetSpineUnit(c.unit, "UI", 0.5f, "", c.keepFacing, 7);
        ASSERT_TRUE(figure->animation()->valid()) << c.name;
        EXPECT_EQ(figure->animation()->flipX(), c.mirrored) << c.name;
        EXPECT_EQ(figure->animation()->skeleton()->Skin(), c.skin) << c.name;
        EXPECT_EQ(figure->GetAnimationName(), c.idle) << c.name;
        EXPECT_EQ(figure->animation()->sortingOrder, 7) << c.name;
        // The clip's own 0.8 seconds from the JSON; the display scale of 0.5 has no effect on it.
        EXPECT_FLOAT_EQ(figure->GetAnimationTime("Die"), 0.8f) << c.name;
    }
}

TEST_F(SpineUnitTest, PosesByNumber) {
    SpineUnitCtr* figure = Figure();
    figure->PlayAnimation(1, 1.0f);  // no skeleton yet: nothing
    EXPECT_EQ(figure->GetAnimationName(), "");
    figure->SetSpineUnit(Unit(111001, 111001, 0), "UI", 1.0f, "", true, 0);
    // One figure runs through the rows in order, so the order matters: 99 and -1 name no pose and
    // must leave the "2_Music" that row 18 started.
    const struct {
        int number;
        const char* now;
        bool loop;
    } cases[] = {{1, "Die", false},      {16, "2_Idle", true},   {17, "2_Table_Coffee", true},
                 {18, "2_Music", false}, {99, "2_Music", false}, {-1, "2_Music", false}};
    for (const auto& c : cases) {
        figure->PlayAnimation(c.number, 2.0f);
        EXPECT_EQ(figure->GetAnimationName(), c.now) << c.number;
        EXPECT_EQ(figure->animation()->state()->GetCurrent(0)->Loop(), c.loop) << c.number;
    }
    // "2_Music" once, then its idle loop.
    RunSeconds(1.5);
    // The 2.0-second clip at speed 2.0 is over after 1.0 second, so 1.5 seconds lies inside the
    // idle loop. It also shows that the two unknown numbers did not drop the queued clip.
    EXPECT_EQ(figure->GetAnimationName(), "2_Music_Idle");
}

TEST_F(SpineUnitTest, RedBlinkAndItsStop) {
    SpineUnitCtr* figure = Figure();
    figure->SetSpineUnit(Unit(111001, 111001, 0), "UI", 1.0f, "", true, 0);
    figure->Blinking_Spine_Red_Stop();  // nothing runs: colour unchanged
    EXPECT_FLOAT_EQ(figure->animation()->color().g, 1);
    figure->Blinking_Spine_Red();
    RunSeconds(0.2);
    // Red shows as a loss of the other channels, so the test watches green and not red.
    EXPECT_LT(figure->animation()->color().g, 1);
    EXPECT_TRUE(figure->blinking());
    figure->Blinking_Spine_Red_Stop();
    // No frame runs between the stop and this check: the stop itself must put the colour back,
    // without waiting for an update.
    EXPECT_FLOAT_EQ(figure->animation()->color().g, 1);
    EXPECT_FLOAT_EQ(figure->animation()->color().b, 1);
    EXPECT_FALSE(figure->blinking());
}

TEST_F(SpineUnitTest, MasterAndBareIdFiguresByCase) {
    const struct {
        const char* name;
        int spine_id;
        // Any link other than 0 selects Char_2 on a small id, but only 1 selects Idle_2.
        int linked;  // -1: the bare-id form
        // Takes effect on large ids only: 111001 given "Char_2" still shows Char_1, while 191028
        // shows the name it was given. With an empty name a large id stays on "default".
        const char* skin_arg;
        // Set per id and not by range: 191028 and 191069 are flipped, 191002 is not.
        bool mirrored;
        const char* skin;
        const char* idle;
    } cases[] = {
        {"unlinked", 111001, 0, "", false, "Char_1", "Idle_1"},
        {"linked", 111001, 1, "", false, "Char_2", "Idle_2"},
        {"linked 2: skin by any link, idle by 1 only", 111001, 2, "", false, "Char_2", "Idle_1"},
        {"a skin name loses to the unit's skin", 111001, 0, "Char_2", false, "Char_1", "Idle_1"},
        {"mirrored id keeps the given skin and its own Idle", 191028, 1, "Char_2", true, "Char_2", "Idle"},
        {"another large id is not mirrored", 191002, 0, "", false, "default", "Idle"},
        {"bare id", 111001, -1, "", false, "Char_1", "Idle_1"},
        {"bare mirrored id", 191069, -1, "", true, "default", "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpineUnitCtr* figure = Figure();
        r_unit master;
        // If the widget looked up 5 instead, the 191xxx rows would get the figure without "Idle"
        // and fail.
        master.unit_id = 5;  // the figure goes by spine_id
        master.spine_id = c.spine_id;
        if (c.linked < 0) {
            // This form takes neither a link nor a skin, so a small id must come out as unlinked:
            // Char_1 and Idle_1.
            figure->SetSpineUnit(c.spine_id, "UI", 0.5f);
        } else {
            figure->SetSpineUnit(master, c.linked, "UI", 0.5f, c.skin_arg);
        }
        ASSERT_TRUE(figure->animation()->valid());
        EXPECT_EQ(figure->animation()->flipX(), c.mirrored);
        EXPECT_EQ(figure->animation()->skeleton()->Skin(), c.skin);
        EXPECT_EQ(figure->GetAnimationName(), c.idle);
        EXPECT_TRUE(figure->animation()->state()->GetCurrent(0)->Loop());
        // Neither form is passed a sorting order here, so 50 is the widget's own default.
        EXPECT_EQ(figure->animation()->sortingOrder, 50);
        EXPECT_EQ(figure->animation()->sortingLayerName, "UI");
    }
}

TEST_F(SpineUnitTest, ScaleAndCrossfadeReachTheShownData) {
    const struct {
        const char* name;
        bool owned;
        float scale;
        // The crossfade is not an argument of either call: the widget sets 0.15 seconds for an
        // owned unit and 0.2 for a master row.
        float mix;
    } cases[] = {{"owned", true, 0.45f, 0.15f}, {"master", false, 0.8f, 0.2f}};
    for (const auto& c : cases) {
        SpineUnitCtr* shown = Figure();
        r_unit master;
        master.spine_id = 111001;
        if (c.owned) {
            shown->SetSpineUnit(Unit(111001, 111001, 0), "UI", c.scale, "", true, 0);
        } else {
            shown->SetSpineUnit(master, "UI", c.scale, "");
        }
        // Read through the skeleton on show and not through the asset, so the test sees the values
        // that playback uses.
        const engine::SkeletonData& shownData = shown->animation()->skeleton()->data();
        EXPECT_FLOAT_EQ(shownData.scale(), c.scale) << c.name;
        EXPECT_FLOAT_EQ(shownData.defaultMix(), c.mix) << c.name;
    }
    // No figure for the id: nothing is shown and the widget keeps no data.
    SpineUnitCtr* none = Figure();
    // The fixture's lookup returns null for id 0.
    none->SetSpineUnit(0, "UI", 1.0f);
    EXPECT_FALSE(none->animation()->valid());
    EXPECT_FLOAT_EQ(none->GetAnimationTime("Die"), 0);
}

TEST_F(SpineUnitTest, SkinHelpersLeaveLargeIdsAlone) {
    const struct {
        int id;
        int linked;
        const char* skin;
    } cases[] = {{119999, 0, "Char_1"}, {119999, 3, "Char_2"}, {120000, 1, "default"}};
    for (const auto& c : cases) {
        SpineUnitCtr* figure = Figure();
        // 191002 without a skin name starts on "default", which is therefore what an untouched
        // figure still shows.
        figure->SetSpineUnit(191002, "UI", 1.0f);  // a figure that has both skins
        UnitDataManager::SpineSetSkin_1(figure->animation(), c.id, c.linked);
        EXPECT_EQ(figure->animation()->skeleton()->Skin(), c.skin) << c.id << " " << c.linked;
        // The origin stays small in every row, so the 120000 row passes only if the second helper
        // decides by unit_id.
        p_unit unit = Unit(111001, c.id, c.linked);
        // Clears what the first helper set; otherwise the second could do nothing and still pass.
        figure->animation()->SetSkin("default");
        UnitDataManager::SpineSetSkin_2(figure->animation(), unit);
        EXPECT_EQ(figure->animation()->skeleton()->Skin(), c.skin) << c.id << " " << c.linked;
    }
    UnitDataManager::SpineSetSkin_1(nullptr, 111001, 0);  // no component: nothing
}

TEST_F(SpineUnitTest, PlainIdleFigureOnABareComponent) {
    auto* animation = engine::GameObject::Create("Cell")->AddComponent<engine::SkeletonAnimation>();
    // Starts on the figure without "Idle", so the later switch to "Idle" needs the data of the new
    // id.
    animation->SetSkeletonData(data);
    animation->SetAnimation(0, "Die", false);
    // Speed 3 and order 9 are values the helper would not choose itself, which makes both its
    // reset and its early return visible.
    animation->timeScale = 3;
    animation->sortingOrder = 9;
    UnitDataManager::SpineAni_Show(animation, 0);  // no figure for the id: left as it was
    EXPECT_EQ(animation->AnimationName(), "Die");
    EXPECT_EQ(animation->sortingOrder, 9);

    UnitDataManager::SpineAni_Show(animation, 191002);
    EXPECT_EQ(animation->AnimationName(), "Idle");
    EXPECT_TRUE(animation->state()->GetCurrent(0)->Loop());
    // A successful show overwrites the caller's settings: speed 3 goes back to 1 and order 9 to 1.
    EXPECT_FLOAT_EQ(animation->timeScale, 1);
    EXPECT_EQ(animation->sortingOrder, 1);
    EXPECT_FLOAT_EQ(animation->AnimationDuration("2_Table_Coffee_Idle"), 1.0f);  // the id's own data
    // A null component is accepted and nothing happens.
    UnitDataManager::SpineAni_Show(nullptr, 191002);
}

TEST_F(SpineUnitTest, QueuedPosesAndTheirSpeeds) {
    const struct {
        int number;
        int id;  // figure: below 190000 without "2_Table_Coffee_Idle"
        const char* now;
        bool loop;
        // The requested speed is 2.0 in every row, so a 1.0 here or in queued_scale means the pose
        // ignores the request for that clip. Poses 19 and 20 speed up only the first clip, 23
        // both, and 24 only the idle that follows.
        float now_scale;
        const char* queued;  // "" when nothing is queued
        float queued_scale;
    } cases[] = {
        {17, 191002, "2_Table_Coffee", false, 2.0f, "2_Table_Coffee_Idle", 2.0f},
        {17, 111001, "2_Table_Coffee", true, 2.0f, "", 0},
        {19, 111001, "Die", false, 2.0f, "2_Idle", 1.0f},
        {20, 111001, "Ready", false, 2.0f, "2_Idle", 1.0f},
        {23, 111001, "2_Touch", false, 2.0f, "2_Idle", 2.0f},
        {24, 111001, "2_Touch_Rub", false, 1.0f, "2_Idle", 2.0f},
        {0, 191002, "Idle", true, 2.0f, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        SpineUnitCtr* figure = Figure();
        figure->SetSpineUnit(c.id, "UI", 1.0f);
        figure->PlayAnimation(c.number, 2.0f);
        engine::TrackEntry* entry = figure->animation()->state()->GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Name(), c.now);
        EXPECT_EQ(entry->Loop(), c.loop);
        EXPECT_FLOAT_EQ(entry->TimeScale(), c.now_scale);
        engine::TrackEntry* next = entry->Next();
        // An empty name marks a row without a follow-up; the checks below would fail on its null
        // entry.
        if (*c.queued == 0) {
            EXPECT_EQ(next, nullptr);
            continue;
        }
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->Name(), c.queued);
        EXPECT_TRUE(next->Loop());
        EXPECT_FLOAT_EQ(next->TimeScale(), c.queued_scale);
    }
}

TEST_F(SpineUnitTest, BlinkEndsWhenTheFigureIsHidden) {
    SpineUnitCtr* figure = Figure();
    figure->SetSpineUnit(Unit(111001, 111001, 0), "UI", 1.0f, "", true, 0);
    figure->Blinking_Spine_Red();
    RunSeconds(0.12);
    figure->gameObject()->SetActive(false);
    RunSeconds(0.2);
    // Hiding alone must end the blink: no stop was called, and a flag left set would report a
    // blink that no longer runs.
    EXPECT_FALSE(figure->blinking());
    figure->gameObject()->SetActive(true);
    figure->Blinking_Spine_Red();  // starts again from the shown colour
    EXPECT_TRUE(figure->blinking());
    figure->Blinking_Spine_Red();  // a second start replaces the first
    EXPECT_TRUE(figure->blinking());
    figure->Blinking_Spine_Red_Stop();
    // One stop is enough after two starts, and green returns to 1 even though the blink was cut
    // off halfway and started again.
    EXPECT_FLOAT_EQ(figure->animation()->color().g, 1);
}

// A plain TEST: these functions are static and depend on the id alone, so no fixture is needed. An
// id without an entry of its own, such as 111001, gets no offset.
TEST(SpineUnitPicture, StillPictureOffsets) {
    EXPECT_FLOAT_EQ(SpineUnitCtr::TempGetChangeSpriteChar(111044).y, -150);
    EXPECT_FLOAT_EQ(SpineUnitCtr::TempGetChangeSpriteChar(114067).y, -80);
    EXPECT_FLOAT_EQ(SpineUnitCtr::TempGetChangeSpriteChar(114015).y, 100);
    EXPECT_FLOAT_EQ(SpineUnitCtr::TempGetChangeSpriteChar(111001).y, 0);
    EXPECT_FLOAT_EQ(UnitDataManager::TempGetChangeSpriteChar(113020).y, 100);
}

// Every heroine's small figure the development server hands out (the unit bundle's) plays every pose a
// screen asks of it by number (the room's life, the battle's and the exploration's); the owned units
// stood idle in the room for want of their walk and idle loops before.
TEST_F(SpineUnitTest, TheShippedHeroineFiguresPlayEveryPose) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/devserver/content/AssetBundle/AOS/Unit.bundle");
    std::stringstream text;
    text << in.rdbuf();
    // A file that is absent or empty leaves no text, and parse then throws, so the test fails
    // instead of passing over nothing.
    const nlohmann::json bundle = nlohmann::json::parse(text.str());
    int heroines = 0;
    for (const auto& [name, asset] : bundle.at("assets").items()) {
        // Keeps what stands before the first dot: "111001.skel.bytes" gives "111001". The filter
        // below tests the ending first, so std::stoi is not run on the bundle's other entries,
        // whose names need not be numbers.
        const std::string id = name.substr(0, name.find('.'));
        // Enemies and bosses (from 180000, the large bosses' origins 1812xx among them) stand only on the
        // battle field.
        if (!name.ends_with(".skel.bytes") || std::stoi(id) >= 180000)
            continue;
        SCOPED_TRACE(id);
        ++heroines;
        const std::string skeleton = asset.at("text").get<std::string>();
        SkeletonDataAssetPtr shipped = Asset(skeleton.c_str(), id.c_str());
        // Answers every id with the figure under test. The copy in the lambda keeps the asset
        // alive until the next pass or TearDown replaces the lookup.
        SpineUnitCtr::UnitSkeletons = [shipped](int) { return shipped; };
        SpineUnitCtr* figure = Figure();
        figure->SetSpineUnit(Unit(std::stoi(id), std::stoi(id), 0), "UI", 0.5f, "", false, 0);
        ASSERT_TRUE(figure->animation()->valid());
        // Taken after the figure is set up, so lines from the setup or from earlier figures are
        // not held against this one's poses.
        const size_t logged = LogLines().size();
        // 25 poses of 0.1 seconds each, so a figure takes 2.5 seconds of game time.
        for (int pose = 0; pose <= 24; ++pose) {
            figure->PlayAnimation(pose, 1.0f);
            RunSeconds(0.1);
        }
        // A lacking clip shows itself only through the words "no animation" in the log, so this
        // text and the message must stay in step.
        for (size_t i = logged; i < LogLines().size(); ++i)
            EXPECT_EQ(LogLines()[i].second.find("no animation"), std::string::npos) << LogLines()[i].second;
    }
    // Without this, a bundle in which the filter matched nothing would pass with an empty loop.
    EXPECT_GE(heroines, 2) << "the owned units' figures";
}

// Every unit that stands in a field of an area of the world map's area list has a figure in the unit
// bundle whose attack clip carries a hit: the battle waits on that event to land the blow, and a
// figure the bundle lacks leaves the field's enemy blank.
TEST_F(SpineUnitTest, EveryFieldUnitOfTheSampleAreasHasAFigureThatHits) {
    const auto read = [](const std::string& path) {
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + path);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    };
    const nlohmann::json master = read("/assets/masterdata/sample.json");
    const nlohmann::json assets = read("/devserver/content/AssetBundle/AOS/Unit.bundle").at("assets");
    // Figures are filed under the origin id while fields name units, so each unit is translated
    // first. Should a unit_id occur twice, the later row wins.
    std::map<int, int> origins;
    for (const auto& row : master.at("data1"))
        origins[row.at("unit_id").get<int>()] = row.at("origin_id").get<int>();
    std::set<int> areas;
    for (const auto& row : master.at("data17"))
        areas.insert(row.at("area_id").get<int>());
    std::set<int> figures;
    for (const auto& row : master.at("data18")) {
        // Fields of areas outside the area list are left out, so their units need no figure.
        if (!areas.count(row.at("area_id").get<int>()))
            continue;
        // The columns are field_npc1 to field_npc5, and 0 marks an empty slot. A column that is
        // lacking throws from at().
        for (int slot = 1; slot <= 5; ++slot) {
            const int unit = row.at("field_npc" + std::to_string(slot)).get<int>();
            if (unit == 0)
                continue;
            // Must come before origins[unit], which would quietly add an unknown unit with origin
            // 0.
            ASSERT_TRUE(origins.count(unit)) << "field " << row.at("field_id") << " unit " << unit;
            // Units that share an origin fall together in the set, so a figure is checked once
            // however many fields use it.
            figures.insert(origins[unit]);
        }
    }
    EXPECT_GE(figures.size(), 2u) << "the sample's field units";
    for (const int id : figures) {
        const std::string name = std::to_string(id);
        SCOPED_TRACE(name);
        // A figure needs three entries: skeleton, atlas and one under the bare id. Only the
        // skeleton check is fatal, because its text is read next.
        ASSERT_TRUE(assets.contains(name + ".skel.bytes"));
        EXPECT_TRUE(assets.contains(name + ".atlas.txt"));
        EXPECT_TRUE(assets.contains(name));
        const std::string skeleton = assets.at(name + ".skel.bytes").at("text").get<std::string>();
        SkeletonDataAssetPtr shipped = Asset(skeleton.c_str(), name.c_str());
        SpineUnitCtr::UnitSkeletons = [shipped](int) { return shipped; };
        SpineUnitCtr* figure = Figure();
        figure->SetSpineUnit(Unit(id, id, 0), "Battle", 1.0f, "", false, 0);
        ASSERT_TRUE(figure->animation()->valid());
        // Either name will do, "Attack" before "Attack_1"; a figure with both is judged by
        // "Attack" alone.
        const auto* attack = figure->animation()->FindAnimation("Attack");
        if (attack == nullptr)
            attack = figure->animation()->FindAnimation("Attack_1");
        ASSERT_NE(attack, nullptr) << "no attack clip";
        bool hits = false;
        // The event name has to begin with "Attack": "Attack_2" would count, "PreAttack" would
        // not. One such event is enough.
        for (const auto& event : attack->events)
            hits = hits || event.name.rfind("Attack", 0) == 0;
        EXPECT_TRUE(hits) << "the attack clip has no hit event";
    }
}

}  // namespace
