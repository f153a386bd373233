// The equipment filter popup: its six stages over the candidates, the select-all button, the result
// handed back, and the sale of the whole result, asked first and on each road of the server.
#include <any>

#include "data/TextTranslator.h"
#include "data/tests/CaseEnd.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/InventoryClasses.h"
#include "features/inventory/PF_Equip_Filter_New_Ctr.h"
#include "features/tests/InventoryScreenFixture.h"

namespace {

using inventory_test::Uids;

p_equip Piece(int uid) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.player_uid = 55;
    piece.tier = 1;
    piece.rare = 1;
    piece.parts = 1;
    piece.tag = 1;
    return piece;
}

class EquipFilterTest : public inventory_test::InventoryScreenFixture {
  protected:
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        RegisterInventoryClasses();
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/MainInventory/PF_Equip_Filter");
        ASSERT_TRUE(shape);
        filter = engine::Instantiate(*shape, nullptr)->GetComponent<PF_Equip_Filter_New_Ctr2>();
        ASSERT_NE(filter, nullptr);
        EXPECT_FALSE(filter->gameObject()->activeSelf()) << "hidden until an opener sets it";
        filter->ask = [this](const std::string& text, std::function<void()> yes) {
            questions.push_back(text);
            answer = std::move(yes);
        };
    }
    void Click(const std::string& button) { TouchAt(filter->gameObject(), button); }
    PF_Equip_Filter_New_Ctr2* filter = nullptr;
    std::vector<std::string> questions;
    std::function<void()> answer;
};

TEST_F(EquipFilterTest, TheStagesKeepWhatTheirTogglesLetThroughGroupedByTheLastStage) {
    p_equip enchanted = Piece(2);
    enchanted.enchant_option = 1005;
    p_equip branched = Piece(3);
    branched.branch = 130202;
    p_equip unbranched = Piece(4);
    p_equip band = Piece(5);
    band.enhance_lv = 10;
    const std::vector<p_equip> strange = [] {
        std::vector<p_equip> list(5, Piece(0));
        list[0].equip_uid = 90, list[0].rare = 5;
        list[1].equip_uid = 91, list[1].parts = 9;
        list[2].equip_uid = 92, list[2].branch = 7;
        list[3].equip_uid = 93, list[3].enhance_lv = 21;
        list[4].equip_uid = 94, list[4].limitbreak_lv = 4;
        return list;
    }();
    std::vector<p_equip> candidates = {Piece(1), enchanted, branched, unbranched, band};
    candidates.insert(candidates.end(), strange.begin(), strange.end());
    const struct {
        const char* name;
        std::vector<std::string> off;
        bool allOff;
        std::vector<int> uids;
    } cases[] = {
        {"every toggle on", {}, false, {2, 3, 1, 4, 5}},
        {"every toggle off", {}, true, {}},
        {"branches off", {"Btn_Warrior", "Btn_Hunter", "Btn_Scholor"}, false, {2, 1, 4, 5}},
        {"a band off", {"Btn_Enhance_2"}, false, {2, 3, 1, 4}},
        {"no enchantment only", {"Btn_Yes"}, false, {3, 1, 4, 5}},
        {"a set option off", {"Btn_Set_3"}, false, {2, 3, 1, 4, 5}},
    };
    for (const auto& c : cases) {
        filter->SetFilter(1, candidates, [](const std::vector<p_equip>&) {});
        if (c.allOff)
            filter->SetAllToggles(false);
        for (const std::string& button : c.off)
            Click(button);
        EXPECT_EQ(Uids(filter->Filter()), c.uids) << c.name;
    }
}

TEST_F(EquipFilterTest, SelectAllTurnsEveryToggleOffAndOnAndNamesWhatItWillDo) {
    filter->SetFilter(1, {Piece(1)}, [](const std::vector<p_equip>&) {});
    const std::string label = "Btn_All/Label";
    EXPECT_EQ(TextAt(filter, label), TextTranslator::GetText("RELEASE_ALL"));
    Click("Btn_Set_0");
    EXPECT_EQ(TextAt(filter, label), TextTranslator::GetText("SELECT_ALL"));
    EXPECT_EQ(engine::kit::Widget<engine::UISprite>(filter->gameObject(), "Btn_Set_0")->spriteName(),
              "btn_7b");
    EXPECT_EQ(filter->lastToggledButton, "Btn_Set_0");
    EXPECT_FALSE(filter->lastToggleState);
    Click("Btn_All");
    EXPECT_TRUE(filter->AllOn());
    Click("Btn_All");
    EXPECT_FALSE(filter->Flag("Btn_N"));
    EXPECT_EQ(TextAt(filter, label), TextTranslator::GetText("SELECT_ALL"));
    Click("Btn_All");
    EXPECT_EQ(TextAt(filter, label), TextTranslator::GetText("RELEASE_ALL"));
}

TEST_F(EquipFilterTest, TheFirstModeHandsTheResultBackAndCloses) {
    std::vector<int> got;
    p_equip worn = Piece(2);
    worn.equip_unit = 3001;
    filter->SetFilter(1, {Piece(1), worn}, [&](const std::vector<p_equip>& result) { got = Uids(result); });
    EXPECT_TRUE(filter->gameObject()->activeSelf());
    Click("Btn_Filter");
    EXPECT_EQ(got, (std::vector<int>{1, 2})) << "the first mode keeps worn pieces";
    EXPECT_FALSE(filter->gameObject()->activeSelf());
    EXPECT_TRUE(questions.empty());
}

TEST_F(EquipFilterTest, TheSaleModeAsksThenSellsOnceOnEachRoad) {
    boot_test::DevServerProcess server;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "equip_unreadable"});
    r_equip_use use;
    use.tier = 1;
    use.parts = 1;
    use.rare = 1;
    use.get_gold = 150;
    InitGameManager::Ins()->data_r_equip_use_list = {use};
    filter->state = 2;
    std::vector<int> rewards;
    MainInventoryEventManager::Ins()->AddListener(
        MainInventoryEventType::SELL_REWARD,
        [&](auto, auto*, const auto& args) { rewards.push_back(std::any_cast<int>(args.at(0))); });
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        std::vector<int> rewards;
    } roads[] = {
        {"accepted", &server, {300}},
        {"refused", &refused, {}},
        {"lost", nullptr, {}},
        {"unreadable", &unreadable, {}},
    };
    for (const auto& road : roads) {
        const data_test::CaseEnd caseEnd;
        rewards.clear();
        questions.clear();
        Use(road.server);
        // The pieces of the server's player that no unit wears (7002, 7003), and the one its unit wears
        // (7001), locked here.
        p_equip locked = Piece(7001);
        locked.is_lock = 1;
        p_equip special = Piece(7004);
        special.parts = 9;
        inventory->data_p_equip_list = {Piece(7002), Piece(7003), locked, special};
        int handedBack = 0;
        std::vector<int> owned;
        filter->SetFilter(2, [&](const std::vector<p_equip>& list) {
            ++handedBack;
            owned = Uids(list);
        });
        EXPECT_EQ(Uids(filter->candidateList), (std::vector<int>{7002, 7003}))
            << road.road << ": no locked or special piece";
        EXPECT_FALSE(engine::kit::Child(filter->gameObject(), "Btn_All")->activeSelf());
        Click("Btn_Filter");
        ASSERT_EQ(questions.size(), 1u) << road.road << ": the whole result goes only after a yes";
        EXPECT_EQ(handedBack, 0);
        answer();
        answer();
        ASSERT_TRUE(StepUntil([&] { return handedBack > 0; })) << road.road << ": no screen left waiting";
        RunSeconds(0.5);
        EXPECT_EQ(handedBack, 1) << road.road;
        EXPECT_EQ(rewards, road.rewards) << road.road << ": announced once, and only when sold";
        EXPECT_FALSE(filter->gameObject()->activeSelf()) << road.road;
        if (road.server != &server) {
            EXPECT_EQ(owned, (std::vector<int>{7002, 7003, 7001}))
                << road.road << ": the owned list as it stood";
        }
        EXPECT_FALSE(filter->selling());
    }
}

TEST_F(EquipFilterTest, ANoToTheSaleQuestionSellsNothing) {
    inventory->data_p_equip_list = {Piece(1)};
    int handedBack = 0;
    filter->SetFilter(2, [&](const std::vector<p_equip>&) { ++handedBack; });
    Click("Btn_Filter");
    ASSERT_EQ(questions.size(), 1u);
    RunSeconds(0.5);
    EXPECT_EQ(handedBack, 0);
    EXPECT_TRUE(filter->gameObject()->activeSelf()) << "the popup waits for another choice";
    EXPECT_FALSE(filter->selling());
}

}  // namespace
