// The own profile's popup holder: one popup at a time, the about-me input refusing what the rules
// refuse on the field's value (never its hint), the back key closing whichever is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "social/profile/PF_ProfileManager.h"

namespace {

class ProfileManagerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("ProfileManager");
        engine::GameObject* profile = engine::GameObject::Create("Profile", root->transform());
        engine::GameObject* intro = engine::GameObject::Create("Intro", root->transform());
        for (const char* name : {"OKBtn", "CancelBtn", "BlackBG"}) engine::GameObject::Create(name, intro->transform());
        engine::GameObject* input = engine::GameObject::Create("Input", intro->transform());
        field = input->AddComponent<engine::UIInput>();
        engine::GameObject::Create("Label", input->transform())->AddComponent<engine::UILabel>();
        engine::GameObject* units = engine::GameObject::Create("Units", root->transform());
        engine::GameObject::Create("BlackBG", units->transform());
        intro->SetActive(false);
        units->SetActive(false);
        manager = root->AddComponent<PF_ProfileManager>();
        manager->my_ProfilePopup = engine::Ref<engine::GameObject>(profile);
        manager->introPopup = engine::Ref<engine::GameObject>(intro);
        manager->mainCharPopup = engine::Ref<engine::GameObject>(units);
        manager->touchPopup = [this](const std::string& text) { popups.push_back(text); };
    }
    PF_ProfileManager* manager = nullptr;
    engine::UIInput* field = nullptr;
    std::vector<std::string> popups;
};

TEST_F(ProfileManagerTest, TheAboutMeInputRefusesOnTheFieldsValueAndSendsNothing) {
    manager->OnIntroPopup();
    EXPECT_FALSE(manager->my_ProfilePopup->activeSelf());
    EXPECT_EQ(field->characterLimit, 50);
    struct Case {
        std::string typed;
        std::string key;
    };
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
        ASSERT_EQ(popups.size(), 1u) << c.typed;
        EXPECT_EQ(popups[0], TextTranslator::GetText(c.key)) << c.typed;
        EXPECT_FALSE(manager->saving);
        EXPECT_TRUE(manager->introPopup->activeSelf());
    }
}

TEST_F(ProfileManagerTest, EachPopupGivesTheProfileBackAndTheBackKeyClosesIt) {
    SceneManager* scenes = SceneManager::Ins();
    manager->OnIntroPopup();
    engine::UICamera::Tap(engine::FindChild(manager->introPopup.get(), "CancelBtn"));
    EXPECT_FALSE(manager->introPopup->activeSelf());
    EXPECT_TRUE(manager->my_ProfilePopup->activeSelf());

    manager->OnMainCharPopup();
    EXPECT_FALSE(manager->my_ProfilePopup->activeSelf());
    EXPECT_TRUE(manager->mainCharPopup->activeSelf());
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "Close_Main_Char_Popup");
    scenes->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(manager->mainCharPopup->activeSelf());
    EXPECT_TRUE(manager->my_ProfilePopup->activeSelf());
    for (const BackAction& action : scenes->BackButtonList) {
        EXPECT_NE(action.name, "Close_Main_Char_Popup");
        EXPECT_NE(action.name, "Close_Intro_Popup");
    }
}

}  // namespace
