// The spirit stone popup of the junk market's piece sections: which pieces it lists and the stones
// they give, the stone of each section, and one conversion per press that removes the listed pieces
// only when the server accepted it.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "features/facilities/shelter/JunkmarketCtr.h"
#include "features/facilities/shelter/SpiritPopupCtr.h"
#include "features/tests/facilities/FacilityTestSupport.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"

namespace {

using engine::GameObject;

class SpiritPopupTest : public facility_test::FacilityFixture {
  protected:
    void SetUp() override {
        FacilityFixture::SetUp();
        inventory = InvenDataManager::Ins();
        units = UnitDataManager::Ins();
        inventory->data_p_main_inventory_item_list.clear();
        units->p_Unit_List.clear();
        ShelterDataManager::Ins()->PlayerJunkmarketData.reset();
    }
    // An owned unit of rarity 5 of the sample unit `unitId`, with `pieces` of its pieces held.
    void Own(int uid, int unitId, int birth, int pieces) {
        p_unit unit;
        unit.unit_uid = uid;
        unit.unit_id = unitId;
        unit.rare_type = 5;
        unit.birth_rare_type = birth;
        units->p_Unit_List.push_back(unit);
        for (const r_piece& p : InitGameManager::Ins()->RefPiece) {
            if (p.unit_id != unitId)
                continue;
            p_main_inventory_item item;
            item.item_id = p.piece_id;
            item.amound = pieces;
            inventory->data_p_main_inventory_item_list.push_back(item);
        }
    }
    JunkmarketCtr* MakeScreen() {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("Junkmarket_Page"));
        if (!shape)
            return nullptr;
        GameObject* root = GameObject::Find("UI Root");
        if (!root)
            root = GameObject::Create("UI Root");
        return engine::Instantiate(*shape, root->transform())->AddComponent<JunkmarketCtr>();
    }
    SpiritPopupCtr* OpenFrom(JunkmarketCtr* screen, JunkmarketCategory section) {
        screen->ReturnMain(static_cast<int>(section) - 1);
        TouchAt(screen->downPanel, "ButtonSpirit");
        Step();
        return screen->spiritPopup ? screen->spiritPopup->GetComponent<SpiritPopupCtr>() : nullptr;
    }
    int Shown(SpiritPopupCtr* popup) {
        GameObject* table = PartAt(popup->gameObject(), "List/ScrollView/Table");
        int n = 0;
        for (int i = 0; table && i < table->transform()->childCount(); ++i)
            if (table->transform()->GetChild(i)->gameObject()->activeSelf())
                ++n;
        return n;
    }

    InvenDataManager* inventory = nullptr;
    UnitDataManager* units = nullptr;
};

TEST_F(SpiritPopupTest, EachSectionListsItsPiecesAndTheStonesTheyGive) {
    struct Owned {
        int uid, unitId, birth, pieces;
    };
    struct Case {
        const char* name;
        std::vector<Owned> owned;
        JunkmarketCategory section;
        int listed;
        std::string total;
        const char* stone;
        const char* explain;
    } const cases[] = {
        {"no candidates", {}, JunkmarketCategory::PIECE, 0, "0", "710202", "GET_SPIRIT_EXPLAIN"},
        {"one each, two count twice",
         {{1, 110001, 1, 10}, {2, 110002, 2, 3}},
         JunkmarketCategory::PIECE,
         2,
         "16",
         "710202",
         "GET_SPIRIT_EXPLAIN"},
        {"no pieces held",
         {{1, 110001, 1, 0}},
         JunkmarketCategory::PIECE,
         0,
         "0",
         "710202",
         "GET_SPIRIT_EXPLAIN"},
        {"high pieces: a fourth birth rarity adds nothing",
         {{1, 110003, 3, 4}, {2, 110004, 4, 9}},
         JunkmarketCategory::HIGH_PIECE,
         2,
         "4",
         "710204",
         "GET_SPIRIT_EXPLAIN3"},
        {"low units stay out of the high section",
         {{1, 110001, 1, 10}},
         JunkmarketCategory::HIGH_PIECE,
         0,
         "0",
         "710204",
         "GET_SPIRIT_EXPLAIN3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        units->p_Unit_List.clear();
        inventory->data_p_main_inventory_item_list.clear();
        for (const Owned& o : c.owned)
            Own(o.uid, o.unitId, o.birth, o.pieces);
        JunkmarketCtr* screen = MakeScreen();
        ASSERT_NE(screen, nullptr);
        SpiritPopupCtr* popup = OpenFrom(screen, c.section);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        EXPECT_EQ(Shown(popup), c.listed);
        EXPECT_EQ(TextAt(popup->gameObject(), "Amount/Label"), c.total);
        EXPECT_EQ(engine::kit::Widget<engine::UISprite>(popup->gameObject(), "Amount/Sprite")->spriteName(),
                  c.stone);
        EXPECT_EQ(TextAt(popup->gameObject(), "Label"), TextTranslator::GetText(c.explain));
        engine::Object::Destroy(screen->gameObject());
        Step();
    }
}

TEST_F(SpiritPopupTest, OnePressConvertsOnceAndOnlyAnAcceptedConversionTakesThePieces) {
    struct Case {
        const char* name;
        const char* scenario;  // null: nothing listens
        const char* fault;
        int pieces;  // of the listed unit afterwards
        int stones;
        std::vector<std::string> told;
        int accountReads;  // the account read again, sent once more when nothing answers it
    } const cases[] = {
        {"accepted", "spirit_ready", "", 0, 10, {}, 0},
        {"refused", "error", "", 4, 0, {"key:BUY_LAKE_MONEY"}, 0},
        // The server answered and its reply was lost: told, and the bag shows what the account read
        // says the server holds: the pieces spent and the ten stones made.
        {"lost after the server answered",
         "spirit_ready",
         "lose:api/Junkmarket/GetSpiritStoneEX",
         0,
         10,
         {"key:NETWORK_ERROR"},
         1},
        // Accepted with a grant that cannot be read (a variant the server answers without acting):
        // told, and what the server holds read again, as when the reply is lost.
        {"accepted with a grant that cannot be read",
         "spirit_ready",
         "refuse.spirit_unreadable:api/Junkmarket/GetSpiritStoneEX",
         4,
         0,
         {"key:NETWORK_ERROR"},
         1},
        // Last: with no server at all, the touch on its message starts the way back to the lobby, which
        // waits for a server and would take a later case's screen with it when one answers.
        {"lost", nullptr, "", 4, 0, {"key:NETWORK_ERROR"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.reset();
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        if (c.scenario)
            Serve(*c.scenario ? std::vector<std::string>{c.scenario} : std::vector<std::string>{},
                  *c.fault ? std::vector<std::string>{"--fault", c.fault} : std::vector<std::string>{});
        ended.clear();
        failures.clear();
        units->p_Unit_List.clear();
        inventory->data_p_main_inventory_item_list.clear();
        // As the server's player holds them: 4 pieces of rarity 1 and 3 of rarity 2 make 4 + 2 x 3 stones.
        Own(1, 110004, 1, 4);
        Own(2, 110002, 2, 3);
        JunkmarketCtr* screen = MakeScreen();
        ASSERT_NE(screen, nullptr);
        SpiritPopupCtr* popup = OpenFrom(screen, JunkmarketCategory::PIECE);
        ASSERT_NE(popup, nullptr);
        TouchAt(popup->gameObject(), "ButtonGet");
        TouchAt(popup->gameObject(), "ButtonGet");
        ASSERT_TRUE(StepUntil([&] { return !popup->requesting(); }));
        ASSERT_TRUE(StepUntil([&] { return engine::HttpClient::Ins().ActiveCount() == 0; }));
        Step(2);
        EXPECT_EQ(ended["api/Junkmarket/GetSpiritStoneEX"], 1) << "posted once";
        EXPECT_EQ(ended["api/Common/getUserDataNeoEX"], c.accountReads);
        EXPECT_EQ(failures, c.told);
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the popup closes on every road";
        EXPECT_EQ(inventory->inventroyItemCount(40004), c.pieces);
        if (c.stones >= 0) {
            EXPECT_EQ(inventory->inventroyItemCount(ShelterDataManager::kSpiritStoneLow), c.stones);
        }
        engine::Object::Destroy(screen->gameObject());
        if (pm->popupObject)
            TouchAt(pm->popupObject.get());
        Settle();
    }
}

}  // namespace
