// The survey button: the popup only after story area 32110501, and the browser only for a web
// address.
#include <gtest/gtest.h>

#include "app/popup/PopupClasses.h"
#include "boot/Define.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "features/missions/ResearchCtr.h"
#include "world/map/MissionDataManager.h"
#include "world/map/WorldUi.h"

namespace {

using engine::GameObject;

TEST(ResearchAddress, OnlyWebAddressesOpen) {
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://forms.example/survey", true},
        {"http://forms.example/s?id=7", true},
        {"HTTPS://forms.example", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///data/user/0/app", false},
        {"intent://scan/#Intent", false},
        {"https://", false},
        {"https:///path", false},
        {"https://forms.example/a b", false},
        {"ftp://forms.example", false},
        {"https://forms.example\\@evil", false},
        {"market://details?id=x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResearchCtr::IsWebAddress(c.address), c.opens) << c.address;
}

class ResearchButtonTest : public engine::testing::EngineFixture {
  protected:
    // The popup is assigned before Step() runs the first frame, and the first test then expects it
    // to be inactive before any tap. The pointer from Services::Reset() is kept so that tests can
    // read which addresses the device was asked to open.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPopupClasses();
        locals = &engine::Services::Reset();
        engine::Services::Attach(engine());
        button = GameObject::Create("ResearchButton");
        popup = GameObject::Create("Popup");
        GameObject* sprite = GameObject::Create("Sprite", popup->transform());
        // Child names matter here, since the tests reach these objects by the paths
        // "Sprite/BtnResearch" and "BG".
        GameObject::Create("BtnResearch", sprite->transform());
        GameObject::Create("BG", popup->transform());
        ctr = button->AddComponent<ResearchCtr>();
        ctr->popUp_Research = popup;
        Step();
        Define::Ins().surveyAddress = "https://forms.example/survey";
    }
    void TearDown() override {
        // Define::Ins() is shared state that outlives the fixture, so the address is cleared to
        // keep it from leaking into later tests.
        Define::Ins().surveyAddress.clear();
        EngineFixture::TearDown();
    }
    void Area(int mission1, int mission2, int mission3) {
        p_area row;
        row.area_id = ResearchCtr::kArea;
        row.mission1 = mission1;
        row.mission2 = mission2;
        row.mission3 = mission3;
        // Assigning replaces the whole list, so repeated calls within a test leave exactly one
        // row.
        MissionDataManager::Ins()->GetPlayerAreaInfo_List() = {row};
    }
    const engine::LocalServices* locals = nullptr;
    GameObject* button = nullptr;
    GameObject* popup = nullptr;
    ResearchCtr* ctr = nullptr;
};

TEST_F(ResearchButtonTest, PopupOnlyOnceTheAreaIsCleared) {
    EXPECT_FALSE(popup->activeSelf());
    MissionDataManager::Ins()->GetPlayerAreaInfo_List().clear();
    engine::UICamera::Tap(button);
    EXPECT_FALSE(popup->activeSelf()) << "no row for the area";
    Area(0, 0, 0);
    engine::UICamera::Tap(button);
    EXPECT_FALSE(popup->activeSelf());
    // Only the third mission is set, which shows that the check does not depend on the first one.
    Area(0, 0, 1);
    engine::UICamera::Tap(button);
    EXPECT_TRUE(popup->activeSelf()) << "one mission of the area is enough";
}

TEST_F(ResearchButtonTest, TheFormOpensFromItsButtonOnly) {
    Area(1, 0, 0);
    engine::UICamera::Tap(button);
    engine::UICamera::Tap(world::Child(popup, "BG"));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(locals->device->OpenedUrls().empty());
    // The background tap closed the popup, so it has to be opened again before its button can be
    // used.
    engine::UICamera::Tap(button);
    engine::UICamera::Tap(world::Child(popup, "Sprite/BtnResearch"));
    EXPECT_FALSE(popup->activeSelf());
    // Comparing the full list also proves that neither opening nor dismissing the popup sent an
    // address.
    EXPECT_EQ(locals->device->OpenedUrls(), std::vector<std::string>{"https://forms.example/survey"});
    // The address changes after SetUp, so this passes only if the value is checked at the time of
    // use. The count then stays at 1.
    Define::Ins().surveyAddress = "javascript:alert(1)";
    engine::UICamera::Tap(button);
    engine::UICamera::Tap(world::Child(popup, "Sprite/BtnResearch"));
    EXPECT_EQ(locals->device->OpenedUrls().size(), 1u) << "not a web address: the browser stays shut";
}

}  // namespace
