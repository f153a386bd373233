// The guide's faces and a unit's figure on a tutorial's skeleton: the idle under the expression, the
// expression's own idle after it, and an owned or master unit's figure with its skin and idle.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SharedComponents.h"
#include "app/tutorial/TutorialPopupCtr.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/master/WorldRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"

namespace {

using nlohmann::json;

// A figure with the given clips and the two unit skins.
json Figure(const std::vector<std::string>& clips) {
    // Every clip lasts one second, which lets a test work out when a clip that does not loop has
    // ended.
    json animations = json::array();
    for (const std::string& clip : clips)
        animations.push_back({{"name", clip}, {"duration", 1.0}});
    // No test expects the default skin, so a figure whose skin was never chosen fails the skin
    // check.
    return {{"skins", {"default", "Char_1", "Char_2"}},
            {"bones", {{{"name", "root"}}}},
            {"animations", animations}};
}

// Gives an empty name when there is no animation state or nothing on the track, so a failed
// comparison prints a readable result instead of dereferencing null.
std::string Playing(engine::SkeletonAnimation* s, int track) {
    const engine::TrackEntry* entry = s->state() ? s->state()->GetCurrent(track) : nullptr;
    return entry ? entry->Name() : "";
}
// Looks one entry past the current one, which is how a test sees what will follow before any time
// has run.
std::string Queued(engine::SkeletonAnimation* s, int track) {
    const engine::TrackEntry* entry = s->state() ? s->state()->GetCurrent(track) : nullptr;
    return entry && entry->Next() ? entry->Next()->Name() : "";
}

// Gives each test one skeleton component without data. The guide test loads data into it directly;
// the unit test puts a bundle in place and lets TutorialPopupCtr find the figure there.
class TutorialFigureTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        RegisterSceneClasses();
        skeleton = engine::GameObject::Create("Unit")->AddComponent<engine::SkeletonAnimation>();
    }
    void TearDown() override {
        // The hook is shared state that outlives the test, and the unit test's lambda refers to a
        // local vector, so it must be cleared before anything could call it again.
        TutorialPopupCtr::ownedUnitByOrigin() = nullptr;
        Define::shutdown();
        EngineFixture::TearDown();
        // Comes after the base teardown, so the sweep runs once the fixture has finished with its
        // own objects.
        engine::Resources::UnloadUnusedAssets();
    }
    // The unit bundle with the small figures of these ids.
    void Bundle(const std::vector<std::pair<int, json>>& figures) {
        json manifest = {{"name", "Unit"}, {"assets", json::object()}};
        for (const auto& [id, figure] : figures) {
            const std::string name = std::to_string(id);
            // The figures are const, so the name is set on a copy.
            json named = figure;
            named["name"] = name;
            // Each id becomes three assets: 111065 gives the texture 111065, the text
            // 111065.atlas.txt that names 111065.png, and 111065.skel.bytes with the figure's
            // JSON.
            manifest["assets"][name] = {{"kind", "texture"}, {"width", 64}, {"height", 64}};
            manifest["assets"][name + ".atlas.txt"] = {{"kind", "text"}, {"text", name + ".png\n"}};
            manifest["assets"][name + ".skel.bytes"] = {{"kind", "bytes"}, {"text", named.dump()}};
        }
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), "Unit", &error);
        // A fatal assertion needs a function that returns void, and it leaves only Bundle, not the
        // calling test.
        ASSERT_TRUE(bundle) << error;
        LoadAssetManager* assets = LoadAssetManager::Ins();
        AssetBundleInfo entry(58, "Unit", 1, 1);
        // The bundle is both listed and entered as already loaded, under the key made from the
        // same entry. The two must agree for a lookup by that key to find it.
        assets->assetInfoList.push_back(entry);
        assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1,
                                                                  *LoadAssetManager::GetUrl("Unit")};
    }
    // A small owned record. The hook copies its three fields into an OwnedUnitFigure, and one case
    // passes it to SetUnitSpine by pointer. In the cases below, link 1 leads to Char_2 and link 0
    // to Char_1.
    struct Unit {
        int origin_id;
        int unit_id;
        int link;
    };

    engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(TutorialFigureTest, TheGuideIdlesUnderEachExpressionAndTheExpressionSettlesIntoItsOwnIdle) {
    skeleton->SetSkeletonData(
        engine::SkeletonData::Parse(Figure({"Idle", "Talk", "Talk_Idle", "Smile", "Smile_Idle", "Impudent",
                                            "Impudent_Idle", "Active", "Active_Idle"})
                                        .dump(),
                                    "guide", nullptr));
    // Character 0 shares the face of 11206522, so Active is also what a line without a character
    // id gets.
    const struct {
        int character;
        const char* face;
    } cases[] = {
        {11206521, "Talk"}, {11206523, "Smile"}, {11206524, "Impudent"}, {11206522, "Active"}, {0, "Active"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        // Puts a clip that does not loop on the body track, so the idle has to queue behind it.
        // This also renews track 0 for each case, as the skeleton is shared by all of them.
        skeleton->SetAnimation(0, "Talk", false);
        r_dialogue line;
        line.character1_id = c.character;
        TutorialPopupCtr::PlayFaceAnimation(skeleton, line);
        EXPECT_EQ(Queued(skeleton, 0), "Idle") << "the idle after whatever plays on the body";
        EXPECT_EQ(Playing(skeleton, 1), c.face);
        EXPECT_FALSE(skeleton->state()->GetCurrent(1)->Loop());
        EXPECT_EQ(Queued(skeleton, 1), std::string(c.face) + "_Idle");
        EXPECT_TRUE(skeleton->state()->GetCurrent(1)->Next()->Loop());
        // With clips of one second, 2.5 s is enough for both one-shot clips to end, and the
        // looping idles must then still be current.
        RunSeconds(2.5);
        EXPECT_EQ(Playing(skeleton, 0), "Idle");
        EXPECT_EQ(Playing(skeleton, 1), std::string(c.face) + "_Idle");
    }
}

TEST_F(TutorialFigureTest, AUnitsFigureTakesItsSkinAndTheIdleItHas) {
    // The first figure has only numbered idles, so the choice depends on the link; the second also
    // has a plain Idle, which must be preferred over Idle_1.
    Bundle({{111065, Figure({"Idle_1", "Idle_2"})}, {111069, Figure({"Idle", "Idle_1"})}});
    r_unit master;
    master.unit_id = 111065;
    master.origin_id = 111065;
    master.spine_id = 111065;
    InitGameManager::Ins()->data_r_unit_list = {master};
    std::vector<Unit> owned = {{111065, 111065, 1}, {111069, 111069, 0}};
    // Captures the vector by reference, so a link changed by a later case is seen at the next
    // lookup.
    TutorialPopupCtr::ownedUnitByOrigin() =
        [&owned](int origin) -> std::optional<TutorialPopupCtr::OwnedUnitFigure> {
        for (const Unit& u : owned)
            if (u.origin_id == origin)
                return TutorialPopupCtr::OwnedUnitFigure{u.origin_id, u.unit_id, u.link};
        // An empty result means that no owned unit has this origin; the checks at the end rely on
        // it.
        return std::nullopt;
    };
    const struct {
        const char* what;
        std::function<void(engine::SkeletonAnimation*)> show;
        const char* idle;
        const char* skin;
    } cases[] = {
        {"a linked owned unit without a plain idle",
         [](auto* s) { TutorialPopupCtr::SetUnitSpine(s, 111065); }, "Idle_2", "Char_2"},
        {"the same unit unlinked",
         [&owned](auto* s) {
             // This change stays in place for the cases after it, so the linked case has to come
             // first.
             owned[0].link = 0;
             TutorialPopupCtr::SetUnitSpine(s, 111065);
         },
         "Idle_1", "Char_1"},
        {"an owned record as it is", [&owned](auto* s) { TutorialPopupCtr::SetUnitSpine(s, &owned[1]); },
         "Idle", "Char_1"},
        {"a master unit is never linked", [](auto* s) { TutorialPopupCtr::SetMasterUnitSpine(s, 111065); },
         "Idle_1", "Char_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the order left by the previous case, so the 302 below must have been set by this
        // one.
        skeleton->sortingOrder = 0;
        c.show(skeleton);
        EXPECT_EQ(Playing(skeleton, 0), c.idle);
        EXPECT_TRUE(skeleton->state()->GetCurrent(0)->Loop());
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(skeleton->skeleton(), nullptr);
        EXPECT_EQ(skeleton->skeleton()->Skin(), c.skin);
        EXPECT_EQ(skeleton->sortingOrder, 302);
        EXPECT_EQ(skeleton->sortingLayerName, "GUI");
    }

    // An origin no owned unit has, or no master unit: the skeleton stays as it was.
    skeleton->sortingOrder = 5;
    // Covers three ways to have no unit: the hook finds nothing, the master list has no such id,
    // and the record pointer is null. The cast gives the null a record type, which a bare nullptr
    // lacks.
    TutorialPopupCtr::SetUnitSpine(skeleton, 199999);
    TutorialPopupCtr::SetMasterUnitSpine(skeleton, 199999);
    TutorialPopupCtr::SetUnitSpine(skeleton, static_cast<const r_unit*>(nullptr));
    // A figure that had been applied would have replaced the 5 with 302.
    EXPECT_EQ(skeleton->sortingOrder, 5);
}

}  // namespace
