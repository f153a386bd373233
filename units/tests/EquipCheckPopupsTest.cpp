// The sell and disassemble questions: which notice they show, when they ask a second time, and that
// only a confirmation runs the opener's action, once.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "units/equip/EquipmentDisAssembleCheckPopupCtr.h"
#include "units/equip/EquipmentSellCheckPopupCtr.h"

namespace {

using engine::GameObject;

p_equip Piece(int rare, int enhance = 0, int enchant = 0, int unit_id = 0) {
    p_equip piece;
    piece.rare = rare;
    piece.enhance_lv = enhance;
    piece.enchant_option = enchant;
    piece.unit_id = unit_id;
    return piece;
}

// Walks the path below parent and creates each object that is missing, so paths with a common
// start share their parents. "GoldCount/Label" first yields "GoldCount" (slash at 9), then
// continues at 10 with "Label", finds no further slash and returns that object.
GameObject* Child(GameObject* parent, const std::string& path) {
    GameObject* at = parent;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        GameObject* next = engine::kit::Child(at, name);
        if (!next)
            next = GameObject::Create(name, at->transform());
        at = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return at;
}

// Fixture that builds both popups by hand, with just the child objects the tests look at, and
// replaces their ask function. A second question therefore opens nothing: its text is added to
// questions and its yes action is kept in answer, which a test calls when it wants the player to
// agree.
class EquipCheckPopupsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scenes = SceneManager::Ins();
        sell = Make<EquipmentSellCheckPopupCtr>({"GoldCount/Label", "InfomationLabel"});
        disassemble = Make<EquipmentDisAssembleCheckPopupCtr>(
            {"InfomationLabel", "PieceCount/Label", "PieceCount2/Label", "Piece", "Piece2"});
        // Only the latest yes action is kept, while the texts pile up, so the tests that count
        // questions clear the list for each case.
        auto asked = [this](const std::string& text, std::function<void()> yes) {
            questions.push_back(text);
            answer = std::move(yes);
        };
        sell->ask = asked;
        disassemble->ask = asked;
    }
    template <class Popup>
    Popup* Make(std::initializer_list<const char*> labels) {
        // The labels are made before the popup component is added, so they are already there
        // whenever the component looks for them.
        GameObject* root = GameObject::Create("Popup");
        for (const char* path : labels)
            Child(root, path)->AddComponent<engine::UILabel>();
        return root->AddComponent<Popup>();
    }
    static std::string Text(engine::Component* popup, const char* path) {
        return TextAt(popup->gameObject(), path);
    }

    SceneManager* scenes = nullptr;
    EquipmentSellCheckPopupCtr* sell = nullptr;
    EquipmentDisAssembleCheckPopupCtr* disassemble = nullptr;
    std::vector<std::string> questions;
    std::function<void()> answer;
};

// One list of pieces and whether it counts as valuable; the sale and the disassembly run through
// the same cases and must judge them alike.
struct Case {
    const char* what;
    std::vector<p_equip> pieces;
    bool valuable;  // warned about and asked about again
};

// Rarity 3 and up, one enhancement level or an enchantment is each enough alone to make a list
// valuable. The pair of rarities 1 and 3 shows that a single such piece decides for the whole
// list.
const Case kCases[] = {
    {"plain pieces", {Piece(1), Piece(2)}, false},
    {"an empty list", {}, false},
    {"rarity 3", {Piece(1), Piece(3)}, true},
    {"rarity 4", {Piece(4)}, true},
    {"enhanced", {Piece(1, 1)}, true},
    {"enchanted", {Piece(1, 0, 1001)}, true},
};

TEST_F(EquipCheckPopupsTest, TheSaleWarnsAndAsksAgainAboutTheSamePieces) {
    for (const Case& c : kCases) {
        questions.clear();
        // Emptied so that no case can run the yes of an earlier one: calling an empty
        // std::function throws, which would show at once that no question was asked.
        answer = {};
        int sales = 0;
        sell->InitPopup(c.pieces, 12345, [&sales] { ++sales; });
        EXPECT_EQ(Text(sell, "GoldCount/Label"), "12,345");
        EXPECT_EQ(Text(sell, "InfomationLabel"), c.valuable ? "EQ_SELL_CAUTION_2" : "EQUIP_SALE_EXPLAIN")
            << c.what;
        sell->OnConfirm();
        EXPECT_EQ(questions.size(), c.valuable ? 1u : 0u) << c.what;
        // Plain pieces are sold by the confirmation itself; for valuable ones it only asks, and
        // the action waits for the answer.
        EXPECT_EQ(sales, c.valuable ? 0 : 1) << c.what;
        if (c.valuable) {
            answer();
            answer();  // a second tap on yes sells nothing more
            EXPECT_EQ(sales, 1) << c.what;
        }
        // Holds on both paths: the popup is hidden after a direct sale as well as after an
        // answered question.
        EXPECT_FALSE(sell->gameObject()->activeSelf());
    }
}

TEST_F(EquipCheckPopupsTest, TheDisassemblyWarnsAndAsksAgainAboutTheSamePieces) {
    for (const Case& c : kCases) {
        questions.clear();
        int runs = 0;
        disassemble->InitPopup(c.pieces, 3, 4, [&runs] { ++runs; });
        EXPECT_EQ(Text(disassemble, "InfomationLabel"),
                  c.valuable ? "EQ_DISASSEMBLE_CAUTION_2" : "EQ_DISASSEMBLE_CAUTION_1")
            << c.what;
        disassemble->OnConfirmClick();
        if (c.valuable) {
            // An ASSERT, since answer isn't cleared in this test: without a new question the call
            // below would run the yes left over from an earlier case.
            ASSERT_EQ(questions, std::vector<std::string>{"EQ_DISASSEMBLE_CAUTION_2"}) << c.what;
            EXPECT_EQ(runs, 0);
            answer();
        }
        EXPECT_EQ(runs, 1) << c.what;
    }
}

TEST_F(EquipCheckPopupsTest, BackAndTheBackgroundNeverRunTheAction) {
    int sales = 0;
    sell->InitPopup({Piece(1)}, 10, [&sales] { ++sales; });
    sell->InitPopup({Piece(1)}, 10, [&sales] { ++sales; });
    ASSERT_EQ(scenes->BackButtonList.size(), 1u) << "opened twice, listed once";
    // Runs the entry the popup put on the back list, as a press of Back would. It must take itself
    // off the list as well as hide the popup, or a later Back would hit a closed popup.
    scenes->BackButtonList.back().run(nullptr);
    EXPECT_EQ(sales, 0);
    EXPECT_TRUE(scenes->BackButtonList.empty());
    EXPECT_FALSE(sell->gameObject()->activeSelf());

    // A second question still open when the popup was closed sells nothing.
    sell->InitPopup({Piece(4)}, 10, [&sales] { ++sales; });
    // A piece of rarity 4 makes the confirmation ask, so there is a pending yes to call after
    // Close.
    sell->OnConfirm();
    sell->Close();
    answer();
    EXPECT_EQ(sales, 0);

    int runs = 0;
    disassemble->InitPopup({Piece(1)}, 1, 0, [&runs] { ++runs; });
    scenes->BackButtonList.back().run(nullptr);
    EXPECT_EQ(runs, 0);
}

// A piece with unit_id 0 calls for the first icon and one with a unit_id for the second. Two icons
// stand at -140 and 140, a single one in the middle at 0, and an empty list falls back to the
// first.
TEST_F(EquipCheckPopupsTest, MaterialIconsFollowTheKindsOfPieces) {
    const struct {
        const char* what;
        std::vector<p_equip> pieces;
        bool first, second;
        float firstX, secondX;
    } cases[] = {
        {"both kinds", {Piece(1), Piece(1, 0, 0, 111001)}, true, true, -140, 140},
        {"own pieces only", {Piece(1, 0, 0, 111001)}, false, true, 0, 0},
        {"plain only", {Piece(1)}, true, false, 0, 0},
        {"none", {}, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The action may be empty here because nothing is confirmed. The counts stay 1 and 2 in
        // each case, so only the pieces can change the icons.
        disassemble->InitPopup(c.pieces, 1, 2, {});
        GameObject* first = engine::kit::Child(disassemble->gameObject(), "Piece");
        GameObject* second = engine::kit::Child(disassemble->gameObject(), "Piece2");
        EXPECT_EQ(first->activeSelf(), c.first) << c.what;
        EXPECT_EQ(second->activeSelf(), c.second) << c.what;
        // A hidden icon's position is left unchecked; its expected 0 in the table is only a
        // filler.
        if (c.first) {
            EXPECT_EQ(first->transform()->localPosition().x, c.firstX) << c.what;
        }
        if (c.second) {
            EXPECT_EQ(second->transform()->localPosition().x, c.secondX) << c.what;
        }
        EXPECT_EQ(Text(disassemble, "PieceCount2/Label"), "2");
    }
}

}  // namespace
