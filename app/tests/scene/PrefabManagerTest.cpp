// The template registry: lookups, the sets scenes load and empty, fonts and the stand-by lookups.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LateAssetFile.h"

namespace {

// The language is a static that outlives the engine, so it is put back to Korean for the tests
// that follow.
class PrefabManagerTest : public engine::testing::EngineFixture {
  protected:
    void TearDown() override {
        TextTranslator::CurrentLanguage = TranslationLanguage::KR;
        EngineFixture::TearDown();
    }
};

// An assets folder of its own, where a battle entry's file can appear while the program runs.
class PrefabManagerFolderTest : public PrefabManagerTest {
  protected:
    // The folder belongs to the fixture object and so exists before SetUp runs, which lets the
    // engine start on it.
    std::filesystem::path AssetsRoot() const override { return file_.root(); }
    engine::testing::LateAssetFile file_{"prefab_manager_test",
                                         "resources/Prefab/P_NeoBattle/PF_DamageNumber.json"};
};

TEST_F(PrefabManagerFolderTest, AMissingBattleEntryIsLookedForAgainWhenItsFileMayHaveCome) {
    PrefabManager* p = PrefabManager::Ins();
    // The first callback empties the battle set; the second loads it and tells whether the entry
    // came. An entry that was missing once must not be remembered as missing for good.
    file_.ExpectFoundAsSharingAllows(R"({"name": "PF_DamageNumber"})", [p] { p->UnLoadBattlePrefab(); },
                                     [p] {
                                         p->LoadBattleScenePrefab();
                                         return p->PF_DamageNumber != nullptr;
                                     });
}

TEST_F(PrefabManagerTest, FirstUseLoadsTheFontsAndPicksOneByLanguage) {
    TextTranslator::CurrentLanguage = TranslationLanguage::KR;
    std::shared_ptr<const FontAsset> font = PrefabManager::Ins()->FontLoadByTranslation();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->path, "Font/GODOM");
    // The language is read on each call, so a switch takes effect without loading the fonts again.
    TextTranslator::CurrentLanguage = TranslationLanguage::JP;
    EXPECT_EQ(PrefabManager::Ins()->FontLoadByTranslation()->path, "Font/TT-MaruFoPro-Regular");
    // A language value with no font of its own gives null; there is no fallback to another
    // language's font.
    TextTranslator::CurrentLanguage = static_cast<TranslationLanguage>(7);
    EXPECT_EQ(PrefabManager::Ins()->FontLoadByTranslation(), nullptr);
    EXPECT_EQ(PrefabManager::Ins()->gameObject()->name(), "_PrefabManager");
}

TEST_F(PrefabManagerTest, EntriesByNameWithTheirPaths) {
    PrefabManager* p = PrefabManager::Ins();
    struct Case {
        const char* entry;
        const char* path;
    };
    // An entry's name and its template's path need not match, as the first rows show, so lookups
    // have to go through the table. The last entry has an empty path: it is known by name but has
    // nothing to load.
    const Case cases[] = {
        {"PF_PopUpUseButtonMsg", "Prefab/PopUp/pfPopUpNonButtonMsg2"},
        {"PF_WebViewPage", "Prefab/Common/PF_FAQ"},
        {"PF_Shop_Package_Item", "Prefab/P_Shop/PF_HappyDay_Package"},
        {"PF_SceneManagerRoot", "Prefab/SceneManager/pf_SceneManagerRoot"},
        {"PF_SkillReadyEffect_NPC", "Prefab/P_NeoBattle/AttackEffect/PF_SkillReady_NPC"},
        {"PF_EQ_Cure", "Effects/Buff/PF_EQ_Cure"},
        {"PF_Friends_Page", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(PrefabManager::PathOf(c.entry), c.path);
        // Entry returns the place that holds the template, so it is not null even while that place
        // is still empty. Null is kept for names that are not known at all.
        EXPECT_NE(p->Entry(c.entry), nullptr);
    }
    EXPECT_EQ(p->Entry("PF_NoSuchThing"), nullptr);

    p->LoadStartScenePrefab();
    ASSERT_NE(p->PF_PopUpUseButtonMsg, nullptr);
    EXPECT_EQ(p->PF_PopUpUseButtonMsg->name(), "pfPopUpNonButtonMsg2");
    // Entry gives access to the member itself, so loading through one is seen through the other.
    EXPECT_EQ(p->Entry("PF_PopUpUseButtonMsg")->get(), p->PF_PopUpUseButtonMsg.get());
    EXPECT_NE(p->PF_SceneManagerRoot, nullptr);
    EXPECT_NE(p->PF_Loading, nullptr);
    // A path that is not among the built-in resources stays empty, without a report.
    EXPECT_NE(p->PF_OthersProfile, nullptr);
    EXPECT_EQ(PrefabManager::LoadTemplate("Prefab/Common/pf_NoSuchProfile"), nullptr);
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, {"pf_NoSuchProfile"}));
    EXPECT_EQ(p->PF_Friends_Page, nullptr);
}

// Walks through the scene changes in the order a run makes them. Each change first empties with
// UnPrefab and then calls the unload for its direction: UnLoadBattlePrefab towards the lobby,
// UnLoadBattleScene towards a battle.
TEST_F(PrefabManagerTest, LobbyAndBattleSetsReplaceEachOther) {
    PrefabManager* p = PrefabManager::Ins();
    p->LoadStartScenePrefab();
    // Into the lobby.
    p->UnPrefab();
    // Besides dropping battle entries, this step towards the lobby leaves the shop and supply
    // entries loaded, although its name speaks of unloading only.
    p->UnLoadBattlePrefab();
    EXPECT_NE(p->PF_Shop_Manager, nullptr);
    EXPECT_NE(p->PF_Supply_Page, nullptr);
    EXPECT_EQ(p->PF_Loading, nullptr) << "the start scene's set goes with the first change";
    p->LoadMainScenePrefab();
    EXPECT_NE(p->PF_Tutorial_Supply, nullptr);
    // Into the battle.
    p->UnPrefab();
    p->UnLoadBattleScene();
    p->LoadBattleScenePrefab();
    EXPECT_EQ(p->PF_Shop_Manager, nullptr);
    EXPECT_NE(p->PF_BattleUnit, nullptr);
    EXPECT_NE(p->PF_Tutorial_Supply, nullptr) << "kept once the lobby has been shown";
    // A retry of the battle from the battle: UnPrefab keeps the raid start, the battle's load fills both.
    p->UnPrefab();
    EXPECT_EQ(p->PF_StageStart, nullptr);
    // The two battle starts differ here: the stage start has just been emptied, and the raid start
    // goes only with the return to the lobby.
    EXPECT_NE(p->PF_RaidBattleStart, nullptr);
    p->UnLoadBattleScene();
    p->LoadBattleScenePrefab();
    EXPECT_NE(p->PF_StageStart, nullptr);
    // Back to the lobby.
    p->UnPrefab();
    p->UnLoadBattlePrefab();
    EXPECT_NE(p->PF_Shop_Manager, nullptr);
    EXPECT_EQ(p->PF_BattleUnit, nullptr);
    EXPECT_EQ(p->PF_RaidBattleStart, nullptr);
    EXPECT_NE(p->PF_PopUpUseButtonMsg, nullptr) << "the run-wide set stays";
}

TEST_F(PrefabManagerTest, TutorialOverlaysFollowTheTutorialStep) {
    SceneManager* sm = SceneManager::Ins();
    PrefabManager* p = PrefabManager::Ins();
    struct Case {
        int step;
        bool cardInvenWear;
        bool battleWear;
    };
    // Steps 891007 and 891008 bring the overlay in the card inventory, 891006 brings it in the
    // battle, and 0 in neither.
    for (const Case c : {Case{891007, true, false}, Case{891008, true, false}, Case{891006, false, true},
                         Case{0, false, false}}) {
        SCOPED_TRACE(c.step);
        sm->hooks.playerTutorial = [step = c.step] { return step; };
        p->UnPrefab();
        p->LoadCardInvenScenePrefab();
        EXPECT_EQ(p->PF_Tutorial_Equipment_Wear != nullptr, c.cardInvenWear);
        // Both loads fill the same member, so it is emptied in between; an overlay left from the
        // card inventory would otherwise be taken for the battle's.
        p->UnPrefab();
        p->LoadBattleScenePrefab();
        EXPECT_EQ(p->PF_Tutorial_Equipment_Wear != nullptr, c.battleWear);
    }
}

TEST_F(PrefabManagerTest, StandByLookupsServeTheBuiltInEntriesUntilReleased) {
    PrefabManager* p = PrefabManager::Ins();
    auto fake = [](int id) {
        engine::AssetObject a;
        a.name = std::to_string(id);
        a.object = std::make_shared<int>(id);
        a.type = typeid(int);
        return a;
    };
    for (int id : PrefabManager::PrologueSmallFigureIds())
        p->skeletonData_Sd_[id] = fake(id);
    for (int id : PrefabManager::PrologueFigureIds())
        p->Unit_D_Texture_[id] = fake(id);
    p->atlasDialogueBackGround_611004 = fake(611004);
    p->atlasDialogueBackGround_611037 = fake(611037);
    p->atlasBattleMapBackGround_6610082 = fake(6610082);
    EXPECT_EQ(p->SkeletonData_SD(191248).name, "191248");
    // An id without an entry falls back to 111010, so that id has to be among the small figures
    // filled in above.
    EXPECT_EQ(p->SkeletonData_SD(123456).name, "111010");
    EXPECT_EQ(p->Unit_D_Texture(191252).name, "191252");
    EXPECT_EQ(p->Unit_D_Texture(191248).name, "111010") << "a small figure only";
    // Background 611038 is served by the entry 611037, while asking for 611037 itself gives
    // 611004.
    EXPECT_EQ(p->DialogueMap(611038).name, "611037");
    EXPECT_EQ(p->DialogueMap(611037).name, "611004");
    EXPECT_EQ(p->BattleMap(1).name, "6610082");
    p->UnPrologueLoad();
    // After the release the fallback entries are gone too, so an unknown id gives an empty result
    // and callers have to check for it.
    EXPECT_FALSE(p->SkeletonData_SD(123456));
    EXPECT_FALSE(p->DialogueMap(611038));
}

TEST_F(PrefabManagerTest, RoomBackgroundsAreEmptiedByTheNextChange) {
    PrefabManager* p = PrefabManager::Ins();
    p->LoadMyRoomScenePrefab();
    EXPECT_EQ(p->GetMyRoomBG.size(), 2u);
    EXPECT_TRUE(p->GetMyRoomBG.count(51010303));
    // The backgrounds are kept by id, so loading twice without emptying still leaves two entries.
    p->LoadMyRoomScenePrefab();
    EXPECT_EQ(p->GetMyRoomBG.size(), 2u);
    p->UnPrefab();
    EXPECT_TRUE(p->GetMyRoomBG.empty());
}

}  // namespace
