// The equipment info popup: its layouts by part, the master-row form, the drag guard, the change
// mode, where enhance and enchant are sent by scene, and the lock on each road of the server.
#include <any>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/tests/CaseEnd.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/EquipmentPanelCtr.h"
#include "features/inventory/InventoryClasses.h"
#include "features/tests/InventoryScreenFixture.h"
#include "units/equip/EquipInfoCtr.h"

namespace {

// Builds an owned piece that differs between calls only in its part. The uid stays 1, which the
// event test relies on when it expects strings ending in " 1", and no enchantment is set, so the
// enchant line is expected to read "-".
p_equip Piece(int parts) {
    p_equip piece;
    piece.equip_uid = 1;
    piece.player_uid = 55;
    piece.equip_name = "blade";
    piece.tier = 1;
    piece.rare = 1;
    piece.parts = parts;
    piece.type = 3;
    piece.branch = 130201;
    piece.tag = 1;
    piece.basic_option = {1001, 0, 0};
    piece.basic_option_value = {20, 0, 0};
    // The gap in the middle is deliberate: slot 1 holds 1000, slot 2 is empty and slot 3 holds
    // 1007, so a popup that stopped at the first empty slot, or closed the gap, would fail the
    // line checks.
    piece.sub_option = {1000, 0, 1007};
    return piece;
}

class EquipInfoPopupTest : public inventory_test::InventoryScreenFixture {
  protected:
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        RegisterInventoryClasses();
        // The scene and popup managers bring their own server popups; the test keeps collecting them.
        const ServerCallHooks collecting = ServerCallHooks::Ins();
        // Kept so that TearDown can put it back, because the enhance and enchant test overwrites
        // the current scene on the shared manager.
        kScene = SceneManager::Ins()->s_currentScene;
        PopUpManager::Instance();
        Step();
        // The hooks were copied by value before either manager was first touched. They go back
        // only after a step, so whatever the managers install on creation or in their first frame
        // is replaced too.
        ServerCallHooks::Ins() = collecting;
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/MainInventory/PF_EquipmentPanel");
        ASSERT_TRUE(shape);
        panel = engine::Instantiate(*shape, nullptr)->GetComponent<EquipmentPanelCtr>();
        panel->InitPanel({});
        popup = panel->equipInfo();
        ASSERT_NE(popup, nullptr);
        // The popup has to start hidden, or the later checks that a call opened it would prove
        // nothing.
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
    void TearDown() override {
        // The scene manager is looked up here and may be absent, hence the null check. The scene
        // goes back before the base fixture tears down.
        if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing())
            scenes->s_currentScene = kScene;
        InventoryScreenFixture::TearDown();
    }
    // Reads the object's own active flag, not its parents', so a child of a hidden group can still
    // count as shown. A path that doesn't exist also reads as hidden, so an expectation of false
    // depends on the path being spelled right.
    bool Shown(const std::string& path) const {
        engine::GameObject* go = engine::kit::Child(popup->gameObject(), "PopupObj/" + path);
        return go && go->activeSelf();
    }
    std::string Text(const std::string& path) const { return TextAt(popup, "PopupObj/" + path); }
    std::string SpriteName(const std::string& path) const {
        auto* sprite = engine::kit::Widget<engine::UISprite>(popup->gameObject(), "PopupObj/" + path);
        // A missing sprite gives a readable mismatch in the test output instead of a null
        // dereference.
        return sprite ? sprite->spriteName() : "<none>";
    }
    std::string kScene;
    EquipmentPanelCtr* panel = nullptr;
    EquipInfoCtr* popup = nullptr;
};

// One popup shows all three parts in turn, so every pass also checks that the layout of the piece
// before it was put away.
TEST_F(EquipInfoPopupTest, EachPartGetsItsLayoutAndLines) {
    const struct {
        int parts;
        const char* layout;
        const char* group;
        int width, height;
    } cases[] = {
        {1, "NormalOption", "button/Normal", 782, 874},
        {8, "SP_Option_A", "button/SpA", 938, 568},
        {9, "SP_Option", "button/SP", 782, 874},
    };
    for (const auto& c : cases) {
        popup->SetEquipInfo2(Piece(c.parts));
        SCOPED_TRACE(c.parts);
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        // Zero is the shown position; the enhance test below sees the same popup moved to kHiddenX
        // while it stays active.
        EXPECT_FLOAT_EQ(popup->transform()->localPosition().x, 0);
        for (const char* layout : {"NormalOption", "SP_Option_A", "SP_Option"})
            EXPECT_EQ(Shown(layout), std::string(layout) == c.layout);
        EXPECT_TRUE(Shown(c.group));
        // The close button's sprite is what changes size with the layout: part 8 expects 938 by
        // 568, parts 1 and 9 expect 782 by 874.
        auto* frame = engine::kit::Widget<engine::UISprite>(popup->gameObject(), "PopupObj/buttonClose");
        EXPECT_EQ(frame->width(), c.width);
        EXPECT_EQ(frame->height(), c.height);
        EXPECT_EQ(Text(std::string(c.layout) + "/Name/Label"), "blade");
        EXPECT_EQ(SpriteName(std::string(c.layout) + "/LockSprite"), "tooltip_unlock");
        EXPECT_EQ(SpriteName("Parts"), std::to_string(c.parts) + "s");
        EXPECT_EQ(Shown("LimitTxt/Weapon"), c.parts == 1);
    }
    // The loop ended on part 9, so a normal piece is shown again before its lines are read. Its
    // type 3 gives the sprite "3_s" and its branch gives "130201".
    popup->SetEquipInfo2(Piece(1));
    EXPECT_EQ(SpriteName("LimitTxt/Weapon"), "3_s");
    EXPECT_EQ(SpriteName("LimitTxt/Branch"), "130201");
    EXPECT_TRUE(Shown("NormalOption/Option_name_1"));
    EXPECT_FALSE(Shown("NormalOption/Option_name_2")) << "an empty sub option is hidden";
    EXPECT_EQ(Text("NormalOption/Option_value_3"), TextTranslator::FormatStatValue(1007, 0))
        << "each by its own stat";
    EXPECT_EQ(Text("NormalOption/enchant_panel/enchant_name"), TextTranslator::GetText("COMMON_ENCHANT"));
    EXPECT_EQ(Text("NormalOption/enchant_panel/enchant_value"), "-");
}

TEST_F(EquipInfoPopupTest, ADraggedListOpensNothingAndTheChangeModeShowsTheBigButton) {
    // With the drag flag on, both forms for an owned piece and the one for a master row must leave
    // the popup hidden. The row form still stores its row, so equipRow is set although nothing
    // opened.
    popup->isDrag(true);
    r_equip row;
    row.equip_id = 1000001;
    row.parts = 2;
    popup->SetEquipInfo2(Piece(1));
    popup->SetEquipInfo(Piece(1));
    popup->SetEquipInfo(row);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(popup->equipRow.has_value()) << "the row form still remembers the row";
    EXPECT_EQ(popup->equipRow->equip_id, 1000001);
    popup->isDrag(false);

    // The mode is switched through the event bus, not by a call on the popup, so this also proves
    // that the popup is listening.
    EquipEventManager::Ins()->PostNotification(EquipEventType::ITEM_CHANGE, nullptr);
    EXPECT_TRUE(popup->isChange());
    // In change mode a part 3 piece swaps its normal button group for the single big one, while
    // part 8 below keeps its own group.
    popup->SetEquipInfo(Piece(3));
    EXPECT_TRUE(Shown("button/buttonChangeBig"));
    EXPECT_FALSE(Shown("button/Normal"));
    EXPECT_EQ(Text("button/buttonChangeBig/Label"), TextTranslator::GetText("COMMON_EQUIP"));
    popup->SetEquipInfo(Piece(8));
    EXPECT_FALSE(Shown("button/buttonChangeBig"));
    EXPECT_TRUE(Shown("button/SpA"));

    popup->SetEquipInfo(row);
    EXPECT_TRUE(Shown("button/buttonOK"));
    EXPECT_FALSE(Shown("NormalOption/LockSprite"));
    EXPECT_FALSE(Shown("button/Normal")) << "a master row offers no buttons";

    // The mode flag drops at once, but the popup's closing is checked only after a second of
    // frames.
    EquipEventManager::Ins()->PostNotification(EquipEventType::ITEM_CHANGE_CLOSE, nullptr);
    EXPECT_FALSE(popup->isChange());
    RunSeconds(1.0);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the change's end closes it";
}

// The bag drops every listener of its kinds when it goes, the info popup's own among them.
TEST_F(EquipInfoPopupTest, OnceTheBagIsGoneTheChangesEndNoLongerReachesThePopup) {
    MainInventoryCtr* screen = MakeScreen();
    ASSERT_NE(ShownBag(screen), nullptr);
    Step();  // the bag listens from its first shown frame
    popup->SetEquipInfo(Piece(3));
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    // Without this precondition the test could pass simply because the popup had never subscribed.
    ASSERT_GE(EquipEventManager::Ins()->ListenerCount(EquipEventType::ITEM_CHANGE_CLOSE), 2u)
        << "the popup and the bag both listen";
    engine::GameObject::Destroy(screen->gameObject());
    Step();
    EquipEventManager::Ins()->PostNotification(EquipEventType::ITEM_CHANGE, nullptr);
    EXPECT_FALSE(popup->isChange());
    EquipEventManager::Ins()->PostNotification(EquipEventType::ITEM_CHANGE_CLOSE, nullptr);
    // The same second is enough to close the popup in the change mode test, so still being open
    // here means the event did not arrive.
    RunSeconds(1.0);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "nothing closes it any more";
}

// Listens on both buses and logs what arrives in order, so one comparison at the end covers the
// target bus, the kind, the piece and the absence of extra events.
TEST_F(EquipInfoPopupTest, EnhanceAndEnchantGoToTheBusOfTheirScene) {
    std::vector<std::string> heard;
    for (auto type :
         {EquipEventType::ITEM_ENHANCE, EquipEventType::ITEM_ENHANCE2, EquipEventType::ITEM_ENCHANT}) {
        EquipEventManager::Ins()->AddListener(
            type, [&heard, type](auto, auto*, const EquipEventManager::Args& args) {
                // The payload is checked as well: at(0) throws on an empty argument list, and
                // any_cast throws if the first argument is not a p_equip.
                heard.push_back("equip " + std::to_string(static_cast<int>(type)) + " " +
                                std::to_string(std::any_cast<p_equip>(args.at(0)).equip_uid));
            });
    }
    for (auto type : {MainInventoryEventType::ITEM_ENHANCE, MainInventoryEventType::ITEM_ENCHANT}) {
        MainInventoryEventManager::Ins()->AddListener(type, [&heard, type](auto, auto*, const auto&) {
            heard.push_back("inventory " + std::to_string(static_cast<int>(type)));
        });
    }
    SceneManager* scenes = SceneManager::Ins();
    scenes->s_currentScene = "MainScene";
    popup->SetEquipInfo2(Piece(1));
    popup->ClickEnhanceButton(nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "still shown, off screen";
    EXPECT_FLOAT_EQ(popup->transform()->localPosition().x, EquipInfoCtr::kHiddenX);
    // The enhance click moved the popup off screen, so the piece is set again before the next
    // button is tried.
    popup->SetEquipInfo2(Piece(1));
    popup->ClickEnchantButton(nullptr);
    scenes->s_currentScene = "CardInvenScene";
    popup->SetEquipInfo2(Piece(1));
    popup->ClickEnhanceButton(nullptr);
    EXPECT_FLOAT_EQ(popup->transform()->localPosition().x, 0) << "elsewhere it stays in place";
    popup->ClickEnchantButton(nullptr);
    popup->SetEquipInfo2(Piece(8));
    popup->ClickEnchantButton(nullptr);
    // Clicks in MainScene land on the inventory bus, those in CardInvenScene on the equip bus,
    // where the last number is the uid. The middle numbers are enum values, so adding an
    // enumerator ahead of them changes these strings. Part 8 adds no entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"inventory 9", "inventory 7", "equip 2 1", "equip 9 1"}))
        << "a special piece cannot be enchanted";
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the refused enchant leaves it open";
}

TEST_F(EquipInfoPopupTest, TheLockOnEachRoad) {
    boot_test::DevServerProcess server;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "equip_unreadable"});
    const struct {
        const char* road;
        // A null server stands for the road on which no answer comes.
        const boot_test::DevServerProcess* server;
        int lock;
        const char* sprite;
        std::vector<std::string> messages;
        int renewals;
    } roads[] = {
        {"accepted", &server, 1, "tooltip_lock", {}, 1},
        {"refused", &refused, 0, "tooltip_unlock", {"POPUP_ERROR"}, 0},
        // Told as lost, and the piece shown as read again.
        {"lost", nullptr, 0, "tooltip_unlock", {"NETWORK_ERROR"}, 1},
        {"unreadable", &unreadable, 0, "tooltip_unlock", {"NETWORK_ERROR"}, 1},
    };
    int renewals = 0;
    // Registered once, outside the loop, with the counter reset for each road; registering inside
    // would count one event several times.
    EquipEventManager::Ins()->AddListener(EquipEventType::ITEM_LOCK_RENEW,
                                          [&](auto, auto*, const auto&) { ++renewals; });
    for (const auto& road : roads) {
        const data_test::CaseEnd caseEnd;
        messages.clear();
        renewals = 0;
        Use(road.server);
        // 7002: a piece of the server's player, unlocked.
        p_equip held = Piece(1);
        held.equip_uid = 7002;
        // A fresh unlocked record for each road, so the lock taken on the accepted road does not
        // leak into the next.
        inventory->data_p_equip_list = {held};
        popup->SetEquipInfo2(held);
        popup->ClickLockButton(nullptr);
        // The second press comes with no frame in between, while the first request is still out,
        // and must be dropped; the renewal count below would otherwise show it.
        popup->ClickLockButton(nullptr);
        ASSERT_TRUE(StepUntil([&] { return !popup->lockSending(); }))
            << road.road << ": no screen left waiting";
        // Leaves time for a late message or renewal, so that the counts are final when compared.
        RunSeconds(0.2);
        EXPECT_EQ(inventory->FindEquip(7002)->is_lock, road.lock) << road.road;
        // The shared record and the popup's own piece are checked separately, since both have to
        // agree after the answer.
        EXPECT_EQ(popup->equip->is_lock, road.lock) << road.road;
        EXPECT_EQ(SpriteName("NormalOption/LockSprite"), road.sprite) << road.road;
        EXPECT_EQ(messages, road.messages) << road.road;
        EXPECT_EQ(renewals, road.renewals) << road.road << ": sent once for two presses";
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << road.road;
    }
}

}  // namespace
