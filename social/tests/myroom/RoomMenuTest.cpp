/*
 * Drives the room's menus and checks what they leave behind: which panel is active, whether the
 * room is paused, and which actions wait in the back-key list. Each test opens the room first,
 * since the helpers use the scene switch and the creator that exist from then on. Buttons are run
 * through their click handlers and the back key through the last entry of the list, while the view
 * mode gets real pointer input. Windows, folds and press effects take frames or fractions of a
 * second on the virtual clock, so checks made before a step see the state at once and those after
 * it the settled one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/input/Input.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "social/myroom/scene/MyRoomMenuCtr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

class RoomMenuTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        engine::Input::Reset();
    }
    // The room, then the scene switch with its back-key list (the room's load does not wait for it).
    void OpenWithScenes() {
        // The list is emptied only after the room has opened, so entries added during start-up
        // don't count and the tests see just what their own calls add.
        OpenRoom();
        scenes = SceneManager::Ins();
        scenes->BackButtonList.clear();
    }
    // Counts by name instead of only looking for one, so an action listed twice shows up as 2.
    // Needs OpenWithScenes first, as scenes is null until then.
    int BackActions(const std::string& name) const {
        int n = 0;
        for (const BackAction& a : scenes->BackButtonList)
            n += a.name == name ? 1 : 0;
        return n;
    }
    void PressBack() {
        ASSERT_FALSE(scenes->BackButtonList.empty());
        // Runs a copy of the entry: the action may take itself off the list, and a reference into
        // the list would then dangle in the middle of the call.
        BackAction last = scenes->BackButtonList.back();
        last.run(nullptr);
    }
    // Runs the handlers directly, without a pointer press. A failed ASSERT here leaves only this
    // helper, so the test itself goes on.
    static void Click(engine::GameObject* root, const char* path) {
        engine::GameObject* go = engine::kit::Child(root, path);
        ASSERT_NE(go, nullptr) << path;
        engine::UIButton* button = go->GetComponent<engine::UIButton>();
        ASSERT_NE(button, nullptr) << path;
        engine::EventDelegate::Execute(button->onClick, go);
    }
    // The room's windows: the menu panel, the shop and the storage window.
    MenuMain* Windows() {
        // The order of the names fixes the indices the tests use: 0 is the menu, 1 the shop, 2 the
        // storage window. The panels start inactive, so one found active was opened by the code
        // under test.
        MenuMain* menu = engine::GameObject::Find("GameManager")->GetComponent<MenuMain>();
        for (const char* name : {"Menu", "MRShop", "Inventory"}) {
            engine::GameObject* panel = engine::GameObject::Create(name);
            panel->SetActive(false);
            menu->Panels.push_back(panel);
        }
        return menu;
    }
    // Needs the room opened, because creator is set there. The menu and its storage window start
    // hidden, and the menu shows only through OpenMenu.
    MyRoomMenuCtr* RoomMenu() {
        engine::GameObject* go = engine::GameObject::Create("MyRoomMenu");
        MyRoomMenuCtr* m = go->AddComponent<MyRoomMenuCtr>();
        m->structureCreator = creator;
        m->inventoryWindow = engine::GameObject::Create("InventoryWindow");
        m->inventoryWindow->SetActive(false);
        go->SetActive(false);
        return m;
    }
    SceneManager* scenes = nullptr;
};

TEST_F(RoomMenuTest, OpeningAWindowFromTheMenuHandsOverAndClosingItReturnsToTheMenu) {
    OpenWithScenes();
    MenuMain* menu = Windows();
    menu->OnMenu();
    EXPECT_TRUE(menu->Panels[0]->activeSelf());
    EXPECT_TRUE(MenuMain::isOpenSki);
    EXPECT_TRUE(Relay::Paused());
    EXPECT_EQ(BackActions("OnCloseWindow"), 1);
    menu->OnMenu();  // a second request in the hand-over frame
    Step(1);
    EXPECT_FALSE(menu->isMoving);
    // Without this wait the next request would fall into the lock and be ignored, as the shop
    // request below is.
    RunSeconds(0.3);  // the input lock

    menu->OnOpenWindow(menu->Panels[2].get());
    EXPECT_EQ(menu->windowNo, 2);
    menu->OnOpenWindow(menu->Panels[1].get());  // locked: ignored
    EXPECT_EQ(menu->windowNo, 2);
    Step(2);
    EXPECT_FALSE(menu->Panels[0]->activeSelf()) << "the menu closed";
    EXPECT_TRUE(menu->Panels[2]->activeSelf()) << "the storage window opened a frame later";
    EXPECT_FALSE(menu->Panels[1]->activeSelf());
    RunSeconds(0.3);

    PressBack();
    Step(2);
    EXPECT_FALSE(menu->Panels[2]->activeSelf());
    EXPECT_TRUE(menu->Panels[0]->activeSelf()) << "back at the menu";
    EXPECT_EQ(menu->windowNo, 0);
    // One entry and not two: the trip to the storage window and back must not pile up closes, or
    // the next back press would not free the room.
    EXPECT_EQ(BackActions("OnCloseWindow"), 1);
    RunSeconds(0.3);

    PressBack();
    Step(2);
    EXPECT_FALSE(menu->Panels[0]->activeSelf());
    EXPECT_FALSE(MenuMain::isOpenSki) << "the room is free again";
    EXPECT_FALSE(Relay::Paused());
    EXPECT_EQ(BackActions("OnCloseWindow"), 0);
}

TEST_F(RoomMenuTest, TheOwnRoomTakesTwoFingersAndItsBackKeyPutsThemAwayUnderTheDimmedSpinner) {
    // The lobby's map switches two-finger input off when it hides.
    engine::Input::SetMultiTouchEnabled(false);
    // Opened after the switch-off above, so the flag found on again can only come from opening the
    // room.
    OpenWithScenes();
    EXPECT_TRUE(engine::Input::multiTouchEnabled()) << "the room's zoom takes a pinch";
    MenuMain* menu = engine::GameObject::Find("GameManager")->GetComponent<MenuMain>();
    menu->OnlyOwnBackKey();
    ASSERT_NE(scenes->connectionWait.get(), nullptr);
    // The spinner is taken down and its dimming set to 0, so the 0.5 checked at the end must come
    // from the back press.
    scenes->WaitSpr_On_Off(false, false);
    scenes->connectionWaitDimAlpha = 0;
    PressBack();
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(scenes->requestedScene, SceneManager::S_MAIN_SCENE) << "and leaves for the scene before";
    // The switch takes the spinner down as it starts; it went up over the room dimmed.
    EXPECT_EQ(scenes->connectionWaitDimAlpha, 0.5f);
}

TEST_F(RoomMenuTest, TheViewModeLeavesOnATapButNotOnADrag) {
    OpenWithScenes();
    MenuMain* menu = Windows();
    menu->bottomMenuObj = engine::GameObject::Create("Bottom");
    menu->OnViewBtn();
    EXPECT_TRUE(MenuMain::isOpenSki);
    EXPECT_FALSE(menu->bottomMenuObj->activeSelf());
    EXPECT_EQ(BackActions("OffViewBtn"), 1);
    menu->OnVisit();
    EXPECT_FALSE(Relay::Paused()) << "no visit while the view mode holds the room";
    RunSeconds(0.3);

    // The finger goes down at x 100 and comes up at x 300, so this release counts as a drag; the
    // second press below comes up where it went down.
    engine::Input::PointerDown({100, 100});
    RunSeconds(0.3);
    engine::Input::PointerUp({300, 100});
    Step(2);
    EXPECT_TRUE(menu->viewMode) << "a drag keeps the view mode";

    engine::Input::PointerDown({100, 100});
    Step(2);
    engine::Input::PointerUp({100, 100});
    Step(2);
    EXPECT_FALSE(menu->viewMode) << "a tap leaves it";
    EXPECT_FALSE(MenuMain::isOpenSki);
    EXPECT_TRUE(menu->bottomMenuObj->activeSelf());
    EXPECT_EQ(BackActions("OffViewBtn"), 0);
}

TEST_F(RoomMenuTest, TheRoomMenusButtons) {
    OpenWithScenes();
    MyRoomMenuCtr* m = RoomMenu();
    m->OpenMenu();
    m->OpenMenu();
    EXPECT_EQ(BackActions("MyRoomMenu"), 1) << "listed once";
    EXPECT_TRUE(Relay::Paused());

    Click(m->gameObject(), "Background/ButtonFriends");
    RunSeconds(0.3);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], TextTranslator::GetText("POPUP_TO_READY"));
    EXPECT_TRUE(m->gameObject()->activeSelf()) << "the menu stays open behind the message";
    EXPECT_EQ(BackActions("MyRoomMenu"), 1);

    Click(m->gameObject(), "Background/ButtonInventory");
    EXPECT_EQ(BackActions("MyRoomMenu"), 0) << "the back key no longer closes the menu";
    EXPECT_FALSE(m->inventoryWindow->activeSelf()) << "after the press effect";
    RunSeconds(0.3);
    EXPECT_TRUE(m->inventoryWindow->activeSelf());
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_TRUE(Relay::Paused()) << "the storage window holds the room";

    // Hidden by hand, which leaves the room paused; the back press below is what releases it.
    m->inventoryWindow->SetActive(false);
    m->OpenMenu();
    PressBack();
    // Checked before time runs: the pause ends with the press itself, while the menu object stays
    // active until its fold is over.
    EXPECT_FALSE(Relay::Paused());
    RunSeconds(0.5);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(sounds.back(), 922001);
}

TEST_F(RoomMenuTest, TheMenuFoldsAwayOnceWhileTheRoomTakesTouchesAtOnce) {
    OpenWithScenes();
    MyRoomMenuCtr* m = RoomMenu();
    m->OpenMenu();
    EXPECT_TRUE(Relay::Paused()) << "paused as it opens";
    EXPECT_TRUE(m->gameObject()->activeSelf());
    RunSeconds(0.5);
    const auto clicks = [this] { return std::count(sounds.begin(), sounds.end(), 922001); };
    // Taken after the menu has opened, so sounds played up to then drop out and the difference
    // counts closes alone.
    const auto before = clicks();
    Click(m->gameObject(), "BGCollider");
    EXPECT_FALSE(Relay::Paused()) << "the room takes touches as the close begins";
    EXPECT_TRUE(m->gameObject()->activeSelf()) << "hidden only after the fold";
    // Tries both ways in, the direct call and the button, while the first fold still runs; the
    // count may rise by 1 in all.
    m->CloseMenu();
    Click(m->gameObject(), "BGCollider");
    EXPECT_EQ(clicks(), before + 1) << "a second close during the fold does nothing";
    RunSeconds(0.5);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_FALSE(Relay::Paused());

    // Reopened during the fold: the end of the fold leaves it open.
    m->OpenMenu();
    RunSeconds(0.5);
    Click(m->gameObject(), "BGCollider");
    // Comes in the same frame as the close. The wait after it is as long as the one that hid the
    // menu above, so a fold still running would have hidden it by then.
    m->OpenMenu();
    RunSeconds(0.5);
    EXPECT_TRUE(m->gameObject()->activeSelf());
    EXPECT_TRUE(Relay::Paused());
}

}  // namespace
