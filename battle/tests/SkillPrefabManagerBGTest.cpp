/*
 * Checks the registry that holds a battle's effect templates: which slots a skill id names, what
 * fills them, and how copies and models are taken from them. The id mappings are static and tested
 * without the engine; the other tests go through the object that Ins() returns, whose slots start
 * empty. LoadSkillPrefabBG fills the shared slots when called without an argument and a skill's
 * own slots when given its id, so a test must make the right call before it reads a slot. CopyOf
 * and ModelOf return null for an empty slot or an unknown name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LateAssetFile.h"

namespace {

class SkillPrefabManagerBGTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterSkillFrameworkClasses();
    }
    // Counts over the whole log kept so far, so the text should name the slot; a miss reported
    // twice would give 2.
    int WarningsContaining(std::string_view text) {
        int n = 0;
        for (const auto& [level, line] : LogLines())
            if (level == engine::LogLevel::Warning && line.find(text) != std::string::npos)
                ++n;
        return n;
    }
};

TEST(SkillPrefabSlots, SkillIdsFillTheirOwnSharedOrNoSlot) {
    struct Case {
        int skillId;
        std::vector<std::string> slots;
    };
    // Lists are compared in order, so the _R slot must come second. 281102 shares both slots of
    // 261018, while 281087 and 0 are accepted and give an empty list.
    const Case cases[] = {
        {261024, {"PF_BS_Skill_261024"}},
        {261018, {"PF_BS_Skill_261018", "PF_BS_Skill_261018_R"}},
        {281102, {"PF_BS_Skill_261018", "PF_BS_Skill_261018_R"}},
        {251051, {"PF_BS_Skill_251007"}},
        {281088, {"PF_BS_Skill_281082"}},
        {271076, {"PF_BS_Skill_271002"}},
        {281110, {"PF_BS_Skill_271030"}},
        {281087, {}},
        {0, {}},
        {261001, {}},
        // Read by skill logic but never filled by the original loader: filled from their own asset.
        {211063, {"PF_BS_Skill_211063"}},
        {251082, {"PF_BS_Skill_251082"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkillPrefabManagerBG::SlotsOfSkill(c.skillId), c.slots) << c.skillId;
}

TEST_F(SkillPrefabManagerBGTest, EverySkillSlotNameIsASlot) {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    // The names from SlotsOfSkill must all be known to SlotByName, or CopyOf would report a
    // skill's own slot as no slot.
    for (int id : {261003, 261148, 271079, 281117, 281089, 211001, 251082})
        for (const std::string& slot : SkillPrefabManagerBG::SlotsOfSkill(id))
            EXPECT_NE(registry->SlotByName(slot), nullptr) << slot;
    EXPECT_EQ(registry->SlotByName("PF_BS_Skill_999999"), nullptr);
}

TEST(SkillPrefabSlots, BackgroundIdsMapToTheirEffect) {
    // Ids are grouped under one effect: 6610165 and 6610169 both give 6610161, while 6610170
    // already belongs to 6610171. 6610180 and 6610430 come back unchanged.
    const std::pair<int, int> cases[] = {
        {6610165, 6610161}, {6610161, 6610161}, {6610169, 6610161}, {6610170, 6610171}, {6610179, 6610171},
        {6610315, 6610311}, {6610425, 6610015}, {6610420, 6610010}, {6610180, 6610180}, {6610430, 6610430},
    };
    for (auto [background, effect] : cases)
        EXPECT_EQ(SkillPrefabManagerBG::BgEffectIdOf(background), effect) << background;
}

TEST_F(SkillPrefabManagerBGTest, TheSharedSlotsAllLoadFromTheBuiltInResources) {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    ASSERT_NE(registry, nullptr);
    // Asking for the registry loads nothing by itself.
    EXPECT_EQ(registry->PF_Stun, nullptr);
    registry->LoadSkillPrefabBG();
    std::vector<std::string> empty;
// The slot list applies this macro to each of its entries, so a slot added there is checked here
// without an edit. Names are collected first so that one failure reports how many are empty.
#define CHECK_SLOT(slot, path) \
    if (!registry->slot)       \
        empty.push_back(#slot);
    SKILL_PREFAB_RESOURCE_SLOTS(CHECK_SLOT)
#undef CHECK_SLOT
    EXPECT_TRUE(empty.empty()) << empty.size() << " empty, first " << (empty.empty() ? "" : empty.front());
    EXPECT_EQ(registry->PF_BS_Skill_261024, nullptr) << "the shared load fills no skill slot";
}

TEST_F(SkillPrefabManagerBGTest, SkillTemplatesComeFromThePrologueSetWithoutTheBundle) {
    PrefabManager::Ins()->prologueSkillSet = PrefabManager::LoadTemplate("ProSkill/PrologueSkillSet");
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    registry->LoadSkillPrefabBG(261018);
    ASSERT_NE(registry->PF_BS_Skill_261018, nullptr);
    ASSERT_NE(registry->PF_BS_Skill_261018_R, nullptr);
    // The root names show that the two slots received different templates, not the same one twice.
    EXPECT_EQ(registry->PF_BS_Skill_261018->root().name, "PF_BS_Skill_261018");
    EXPECT_EQ(registry->PF_BS_Skill_261018_R->root().name, "PF_BS_Skill_261018_R");

    // Every call asks again and overwrites: a set without the template empties the slot.
    PrefabManager::Ins()->prologueSkillSet = nullptr;
    registry->LoadSkillPrefabBG(261018);
    EXPECT_EQ(registry->PF_BS_Skill_261018, nullptr);
}

TEST_F(SkillPrefabManagerBGTest, AnEmptySlotGivesAClearMissNotACopyOfNothing) {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    engine::GameObject* parent = engine::GameObject::Create("Unit");
    // A known slot with nothing in it and a name that is no slot both give null, but their
    // warnings differ.
    EXPECT_EQ(registry->CopyOf("PF_BS_Skill_211001", parent->transform()), nullptr);
    EXPECT_EQ(WarningsContaining("PF_BS_Skill_211001 is empty"), 1);
    EXPECT_EQ(registry->CopyOf("PF_NoSuchSlot", parent->transform()), nullptr);
    EXPECT_EQ(WarningsContaining("PF_NoSuchSlot is no slot"), 1);
    // Neither miss may leave an empty object under the parent.
    EXPECT_EQ(parent->transform()->childCount(), 0);

    registry->LoadSkillPrefabBG();
    engine::GameObject* copy = registry->CopyOf("PF_Stun", parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "PF_Stun(Clone)");
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
}

// An assets folder of its own, where a shared slot's file can appear while the program runs.
class SkillPrefabManagerBGFolderTest : public SkillPrefabManagerBGTest {
  protected:
    std::filesystem::path AssetsRoot() const override { return file_.root(); }
    // The asset is spelt PF_BufFMessage, with a capital second F, but the slot is PF_BuffMessage;
    // the path must keep the asset's spelling where file names are case-sensitive.
    engine::testing::LateAssetFile file_{"skill_prefab_manager_test",
                                         "resources/Prefab/P_NeoBattle/PF_BufFMessage.json"};
};

TEST_F(SkillPrefabManagerBGFolderTest, AMissingSharedSlotIsLookedForAgainWhenItsFileMayHaveCome) {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    // The first callback empties the slot, so that a filled slot in the second can come only from
    // the load made there.
    file_.ExpectFoundAsSharingAllows(R"({"name": "PF_BufFMessage"})",
                                     [registry] { registry->PF_BuffMessage.reset(); },
                                     [registry] {
                                         registry->LoadSkillPrefabBG();
                                         return registry->PF_BuffMessage != nullptr;
                                     });
}

TEST_F(SkillPrefabManagerBGTest, ANewBattleGetsAFreshEmptyRegistry) {
    SkillPrefabManagerBG* first = SkillPrefabManagerBG::Ins();
    first->LoadSkillPrefabBG();
    ASSERT_NE(first->PF_Stun, nullptr);
    engine::Destroy(first->gameObject());
    // Lets the destruction go through before Ins() is asked again.
    Step();
    SkillPrefabManagerBG* second = SkillPrefabManagerBG::Ins();
    ASSERT_NE(second, nullptr);
    // Emptiness, not a different address, is the proof of a new registry, since memory can be
    // reused.
    EXPECT_EQ(second->PF_Stun, nullptr);
    EXPECT_EQ(SkillPrefabManagerBG::Ins(), second);
}

TEST_F(SkillPrefabManagerBGTest, LoadingASkillIdWritesItsLogLineEvenWithoutASlot) {
    // Id 0 has no slots, so the line has to be written whether or not there is anything to load.
    SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG(0);
    int lines = 0;
    for (const auto& [level, line] : LogLines())
        if (level == engine::LogLevel::Debug &&
            line == "SkillPrefabManagerBG: loading the effect models of skill 0")
            ++lines;
    EXPECT_EQ(lines, 1);
}

}  // namespace

namespace {

// The scene-object form of a slot that BuffAdd copies: one per slot, never playing, named as the slot,
// and dropped when the slots load again.
TEST_F(SkillPrefabManagerBGTest, ModelsAreOneQuietObjectPerFilledSlot) {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    registry->LoadSkillPrefabBG();
    ASSERT_TRUE(registry->Get("PF_Shield"));
    engine::GameObject* model = registry->ModelOf("PF_Shield");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "PF_Shield") << "copies are named as the template's";
    // The second request returns the object made by the first, so callers share one model and must
    // not treat it as their own copy.
    EXPECT_EQ(registry->ModelOf("PF_Shield"), model);
    EXPECT_FALSE(model->activeInHierarchy()) << "it never plays";
    EXPECT_EQ(registry->ModelOf("PF_BS_Skill_261024"), nullptr) << "an empty slot";
    EXPECT_EQ(registry->ModelOf("NoSuchSlot"), nullptr);
    // A reference that turns false once its object is destroyed; the raw pointer could not show
    // that.
    engine::Ref<engine::GameObject> old(model);
    registry->LoadSkillPrefabBG();
    Step();
    EXPECT_FALSE(old) << "a reload drops the old model";
    // The next request makes a new model from the reloaded slot.
    EXPECT_NE(registry->ModelOf("PF_Shield"), nullptr);
}

}  // namespace
