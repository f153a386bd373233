// The press handler of item icons and reward widgets: a hold of 0.5 s shows the equipment or the
// material tooltip and its release hides it, a hold that turns into a drag shows nothing, and which
// master row each kind of icon shows.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/InventoryClasses.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "features/inventory/RewardItemCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/equip/PF_ItemCtr.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"
#include "world/map/MainStorySceneManager.h"

namespace {

// An icon gets its press handler, is pressed directly or through the pointer, and the test then
// looks at which of two resident tooltips is active. The current scene's name is shared state that
// decides whether and where a tooltip appears, so it is saved before each test and put back after.
class ItemPopupTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterInventoryClasses();
        scenes = SceneManager::Ins();
        ASSERT_NE(scenes, nullptr);
        // Kept for TearDown, since the tests overwrite the scene name freely.
        scene_ = scenes->s_currentScene;
        equipTip = ToolTipCtr::OfScene();
        materialTip = PF_MaterialInfo_ToolTip_Ctr::OfScene();
        ASSERT_NE(equipTip, nullptr);
        ASSERT_NE(materialTip, nullptr);
        InitGameManager* holder = InitGameManager::Ins();
        // Just the two rows below remain, so an id such as 123 is sure to have no master row.
        holder->RefMainInventoryItem.clear();
        for (const auto& [id, name] : {std::pair{740501, "drink"}, std::pair{999995, "supply experience"}}) {
            r_main_inventory_item row;
            row.item_id = id;
            row.item_name = name;
            row.explanation = std::string("about ") + name;
            holder->RefMainInventoryItem.push_back(row);
        }
    }
    void TearDown() override {
        // Looks for an existing manager instead of creating one. TearDown also runs after SetUp
        // has stopped at a failed assertion, when there may be no manager to restore.
        if (SceneManager* s = engine::Singleton<SceneManager>::Existing())
            s->s_currentScene = scene_;
        EngineFixture::TearDown();
    }
    // An icon of the given kind with its press handler.
    engine::GameObject* Icon(bool reward) {
        engine::GameObject* go = engine::GameObject::Create(reward ? "PF_RewardItem" : "PF_Item");
        // The handler takes its icon size from this sprite, which the first test reads back as 120
        // by 140.
        go->AddComponent<engine::UISprite>()->SetDimensions(120, 140);
        if (reward) {
            go->AddComponent<RewardItemCtr>();
        } else {
            go->AddComponent<PF_ItemCtr>();
        }
        // Added last, so that the sprite and the item component are already on the object when the
        // handler looks for them.
        go->AddComponent<PF_ItemPopupCtr>();
        return go;
    }
    // Delivers the press to the handlers on the object without going through the pointer, so an
    // icon needs no collider, camera or place on the screen.
    static void Press(engine::GameObject* go, bool down) {
        engine::UICamera::Notify(go, [down](engine::UIEventHandler& h) { h.OnPress(down); });
    }
    std::string MaterialTitle() const {
        auto* label = engine::kit::Widget<engine::UILabel>(materialTip->gameObject(),
                                                           "MaterialInfoToolTip/Title_Label");
        // A missing label yields a text that matches no expected title, so the comparison fails
        // with a readable message and not with a crash.
        return label ? label->text() : "<no title>";
    }
    static p_equip Piece() {
        p_equip piece;
        piece.equip_uid = 9;
        piece.equip_name = "blade";
        piece.parts = 1;
        piece.tier = 1;
        return piece;
    }

    SceneManager* scenes = nullptr;
    ToolTipCtr* equipTip = nullptr;
    PF_MaterialInfo_ToolTip_Ctr* materialTip = nullptr;
    std::string scene_;
};

TEST_F(ItemPopupTest, AHoldShowsTheEquipmentTooltipAtHalfASecondAndItsReleaseHidesIt) {
    scenes->s_currentScene = "CardInvenScene";
    engine::GameObject* icon = Icon(false);
    const p_equip piece = Piece();
    icon->GetComponent<PF_ItemCtr>()->Item_p_equip(&piece, nullptr, nullptr);
    auto* press = icon->GetComponent<PF_ItemPopupCtr>();
    EXPECT_FLOAT_EQ(press->iconWidth, 120);
    EXPECT_FLOAT_EQ(press->iconHeight, 140);

    Press(icon, true);
    // The two runs straddle the threshold: 0.45 s is still short of it, and 0.1 s more makes 0.55
    // s.
    RunSeconds(0.45f);
    EXPECT_FALSE(equipTip->gameObject()->activeSelf()) << "not before half a second";
    RunSeconds(0.1f);
    EXPECT_TRUE(equipTip->gameObject()->activeSelf());
    EXPECT_FALSE(press->holding()) << "the hold's routine ends once the tooltip shows";
    EXPECT_TRUE(press->toolTipShown);
    Press(icon, false);
    EXPECT_FALSE(equipTip->gameObject()->activeSelf());
    EXPECT_FALSE(press->toolTipShown) << "the release after a tooltip takes the flag back";

    // A tap shorter than the hold shows nothing and leaves no routine behind.
    Press(icon, true);
    RunSeconds(0.2f);
    Press(icon, false);
    // Long enough for a hold left running by the 0.2 s tap to reach its half second and show
    // itself.
    RunSeconds(1.0f);
    EXPECT_FALSE(equipTip->gameObject()->activeSelf());
    EXPECT_FALSE(press->holding());

    // No tooltip when holds are switched off.
    press->tooltipAble = false;
    // With tooltipAble off, the press doesn't leave a routine waiting either, which holding()
    // shows after a full second.
    Press(icon, true);
    RunSeconds(1.0f);
    EXPECT_FALSE(equipTip->gameObject()->activeSelf());
    EXPECT_FALSE(press->holding());
}

TEST_F(ItemPopupTest, AHoldThatBecomesADragOfItsListShowsNothing) {
    scenes->s_currentScene = "CardInvenScene";
    // A vertical list under a UI root of one UI pixel per screen pixel, pressed through the pointer.
    engine::UIRoot::SetScreenSize(720, 1280);
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    root->AddComponent<engine::UIRoot>();
    // This test needs the whole pointer path, because the drag arises from pointer moves that a
    // direct notification would skip.
    engine::UICamera::EnsureInstalled();
    engine::GameObject* list = engine::GameObject::Create("Scroll View", root->transform());
    list->AddComponent<engine::UIPanel>();
    list->AddComponent<engine::UIScrollView>()->movement = engine::UIScrollView::Movement::Vertical;
    engine::GameObject* icon = Icon(false);
    icon->transform()->SetParent(list->transform());
    // The collider is what the pointer hits, and the drag component beside it passes the movement
    // on to the list above.
    icon->AddComponent<engine::BoxCollider>()->size = {120, 140, 1};
    icon->AddComponent<engine::UIDragScrollView>();
    const p_equip piece = Piece();
    icon->GetComponent<PF_ItemCtr>()->Item_p_equip(&piece, nullptr, nullptr);
    // A frame passes before the first touch so that the new objects have settled.
    Step();
    // The middle of the 720 by 1280 screen, where the icon sits with no offset of its own.
    const engine::Vector2 at{360, 640};
    engine::Input::PointerDown(at);
    Step();
    // Without this check, a press that missed the icon would also show no tooltip and the test
    // would pass for the wrong reason.
    ASSERT_TRUE(icon->GetComponent<PF_ItemPopupCtr>()->holding()) << "the press reached the icon";
    // Six moves of 15 pixels, one per frame, add up to 90 along the axis on which the list
    // scrolls. Going in steps gives the list frames in which to turn the press into a drag.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::PointerMove({at.x, at.y + 15.0f * static_cast<float>(i)});
        Step();
    }
    ASSERT_TRUE(list->GetComponent<engine::UIScrollView>()->isDragging());
    // Twice the hold time while the pointer is still down, so it is the drag and not a release
    // that keeps the tooltip away.
    RunSeconds(1.0);
    EXPECT_FALSE(equipTip->gameObject()->activeSelf());
    EXPECT_FALSE(icon->GetComponent<PF_ItemPopupCtr>()->toolTipShown);
    // Released where the last move ended, 640 + 90, so that the release adds no movement of its
    // own.
    engine::Input::PointerUp({at.x, at.y + 90});
    Step(2);
    EXPECT_FALSE(equipTip->gameObject()->activeSelf());
}

TEST_F(ItemPopupTest, EachIconShowsTheRowItStandsFor) {
    // The master row that the cases with item id 0 put on their icon, through whichever component
    // it has.
    r_equip row;
    row.equip_id = 3001;
    row.name = "spear";
    row.parts = 1;
    // An item shows the row with its own id, but the reward 710103 shows the row 999995, "supply
    // experience". An equipment row depends on the scene as well: the same row that opens the
    // tooltip in the lobby shows nothing in the guild scene.
    const struct {
        const char* what;
        bool reward;
        int itemId;  // 0: the icon shows the master equipment row
        const char* scene;
        bool equipShown;
        const char* materialTitle;  // nullptr: no material tooltip
    } cases[] = {
        {"supply experience reward", true, 710103, "CardInvenScene", false, "supply experience"},
        {"item reward", true, 740501, "CardInvenScene", false, "drink"},
        {"reward with no master row", true, 123, "CardInvenScene", false, nullptr},
        {"item icon", false, 740501, "CardInvenScene", false, "drink"},
        {"equipment row in the lobby", true, 0, "MainScene", true, nullptr},
        {"equipment row in the story", true, 0, "MainStoryScene", true, nullptr},
        {"equipment row in incubation", false, 0, "IncubateScene", true, nullptr},
        {"equipment row elsewhere", true, 0, "GuildScene", false, nullptr},
    };
    for (const auto& c : cases) {
        scenes->s_currentScene = c.scene;
        engine::GameObject* icon = Icon(c.reward);
        if (c.reward) {
            auto* reward = icon->GetComponent<RewardItemCtr>();
            // A reward widget is filled through its fields, so the test sets the id directly and
            // adds the equipment row for id 0. The plain icon is filled through its own calls.
            reward->item_info.item_id = c.itemId;
            if (c.itemId == 0)
                reward->r_equip_shown = row;
        } else if (c.itemId == 0) {
            icon->GetComponent<PF_ItemCtr>()->Item_r_equip(&row);
        } else {
            icon->GetComponent<PF_ItemCtr>()->RewardShow(c.itemId, 3);
        }
        Press(icon, true);
        RunSeconds(0.6f);
        // Both tooltips are checked in each case, so one that opens beside the expected one is
        // caught too.
        EXPECT_EQ(equipTip->gameObject()->activeSelf(), c.equipShown) << c.what;
        EXPECT_EQ(materialTip->gameObject()->activeSelf(), c.materialTitle != nullptr) << c.what;
        if (c.materialTitle) {
            EXPECT_EQ(MaterialTitle(), c.materialTitle) << c.what;
        }
        // The release is sent even where nothing was shown, and must leave both tooltips hidden
        // there as well.
        Press(icon, false);
        EXPECT_FALSE(equipTip->gameObject()->activeSelf()) << c.what;
        EXPECT_FALSE(materialTip->gameObject()->activeSelf()) << c.what;
        // The icon goes and a frame passes before the next case, so no old handler is around when
        // the scene name changes.
        engine::Object::Destroy(icon);
        Step();
    }
}

}  // namespace

namespace {

// The battle and the story keep an equipment tooltip of their own beside the resident one; a
// release in those scenes puts it out of sight, in any other scene it stays where it is.
TEST_F(ItemPopupTest, AReleasePutsTheBattlesAndTheStorysOwnTooltipOutOfSight) {
    engine::GameObject* storyRoot = engine::GameObject::Create("UI Root");
    engine::GameObject* storyTip = engine::GameObject::Create("ToolTip");
    // The tooltip must hang under the root before the story manager is added, because the manager
    // finds it there by itself; the assertion below confirms it did.
    storyTip->transform()->SetParent(storyRoot->transform(), false);
    storyRoot->AddComponent<MainStorySceneManager>();
    ASSERT_EQ(MainStorySceneManager::Ins()->toolTip, storyTip);

    engine::GameObject* battleAnchor = engine::GameObject::Create("AnchorCenter");
    engine::GameObject* battleTip = engine::GameObject::Create("ToolTip");
    battleTip->transform()->SetParent(battleAnchor->transform(), false);
    BattleSceneManager* battle =
        engine::GameObject::Create("BattleSceneManager")->AddComponent<BattleSceneManager>();
    // Unlike the story's, this manager is handed its anchor, and the battle's tooltip is reached
    // as a child of it.
    battle->anchorCenter = battleAnchor;

    const struct {
        const char* scene;
        bool storyAway, battleAway;
    } cases[] = {
        {"MainStoryScene", true, false},
        {"BattleScene", false, true},
        {"MainScene", false, false},
    };
    // Out of sight means moved, not deactivated: the whole local position is replaced, so a
    // tooltip at (10, 20, 0) ends at (-3000, 0, 0).
    const engine::Vector3 away{-3000, 0, 0};
    for (const auto& c : cases) {
        // Both go back to the start in each case. Otherwise the story tooltip moved by the first
        // case would still be away in the battle case, where it is expected to stay.
        storyTip->transform()->SetLocalPosition({10, 20, 0});
        battleTip->transform()->SetLocalPosition({10, 20, 0});
        scenes->s_currentScene = c.scene;
        engine::GameObject* icon = Icon(false);
        const p_equip piece = Piece();
        icon->GetComponent<PF_ItemCtr>()->Item_p_equip(&piece, nullptr, nullptr);
        Press(icon, true);
        RunSeconds(0.6f);
        Press(icon, false);
        // Comparing the outcome with the flag checks both directions: the scene's own tooltip has
        // moved, and the other scene's has not.
        EXPECT_EQ(storyTip->transform()->localPosition() == away, c.storyAway) << c.scene;
        EXPECT_EQ(battleTip->transform()->localPosition() == away, c.battleAway) << c.scene;
        EXPECT_FALSE(equipTip->gameObject()->activeSelf()) << c.scene;
        engine::Destroy(icon);
        Step();
    }
}

}  // namespace
