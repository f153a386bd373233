// The own profile page: its experience, progress and birthday rules as tables of cases; the fill from
// the player's records with the placeholders of empty texts; the unit button's main unit list, and
// leaving, which gives the quick-move bar back as the page found it.
#include <gtest/gtest.h>

#include <string>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "social/profile/pf_MyProfile_Ctr2.h"

namespace {

// The page's text and bar rules are checked first as plain functions on tables of values, with no
// engine running. The fixture after them builds a bare page of labels, puts a player into the
// shared user manager and supplies the guild name through a hook. Its tests call Init_My_Profile
// to copy those records into the labels, and call it again after changing them. The last test
// leaves through the back list and checks what the page gives back.
TEST(ProfilePageRules, ExperienceWithinTheRankAndTheBar) {
    struct Case {
        int rank, exp, rankExp, nextExp;
        std::string text;
        float fraction;
    };
    // Both figures count from the start of the rank: 600 with a rank start of 500 and a next rank
    // at 900 gives 100 of 400, so the bar stands at 0.25. At rank 99 the rank decides the bar and
    // the numbers do not, so a span of -700 still gives a full bar while the text prints it as it
    // is.
    const Case cases[] = {
        {98, 500, 500, 900, "[6EE9B0FF]0[FFFFFF]/400", 0.0f},
        {10, 600, 500, 900, "[6EE9B0FF]100[FFFFFF]/400", 0.25f},
        {99, 500, 500, 900, "[6EE9B0FF]0[FFFFFF]/400", 1.0f},  // the top rank is always full
        {99, 700, 700, 0, "[6EE9B0FF]0[FFFFFF]/-700", 1.0f},
        {12, 700, 700, 700, "[6EE9B0FF]0[FFFFFF]/0", 0.0f},  // no span: empty, never a division by zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profile::ExpText(c.exp, c.rankExp, c.nextExp), c.text) << c.rank;
        EXPECT_FLOAT_EQ(profile::ExpFraction(c.rank, c.exp, c.rankExp, c.nextExp), c.fraction) << c.rank;
    }
}

TEST(ProfilePageRules, ProgressRoundsHalfToEven) {
    struct Case {
        int part, total;
        std::string text;
    };
    // The two halves together fix the rounding: rounding half up would turn 12.5 into 13, and
    // cutting off would turn 37.5 into 37. A total of zero reads as 0%.
    const Case cases[] = {
        {1, 8, "[00FFD2]12%  [FFFFFF](1/8)"},  // 12.5 -> 12
        {3, 8, "[00FFD2]38%  [FFFFFF](3/8)"},  // 37.5 -> 38
        {1, 3, "[00FFD2]33%  [FFFFFF](1/3)"}, {5, 5, "[00FFD2]100%  [FFFFFF](5/5)"},
        {0, 0, "[00FFD2]0%  [FFFFFF](0/0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile::ProgressText(c.part, c.total), c.text);
}

TEST(ProfilePageRules, ABirthdayNeedsEightCharactersAndANumberInFront) {
    struct Case {
        std::string label;
        std::optional<std::string> refusal;
    };
    // The length is checked before the content, so the empty text gets the length refusal and not
    // the number one. The blank in " 2000101" counts towards the eight characters. An empty
    // optional means the text is accepted.
    const Case cases[] = {
        {"2000011", "POPUP_RULE_INPUT_BIRTHDAY"},
        {"abc00101", "POPUP_ONLY_INPUT_NUMBER"},
        {"20000101", std::nullopt},
        {" 2000101", std::nullopt},  // blanks around the number are allowed
        {"", "POPUP_RULE_INPUT_BIRTHDAY"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile::BirthdayRefusal(c.label), c.refusal) << c.label;
    // The hyphens go in after the fourth and the sixth character.
    EXPECT_EQ(profile::BirthdaySent("20000131"), "2000-01-31");
}

class ProfilePageTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 7;
        users->userData.emplace();
        users->userData->player_nickName = "Mira";
        users->userData->player_id = 123456;
        users->userData->player_level = 12;
        // The hooks are shared by all pages and outlast the fixture, so TearDown resets them;
        // otherwise the next test would inherit this guild name.
        pf_MyProfile_Ctr2::Hooks().guildName = [] { return std::optional<std::string>("Moonlit"); };
    }
    void TearDown() override {
        pf_MyProfile_Ctr2::Hooks() = {};
        EngineFixture::TearDown();
    }
    pf_MyProfile_Ctr2* Make() {
        engine::GameObject* page = engine::GameObject::Create("pf_MyProfile2(Clone)");
        // The nested calls run from the inside out: BG is made first, then Info_Panel, then
        // Profile_Info_Panel. The names must match the path that Info reads.
        engine::GameObject* info = engine::GameObject::Create(
            "Profile_Info_Panel",
            engine::GameObject::Create("Info_Panel",
                                       engine::GameObject::Create("BG", page->transform())->transform())
                ->transform());
        for (const char* name : {"Name_Label", "Player_ID", "Current_Rank_Num_Label", "Max_Rank_Num_Label",
                                 "Guild_Name_Label", "Birthday_Num_Label", "One_Word_Label", "About_Me_Label",
                                 "Story_Percent_Label", "Character_Percent_Label"}) {
            engine::GameObject::Create(name, info->transform())->AddComponent<engine::UILabel>();
        }
        // Added last, so the labels already exist whenever the page looks for them. The page stays
        // unfilled until a test calls Init_My_Profile.
        return page->AddComponent<pf_MyProfile_Ctr2>();
    }
    static std::string Info(pf_MyProfile_Ctr2* page, const std::string& name) {
        return page->LabelText("BG/Info_Panel/Profile_Info_Panel/" + name);
    }
};

TEST_F(ProfilePageTest, TheFillShowsThePlayerAndThePlaceholdersOfEmptyTexts) {
    pf_MyProfile_Ctr2* page = Make();
    page->Init_My_Profile();
    EXPECT_EQ(Info(page, "Name_Label"), "Mira");
    EXPECT_EQ(Info(page, "Player_ID"), "123456");
    EXPECT_EQ(Info(page, "Current_Rank_Num_Label"), "12");
    EXPECT_EQ(Info(page, "Max_Rank_Num_Label"), "/99");
    EXPECT_EQ(Info(page, "Guild_Name_Label"), "Moonlit");
    EXPECT_EQ(Info(page, "Birthday_Num_Label"), TextTranslator::GetText("BRITHDAY_INPUT"));
    EXPECT_EQ(Info(page, "One_Word_Label"), TextTranslator::GetText("PROFILE_PLEASE_INPUT_ONEWORD"));
    EXPECT_EQ(Info(page, "About_Me_Label"), TextTranslator::GetText("PROFILE_PLEASE_INPUT_ABOUTME"));

    UserDataManager::Ins()->userData->player_oneword = "Hello";
    UserDataManager::Ins()->userData->player_birthday = "2000-01-31";
    // Now there is no guild, so the second fill must blank the label that still reads "Moonlit"
    // from the first one.
    pf_MyProfile_Ctr2::Hooks().guildName = [] { return std::optional<std::string>(); };
    page->Init_My_Profile();
    EXPECT_EQ(Info(page, "One_Word_Label"), "Hello");
    EXPECT_EQ(Info(page, "Birthday_Num_Label"), "2000-01-31");
    EXPECT_EQ(Info(page, "Guild_Name_Label"), "");
}

TEST_F(ProfilePageTest, LeavingGivesTheQuickMoveBarBackAndLeavesNoBackAction) {
    SceneManager* scenes = SceneManager::Ins();
    engine::GameObject* bar = engine::GameObject::Create("QuickMoveSet");
    // The bar has to be known to the scene manager before the fill, because the fill hides it and
    // leaving restores it.
    scenes->quickMoveSetPanel = engine::Ref<engine::GameObject>(bar);
    pf_MyProfile_Ctr2* page = Make();
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> shown(page->gameObject());
    page->Init_My_Profile();
    EXPECT_FALSE(bar->activeSelf());
    ASSERT_FALSE(scenes->BackButtonList.empty());
    scenes->BackButtonList.back().run(nullptr);
    EXPECT_TRUE(bar->activeSelf());
    for (const BackAction& action : scenes->BackButtonList)
        EXPECT_NE(action.name, "Click_Back_Button");
    // The page is gone only after a frame has run, so the reference is checked after this step.
    Step();
    EXPECT_FALSE(shown);
}

}  // namespace
