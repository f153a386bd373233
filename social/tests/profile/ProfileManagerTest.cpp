// The own profile's popup holder: one popup at a time, the about-me input refusing what the rules
// refuse on the field's value (never its hint), the back key closing whichever is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "social/profile/PF_ProfileManager.h"

namespace {

// These tests check the own profile's popup holder on two levels: first on a small object tree
// built by hand, then on the real template with an account and a list of owned units behind it.
// Between the two, a test without an engine pins down the order and the filters of the main unit
// list. The fixtures fill the tree or the shared managers before the holder starts. The tests then
// open popups by method call or tap, close them by button or by running the last entry of the
// scene manager's back list, and read back active flags, labels and recorded refusals.
class ProfileManagerTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("ProfileManager");
        engine::GameObject* profile = engine::GameObject::Create("Profile", root->transform());
        engine::GameObject* intro = engine::GameObject::Create("Intro", root->transform());
        // No handler is wired here, yet a later test taps CancelBtn and expects a result, so the
        // holder must find its buttons by these names. The tree is therefore finished before the
        // component is added.
        for (const char* name : {"OKBtn", "CancelBtn", "BlackBG"})
            engine::GameObject::Create(name, intro->transform());
        engine::GameObject* input = engine::GameObject::Create("Input", intro->transform());
        field = input->AddComponent<engine::UIInput>();
        engine::GameObject::Create("Label", input->transform())->AddComponent<engine::UILabel>();
        engine::GameObject* units = engine::GameObject::Create("Units", root->transform());
        engine::GameObject::Create("BlackBG", units->transform());
        // The starting state is the profile showing and the other two hidden, so a test can see
        // the swap in both directions.
        intro->SetActive(false);
        units->SetActive(false);
        manager = root->AddComponent<PF_ProfileManager>();
        manager->my_ProfilePopup = engine::Ref<engine::GameObject>(profile);
        manager->introPopup = engine::Ref<engine::GameObject>(intro);
        manager->mainCharPopup = engine::Ref<engine::GameObject>(units);
        // Refusals land in the vector as text instead of on a screen. The lambda holds the
        // fixture's address, so it must not be called after the fixture is gone.
        manager->touchPopup = [this](const std::string& text) { popups.push_back(text); };
    }
    PF_ProfileManager* manager = nullptr;
    engine::UIInput* field = nullptr;
    std::vector<std::string> popups;
};

TEST_F(ProfileManagerTest, TheAboutMeInputRefusesOnTheFieldsValueAndSendsNothing) {
    manager->OnIntroPopup();
    EXPECT_FALSE(manager->my_ProfilePopup->activeSelf());
    // The limit is read before the loop below, which sets it to zero for its own purpose.
    EXPECT_EQ(field->characterLimit, 50);
    struct Case {
        std::string typed;
        std::string key;
    };
    // A text of blanks and a line break counts as empty and gets the same notice as no text. The
    // escaped bytes are one emoji in UTF-8, refused as a special character although the text is
    // short. The last text has 51 characters, one more than the 50 allowed.
    const Case cases[] = {
        {"", "POPUP_INPUT_ABOUT_ME_NOTICE"},  // only the hint shows
        {"  \n ", "POPUP_INPUT_ABOUT_ME_NOTICE"},
        {"hi \xF0\x9F\x98\x80", "POPUP_NOT_INPUT_ABOUT_ME_SPECIAL"},
        {std::string(51, 'a'), "POPUP_50_OVER_ABOUT_ME"},
    };
    for (const Case& c : cases) {
        popups.clear();
        field->characterLimit = 0;  // a longer text set by other means
        field->SetValue(c.typed);
        manager->Click_Intro_Ok();
        // This has to be a fatal check, because the next line reads the first element, which does
        // not exist if nothing was refused.
        ASSERT_EQ(popups.size(), 1u) << c.typed;
        EXPECT_EQ(popups[0], TextTranslator::GetText(c.key)) << c.typed;
        // A refusal ends the click before a save begins and leaves the input open, so the player
        // can correct the text.
        EXPECT_FALSE(manager->saving);
        EXPECT_TRUE(manager->introPopup->activeSelf());
    }
}

TEST_F(ProfileManagerTest, EachPopupGivesTheProfileBackAndTheBackKeyClosesIt) {
    SceneManager* scenes = SceneManager::Ins();
    manager->OnIntroPopup();
    engine::UICamera::Tap(engine::kit::Child(manager->introPopup.get(), "CancelBtn"));
    EXPECT_FALSE(manager->introPopup->activeSelf());
    EXPECT_TRUE(manager->my_ProfilePopup->activeSelf());

    manager->OnMainCharPopup();
    EXPECT_FALSE(manager->my_ProfilePopup->activeSelf());
    EXPECT_TRUE(manager->mainCharPopup->activeSelf());
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "Close_Main_Char_Popup");
    // Running the last entry stands in for the back key. The entry must also take itself off the
    // list, which the loop below checks.
    scenes->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(manager->mainCharPopup->activeSelf());
    EXPECT_TRUE(manager->my_ProfilePopup->activeSelf());
    // The intro was closed by its button and the unit list by its back entry, so both ways of
    // closing must remove the entry. One left behind would make a later back press act on a popup
    // that is already closed.
    for (const BackAction& action : scenes->BackButtonList) {
        EXPECT_NE(action.name, "Close_Main_Char_Popup");
        EXPECT_NE(action.name, "Close_Intro_Popup");
    }
}

}  // namespace

// The holder as its template makes it, with its own popup and its main unit list.
#include "app/prefab/PrefabManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UISprite.h"
#include "social/chat/ChatClasses.h"
#include "social/mail/MailClasses.h"
#include "social/profile/PF_Profile_Popup_Ctr.h"
#include "social/profile/ProfileClasses.h"
#include "social/profile/ProfileMainCharPopupCtr.h"
#include "units/UnitClasses.h"
#include "units/UnitDataManager.h"

namespace {

// Makes a unit whose ids follow from its uid, for example uid 5 gives unit_id 110005. The player
// uid is the one the screen fixture below gives to the account, so the units belong to that
// player.
p_unit Owned(int uid, UnitAttribute attribute, int branch) {
    p_unit u;
    u.unit_uid = uid;
    u.player_uid = 1234;
    u.unit_id = 110000 + uid;
    u.origin_id = 110000 + uid;
    u.attribute = attribute;
    u.branch = branch;
    u.rare_type = 3;
    return u;
}

// Reduces the result to uids so that a failed comparison prints readable numbers. The pointers
// lead into the caller's units, which must still exist here.
std::vector<int> Uids(const std::vector<const p_unit*>& units) {
    std::vector<int> out;
    for (const p_unit* u : units)
        out.push_back(u->unit_uid);
    return out;
}

TEST(ProfileMainCharOrder, GroupsByAttributeThenBranchThenOwnedOrder) {
    using A = UnitAttribute;
    const std::vector<p_unit> owned = {Owned(1, A::EARTH, 130202), Owned(2, A::WATER, 130203),
                                       Owned(3, A::EARTH, 130201), Owned(4, A::WIND, 130201),
                                       Owned(5, A::WATER, 130201), Owned(6, A::NEUTRAL, 130201),
                                       Owned(7, A::WATER, 130299), Owned(8, A::EARTH, 130201)};
    struct Case {
        // The flags go by position: the middle branch flag stands for 130202 and the middle
        // attribute flag for earth, as the second and third cases show.
        std::array<bool, 3> branchOn, attributeOn;
        std::vector<int> shown;
    };
    // With everything on, water comes first as 5 (130201) and 2 (130203), then earth as 3 and 8
    // (both 130201, in owned order) and 1 (130202), then wind as 4. Unit 6 drops out for its
    // neutral attribute and unit 7 for branch 130299. Switching off either whole group of flags
    // leaves an empty list, not an unfiltered one.
    const std::vector<Case> cases = {
        {{true, true, true}, {true, true, true}, {5, 2, 3, 8, 1, 4}},  // no other branch or attribute, ever
        {{true, false, true}, {true, true, true}, {5, 2, 3, 8, 4}},
        {{true, true, true}, {false, true, false}, {3, 8, 1}},
        {{false, false, false}, {true, true, true}, {}},
        {{true, true, true}, {false, false, false}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Uids(profile::MainCharOrder(owned, c.branchOn, c.attributeOn)), c.shown);
    // The index counts from zero while the sprite names count from one, so 1 gives icon2 and 2
    // gives type_3. The off state adds "_b".
    EXPECT_EQ(profile::BranchIconSprite(1, false), "type_icon2_b");
    EXPECT_EQ(profile::AttributeIconSprite(2, true), "type_3_L");
}

class ProfileHolderScreenTest : public engine::testing::EngineFixture {
  protected:
    // The classes are registered before the template is loaded, and the account and units are set
    // before the holder is instantiated, so it starts with its data in place.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterChatClasses();
        RegisterMailClasses();
        RegisterProfileClasses();
        RegisterUnitClasses();
        SceneManager::Ins();
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 1234;
        users->userData.emplace();
        users->userData->player_nickName = "Mira";
        users->userData->player_aboutme = "Hi all";
        UnitDataManager* units = UnitDataManager::Ins();
        units->p_Unit_List.clear();
        // Odd uids are water and even ones earth; multiples of three are in branch 130202 and the
        // rest in 130201. That makes 23 water and 22 earth units, and the tests below count on
        // these numbers.
        for (int uid = 1; uid <= 45; ++uid)
            units->p_Unit_List.push_back(
                Owned(uid, uid % 2 ? UnitAttribute::WATER : UnitAttribute::EARTH, uid % 3 ? 130201 : 130202));
        // The representative is unit 2 of the same player, a uid that exists in the list above.
        units->p_Main_Unit = p_main_unit{1234, 2, 0, 0, 0, 0, 0};
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/Common/PF_ProfileManager");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // root or manager.
        ASSERT_TRUE(shape);
        root = engine::Instantiate(*shape, nullptr);
        manager = root->GetComponent<PF_ProfileManager>();
        Step(2);  // the list makes its cards a frame after the start
    }
    engine::GameObject* Child(const std::string& path) const { return engine::kit::Child(root, path); }
    // Counts active cards only, each true flag adding one, so a card that exists but is switched
    // off is left out.
    int ShownCards() const {
        int shown = 0;
        for (engine::Transform* card : Child("MainCharPopup/ScrollView/Grid")->transform()->children())
            shown += card->gameObject()->activeSelf();
        return shown;
    }
    engine::GameObject* root = nullptr;
    PF_ProfileManager* manager = nullptr;
};

TEST_F(ProfileHolderScreenTest, TheOwnPopupShowsThePlayerAndItsButtonsOpenTheOtherTwo) {
    ASSERT_EQ(PF_ProfileManager::instance, manager);
    auto* list = Child("MainCharPopup")->GetComponent<ProfileMainCharPopupCtr>();
    // The cards are ready before OnPopup is called, and there are 40 of them although 45 units are
    // owned.
    EXPECT_EQ(list->objList.size(), 40u);
    manager->OnPopup();
    EXPECT_TRUE(Child("ProfilePopup")->activeSelf());
    EXPECT_EQ(TextAt(root, "ProfilePopup/NickName"), "Mira");
    EXPECT_EQ(TextAt(root, "ProfilePopup/GuildName"), TextTranslator::GetText("INDEPENDENT"));
    EXPECT_EQ(TextAt(root, "ProfilePopup/UID"), "UID : 1234");
    EXPECT_EQ(TextAt(root, "ProfilePopup/Intro"), "Hi all");
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "Close_Popup");

    engine::UICamera::Tap(Child("ProfilePopup/MainCharBtn"));
    EXPECT_FALSE(Child("ProfilePopup")->activeSelf());
    EXPECT_TRUE(Child("MainCharPopup")->activeSelf());
    EXPECT_EQ(ShownCards(), 40) << "45 units match: the first 40 are shown";
    EXPECT_EQ(list->shownUnits.front()->unit_uid, 1) << "the first water unit of the first branch";

    engine::GameObject* water = Child("MainCharPopup/Attribute/1");
    engine::UICamera::Tap(water);
    EXPECT_EQ(water->GetComponent<engine::UISprite>()->spriteName(), "type_1_L_b");
    // The tap switched water off, which removes the 23 odd uids and leaves the 22 even ones from 2
    // to 44. That is below the limit of 40, so every match has a card.
    EXPECT_EQ(ShownCards(), 22) << "only the earth units are left";
    engine::UICamera::Tap(Child("MainCharPopup/OKBtn"));
    EXPECT_EQ(ShownCards(), 22) << "OK changes nothing";
    engine::UICamera::Tap(Child("MainCharPopup/BlackBG"));
    EXPECT_FALSE(Child("MainCharPopup")->activeSelf());
    EXPECT_TRUE(Child("ProfilePopup")->activeSelf());

    // Opening again keeps the filters as they were left.
    engine::UICamera::Tap(Child("ProfilePopup/MainCharBtn"));
    EXPECT_EQ(ShownCards(), 22);
    // Closes the unit list again so that the profile popup, with the IntroBtn tapped next, is back
    // on screen.
    scenes->BackButtonList.back().run(nullptr);

    engine::UICamera::Tap(Child("ProfilePopup/IntroBtn"));
    EXPECT_FALSE(Child("ProfilePopup")->activeSelf());
    EXPECT_TRUE(Child("IntroPopup")->activeSelf());
    engine::UICamera::Tap(Child("IntroPopup/CancelBtn"));
    EXPECT_TRUE(Child("ProfilePopup")->activeSelf());
    engine::UICamera::Tap(Child("ProfilePopup/BlackBG"));
    EXPECT_FALSE(Child("ProfilePopup")->activeSelf());
    for (const BackAction& action : scenes->BackButtonList)
        EXPECT_NE(action.name, "Close_Popup");
}

}  // namespace
