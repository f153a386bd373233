// The slot purchase popup: the limit, the gems it needs, and what each answer of the server shows.
#include "data/tests/CaseEnd.h"
#include "features/inventory/InventoryAddCtr.h"
#include "features/tests/InventoryScreenFixture.h"

namespace {

// The popup is built by hand from the few labels it fills, with its question and its shop opening
// replaced by recorders. Tests then feed it a result code directly or let it buy from a
// development server.
class InventoryAddTest : public inventory_test::InventoryScreenFixture {
  protected:
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("InventoryAdd");
        // The labels are in place before the popup component is added, so they exist whenever it
        // looks them up.
        for (const char* name : {"BeforeLabel", "AfterLabel"}) {
            engine::GameObject::Create(name, root->transform())->AddComponent<engine::UILabel>();
        }
        engine::GameObject* count = engine::GameObject::Create("Count", root->transform());
        engine::GameObject::Create("Label", count->transform())->AddComponent<engine::UILabel>();
        popup = root->AddComponent<InventoryAddCtr>();
        // Stores the question and its yes action without running it. A test plays the player's
        // consent by calling answer().
        popup->ask = [this](const std::string& text, std::function<void()> yes) {
            questions.push_back(text);
            answer = std::move(yes);
        };
        popup->openShop = [this] { ++shops; };
    }
    // Zeroing cash_lon leaves `gems` as the whole balance, so the gem label can be compared with
    // one number.
    void Account(int slots, int gems) {
        users->userData->equipment_slot = slots;
        users->userData->lon = gems;
        users->userData->cash_lon = 0;
    }
    std::string Label(const char* path) { return TextAt(popup, path); }

    InventoryAddCtr* popup = nullptr;
    std::vector<std::string> questions;
    std::function<void()> answer;
    int shops = 0;
};

TEST_F(InventoryAddTest, TheLimitAndTheGemsDecideWhatIsOffered) {
    // With 100 gems at hand, the refusal comes from the slot limit and not from the price.
    Account(500, 100);
    popup->init({});
    EXPECT_EQ(messages, std::vector<std::string>{"EQ_SLOT_MAX_TXT"});
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    messages.clear();
    // One purchase adds five slots, so 495 is the last count that can still grow: 495 + 5 = 500.
    // The 29 gems fall short of the price, which doesn't stop the popup from opening; that is
    // noticed on the click.
    Account(495, 29);
    popup->init({});
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Label("BeforeLabel"), "495");
    EXPECT_EQ(Label("AfterLabel"), "500");
    EXPECT_EQ(Label("Count/Label"), "29");
    popup->ClickExpansionEquipmentSlotButton();
    EXPECT_EQ(questions, std::vector<std::string>{"SB_NOT_ENOUGH_GEM"})
        << "short of gems: the shop is offered";
    answer();
    EXPECT_EQ(shops, 1);
}

TEST_F(InventoryAddTest, EachAnswerShowsItsMessage) {
    const struct {
        int code;
        int slotsAfter;
        const char* message;
        bool stillOpen;
        int bought;
    } cases[] = {
        {1, 500, "EQ_SLOT_UP_SUCCESS", false, 1},  // the limit reached: closed
        {1, 105, "EQ_SLOT_UP_SUCCESS", true, 1},
        {-1, 100, "NOT_ENOUGH_GEM", true, 0},
        {-3, 100, "EQ_SLOT_UP_FAIL", true, 0},
    };
    for (const auto& c : cases) {
        messages.clear();
        int bought = 0;
        Account(100, 300);
        // init also reopens the popup that the first case closed. The callback must run on a
        // success and on nothing else.
        popup->init([&bought] { ++bought; });
        // The new slot count is written before the result is delivered, because the popup decides
        // from the account whether to stay: 500 closes it, 105 leaves room for another purchase.
        users->userData->equipment_slot = c.slotsAfter;
        popup->OnResult(c.code);
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.code;
        EXPECT_EQ(popup->gameObject()->activeSelf(), c.stillOpen) << c.code;
        EXPECT_EQ(bought, c.bought) << c.code;
    }
}

TEST_F(InventoryAddTest, APurchaseAgainstTheServerOnEachRoad) {
    boot_test::DevServerProcess server;
    // The servers run side by side, and each road picks one through Use. The garbled one spoils
    // just the reply to the purchase call, so the later reading of the account can still succeed.
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess garbled({"--fault", "garble:api/MainInventory/ExpansionEquipmentSlotEX"});
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        std::vector<std::string> messages;
    } roads[] = {
        {"accepted", &server, {"EQ_SLOT_UP_SUCCESS"}},
        {"refused", &refused, {"NOT_ENOUGH_GEM"}},
        // No answer reaches the popup: the player is told, the account is read again, and the popup
        // stays open with what that reading holds, ready for another try.
        {"lost", nullptr, {"NETWORK_ERROR"}},
        {"unreadable after the server took it", &garbled, {"NETWORK_ERROR"}},
    };
    for (const auto& road : roads) {
        const data_test::CaseEnd caseEnd;
        // An old message would satisfy the wait below before the new purchase had answered.
        messages.clear();
        Use(road.server);
        Account(100, 300);
        popup->init({});
        popup->ClickExpansionEquipmentSlotButton();
        // A message alone is not the end: buying() must also drop, so that the label is compared
        // after the popup has finished its work.
        ASSERT_TRUE(StepUntil([&] { return !messages.empty() && !popup->buying(); })) << road.road;
        EXPECT_EQ(messages, road.messages) << road.road;
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << road.road;
        // Compared with the account as it now stands instead of a fixed number, since the slot
        // count after the purchase differs from road to road.
        EXPECT_EQ(Label("BeforeLabel"), std::to_string(users->userData->equipment_slot)) << road.road;
    }
}

}  // namespace
