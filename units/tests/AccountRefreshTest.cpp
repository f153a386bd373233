// A refresh of the account that lands while a units screen is open replaces the player's units under
// it. Each screen listed the units it was drawn from; what the player does there next acts on the
// units the server holds, never on the rows the refresh replaced.
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/UICamera.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardListPageCtr.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"
#include "units/cardinven/RecommendedUnitCtr.h"
#include "units/cardinven/UnitListCell_Ctr.h"
#include "units/cardinven/UnitListDeckHost.h"
#include "units/cardinven/UnitListPage_Ctr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/tests/UnitServerSupport.h"
#include "units/tests/UnitTestSupport.h"
#include "units/widgets/UnitCardCtr.h"

namespace {

// The development server's player holds these two units at level 10, both in the first main deck
// (devserver/fixtures/api/Common/getUserDataNeoEX.json); the third the test owns is not the server's.
constexpr int A = 5001, B = 5002, C = 5003;
// The cases own their units at level 30 before the refresh, so a screen that shows 10 afterwards
// must have read the server's record and not the row it was drawn from.
constexpr int kServerLevel = 10;

// A ready screen as the unit picker sees it.
class PickingScreen : public engine::Component, public UnitListDeckHost {
  public:
    // The picker gets this deck by reference, so a slot written by PickerSetUnit shows in the next
    // answer here and in PickerSlotFilled.
    const p_deck& PickerDeck() const override { return deck; }
    int PickerMainDeckIndex() const override { return 0; }
    int PickerFixedUnit() const override { return 0; }
    bool PickerSlotFilled(int slot) const override { return deck.slot[static_cast<size_t>(slot)] != 0; }
    // A null unit empties the slot and is recorded as 0. The uid is read out at once, so the
    // checks hold no pointer into the unit list.
    void PickerSetUnit(const p_unit* unit, int slot) override {
        picked.push_back(unit ? unit->unit_uid : 0);
        deck.slot[static_cast<size_t>(slot)] = unit ? unit->unit_uid : 0;
    }
    p_deck deck;
    std::vector<int> picked;
};

// Fixture for the cases below: it runs the screens against a development server process, so that a
// refresh is a real request whose reply replaces p_Unit_List.
class AccountRefreshTest : public cardinven_test::CardInvenFixture {
  public:  // the cases reach the screens
    using CardInvenFixture::Slots;
    using PopupFixture::sm;
    // The base SetUp comes first because it resets CardInvenServices to its defaults and empties
    // the unit list; a hook installed before it would be lost.
    void SetUp() override {
        CardInvenFixture::SetUp();
        unit_server::Connect(engine());
        server_ = unit_server::Serve("");
        engine::UICamera::EnsureInstalled();
        // Hands the tapped unit and its list to the detail page's controller. The card list case
        // reads the result back through currentUnit().
        CardInvenServices::Ins().unitInfoInit = [](engine::GameObject* page, const p_unit& unit,
                                                   const std::vector<p_unit*>& list) {
            page->GetComponent<UnitInfoPageCtr>()->Init(unit, list);
        };
        // These ids match what Own derives from a uid, 111000 + uid % 1000: 5001 gives 111001,
        // 5002 gives 111002 and 5003 gives 111003.
        unittest::SetMasterUnits({Master(111001), Master(111002), Master(111003)});
    }
    // Requests still in flight are dropped before the server process they talk to goes away, and
    // the engine side is torn down last.
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        CardInvenFixture::TearDown();
    }
    static r_unit Master(int id) {
        r_unit row;
        row.unit_id = id;
        row.origin_id = id;
        row.rare_type = 3;
        row.name = "Unit" + std::to_string(id);
        row.attribute = UnitAttribute::EARTH;
        row.branch = 130201;
        return row;
    }
    // The account read again, as the lobby's claims and the scene switches read it.
    void Refresh() {
        // The callback sets the flag when the coroutine has finished, and StepUntil keeps the
        // engine running until then.
        bool read = false;
        UserDataManager* users = UserDataManager::Ins();
        users->StartCoroutine(users->UpdateData([&read] { read = true; }));
        ASSERT_TRUE(StepUntil([&] { return read; }));
        // C was owned before and is absent from the server's account, so its disappearance proves
        // that the list was really replaced; otherwise a case could pass without any refresh.
        ASSERT_EQ(Held(), (std::vector<int>{A, B})) << "the refresh replaced the player's units";
    }
    std::vector<int> Held() const {
        std::vector<int> uids;
        for (const p_unit& unit : units->p_Unit_List)
            uids.push_back(unit.unit_uid);
        return uids;
    }
    CardInvenSceneManager* OpenCardInventory() {
        OpenScene();
        return CardInvenSceneManager::Ins();
    }
    // Finds a card by the unit it carries, skipping cards without one, and returns null if no card
    // matches. The cases call it after the refresh, so a card for C has to be one drawn earlier.
    engine::GameObject* DeckCard(int uid) const {
        for (UnitCardCtr* card : deckPage->cardList)
            if (card->GetUnitCard_P_Unit() && card->GetUnitCard_P_Unit()->unit_uid == uid)
                return card->gameObject();
        return nullptr;
    }
    // Keeps the list's order, so the comparisons check order as well as membership. Entries must
    // not be null.
    static std::vector<int> Uids(const std::vector<p_unit*>& list) {
        std::vector<int> uids;
        for (const p_unit* unit : list)
            uids.push_back(unit->unit_uid);
        return uids;
    }

    // The open step of a case fills the pointers that its act and expect steps use; they are not
    // reset between cases.
    HeroDeckMainPage_Ctr* deckPage = nullptr;
    CardListPageCtr* cardList = nullptr;
    UnitListPage_Ctr* picker = nullptr;
    PickingScreen* pickingScreen = nullptr;
    RecommendedUnitCtr* recommended = nullptr;
    std::vector<int> applied;

  private:
    std::unique_ptr<boot_test::DevServerProcess> server_;
};

TEST_F(AccountRefreshTest, AScreenOpenAcrossARefreshActsOnTheUnitsTheServerHolds) {
    using Self = AccountRefreshTest;
    // The steps run in this order: open, two frames, the refresh, act, two frames, expect. The
    // lambdas take the fixture as an argument because the table is built once for all cases.
    struct Case {
        const char* name;
        std::function<void(Self&)> open;
        std::function<void(Self&)> act;
        std::function<void(Self&)> expect;
    } const cases[] = {
        {"the deck editor: a member's card empties its slot",
         [](Self& t) {
             t.OpenCardInventory()->OpenDeckPage();
             t.deckPage = CardInvenSceneManager::Ins()->heroDeckMainPageCtr();
         },
         [](Self& t) { TouchAt(t.DeckCard(B)); },
         [](Self& t) {
             // B sat in the second slot, so {A, B, 0, 0} becomes {A, 0, 0, 0}. B leaves the deck
             // but is still owned, hence it stays in the list.
             EXPECT_EQ(t.Slots(0), (std::array<int, 4>{A, 0, 0, 0}));
             EXPECT_EQ(Uids(t.deckPage->unitList), (std::vector<int>{A, B}));
         }},
        {"the deck editor: the card of a unit the server no longer holds changes nothing",
         [](Self& t) {
             t.OpenCardInventory()->OpenDeckPage();
             t.deckPage = CardInvenSceneManager::Ins()->heroDeckMainPageCtr();
         },
         [](Self& t) { TouchAt(t.DeckCard(C)); },
         [](Self& t) {
             // C was never in the deck; its card came from the list of owned units. Neither slot
             // may change, and the list must have dropped C.
             EXPECT_EQ(t.Slots(0), (std::array<int, 4>{A, B, 0, 0}));
             EXPECT_EQ(Uids(t.deckPage->unitList), (std::vector<int>{A, B})) << "the list shows what is held";
         }},
        {"the card list: an owned card opens the unit as the server holds it",
         [](Self& t) { t.cardList = t.OpenCardInventory()->cardListPageCtr(); },
         [](Self& t) {
             for (const p_unit* unit : t.cardList->GetUnitList())
                 ASSERT_NE(unit, nullptr);
             engine::GameObject* grid = PartAt(t.cardList->gameObject(), "DeckScrollView/Table/GetUnit/Grid");
             ASSERT_NE(grid, nullptr);
             // The first card is A's: the list runs oldest first, and Own dates a unit by its uid,
             // 5001 minutes after the start against 5002 for B.
             t.cardList->OnClickOwnedCard(grid->transform()->GetChild(0)->gameObject());
         },
         [](Self&) {
             auto* info = engine::GameObject::Find("UI Root/UnitInfoPage")->GetComponent<UnitInfoPageCtr>();
             ASSERT_TRUE(info->currentUnit().has_value());
             EXPECT_EQ(info->currentUnit()->unit_uid, A);
             EXPECT_EQ(info->currentUnit()->unit_level, kServerLevel);
         }},
        {"the unit picker: a tapped unit goes to the ready screen's slot",
         [](Self& t) {
             // This case does not go through OpenScene, so it has to set the current scene itself.
             t.sm->s_currentScene = SceneManager::S_MAIN_STORY_SCENE;
             engine::GameObject* ready = engine::GameObject::Create("ReadyToBattle");
             t.pickingScreen = ready->AddComponent<PickingScreen>();
             t.pickingScreen->deck.slot = {A, 0, 0, 0, 0};
             engine::GameObject* holder = engine::GameObject::Create("PF_UnitList_Page");
             // The ready screen is not passed to the picker; this parent link is what ties the two
             // together, and it is made before Attach.
             holder->transform()->SetParent(ready->transform());
             t.picker = UnitListPage_Ctr::Attach(holder);
             ASSERT_NE(t.picker, nullptr);
             t.picker->ChangeCardListState(UnitListPageState::State_CardSwitch, 1);
         },
         [](Self& t) {
             // A cell may be missing or show no unit, so both are checked before the uid is read.
             // Returning after the tap also skips the failure below.
             for (int i = 0; i < UnitListPage_Ctr::kCells; ++i) {
                 UnitListCell_Ctr* cell = t.picker->Cell(i);
                 if (cell && cell->Get_p_unit() && cell->Get_p_unit()->unit_uid == B) {
                     TouchAt(cell->gameObject());
                     return;
                 }
             }
             ADD_FAILURE() << "no cell shows " << B;
         },
         [](Self& t) { EXPECT_EQ(t.pickingScreen->picked, (std::vector<int>{B})); }},
        {"the recommended units: the proposal goes in without the unit the server no longer holds",
         [](Self& t) {
             engine::GameObject* panel = engine::GameObject::Create("RecommendedUnit");
             t.recommended = panel->AddComponent<RecommendedUnitCtr>();
             // The callback turns the proposal into uids straight away, so the check does not
             // depend on how long the pointers stay valid.
             t.recommended->init([&t](const std::vector<p_unit*>& proposal) { t.applied = Uids(proposal); },
                                 0, std::nullopt);
             t.recommended->ComputeRecommendation();
             // The proposal must contain C before the refresh, or applying it would have nothing
             // to leave out.
             ASSERT_EQ(Uids(t.recommended->proposed), (std::vector<int>{A, B, C}));
         },
         [](Self& t) { t.recommended->OnApply(); },
         [](Self& t) {
             EXPECT_EQ(t.applied, (std::vector<int>{A, B}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's refresh left A and B in the list; without clearing it they would be
        // owned twice.
        units->p_Unit_List.clear();
        Own(A, 30);
        Own(B, 30);
        Own(C, 30);
        MainDecks({{A, B, 0, 0, 0}});
        ASSERT_NO_FATAL_FAILURE(c.open(*this));
        Step(2);
        // A fatal assertion leaves just the function it stands in, so each step is wrapped to stop
        // the whole test when one fails.
        ASSERT_NO_FATAL_FAILURE(Refresh());
        ASSERT_NO_FATAL_FAILURE(c.act(*this));
        Step(2);
        c.expect(*this);
    }
}

}  // namespace
