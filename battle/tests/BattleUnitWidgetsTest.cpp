// The unit's widgets: the buff icon row's pages, the floating texts' stack and the running damage
// number, the turn-order icon's place on the line.
#include <gtest/gtest.h>

#include "battle/presentation/BuffIconArrayCtr.h"
#include "battle/presentation/ShowStatMessage.h"
#include "battle/presentation/TurnUnitIconCtr.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

using unittest::TestBuff;
using unittest::TestBuffSpec;

// Checks what the widgets show against what they were given: buffs for the icon row, messages and
// damage for the texts, turn points for the turn icon. MakeRow builds a row with its slots, Buffs
// fills a unit's list, and Shown turns the row back into a list that can be compared with it. The
// texts and the turn icon are bound with Init before use, and the row with Setting. Paging, fading
// and the icon's move run on time, so those checks follow RunSeconds, with waits chosen slightly
// past the change they look for.
class BattleUnitWidgetsTest : public unittest::UnitMechanicsFixture {
  protected:
    // A row object with `slots` children, each with its icon, cool-time mark and label.
    BuffIconArrayCtr* MakeRow(int slots, bool large) {
        engine::GameObject* row = engine::GameObject::Create("BuffIconArray");
        row->AddComponent<engine::UIPanel>();
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* slot =
                engine::GameObject::Create("Slot" + std::to_string(i), row->transform());
            slot->AddComponent<engine::UISprite>();
            engine::GameObject* mark = engine::GameObject::Create("CoolTime", slot->transform());
            mark->AddComponent<engine::UISprite>();
            // The label hangs under the cool-time mark and not under the slot, so hiding the mark
            // takes the number with it.
            engine::GameObject::Create("Label", mark->transform())->AddComponent<engine::UILabel>();
        }
        // The controller is added once the slots exist, and Setting runs before the row gets its
        // first list.
        auto* ctr = row->AddComponent<BuffIconArrayCtr>();
        ctr->Setting(large);
        return ctr;
    }

    // Returns a copy of the unit's whole list and not just the n new ones, so on a fresh unit
    // index 0 is the first buff added.
    std::vector<IBuff*> Buffs(BattleUnitCtr* u, int n) {
        for (int i = 0; i < n; ++i)
            AddBuff(u, u, {.define = BuffDefine::ATTACK_UP});
        return u->buffList;
    }

    // Has one entry per slot, null for a hidden one, so a buff pointer left behind in a hidden
    // slot cannot pass for a shown buff.
    static std::vector<IBuff*> Shown(const BuffIconArrayCtr* row) {
        std::vector<IBuff*> out;
        for (const auto& s : row->slots)
            out.push_back(s.shown ? s.buff : nullptr);
        return out;
    }
};

TEST_F(BattleUnitWidgetsTest, AFourSlotRowPagesEverySecond) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    BuffIconArrayCtr* row = MakeRow(4, false);
    // Five buffs on pages of four need two pages: indexes 0 to 3, then index 4 alone.
    std::vector<IBuff*> b = Buffs(u, 5);
    row->PlayBuffList(b);
    EXPECT_EQ(row->pageCount, 2);
    EXPECT_EQ(row->panel->alpha(), 1);
    EXPECT_EQ(Shown(row), (std::vector<IBuff*>{b[0], b[1], b[2], b[3]}));
    RunSeconds(1.05);
    EXPECT_EQ(Shown(row), (std::vector<IBuff*>{b[4], nullptr, nullptr, nullptr}));
    // 2.05 s in, the second change has come; with two pages it leads back to page 1.
    RunSeconds(1.0);
    EXPECT_EQ(row->currentPage, 1);
    // A new list restarts at page 1.
    RunSeconds(1.0);
    // The wait above has brought the row to page 2 again, at about 3.05 s, so page 1 below comes
    // from the new list and not from the paging.
    row->PlayBuffList(b);
    EXPECT_EQ(row->currentPage, 1);
}

// 6 buffs on the boss's 10-slot row: page 1 shows buffs 1 to 6 in slots 1 to 6, page 2 shows buffs 5 and
// 6 in slots 1 and 2 and empties the rest: a page starts four buffs on, whatever the row's size.
TEST_F(BattleUnitWidgetsTest, ATenSlotRowPagesByFourSoItsPagesOverlap) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::BOSS);
    BuffIconArrayCtr* row = MakeRow(10, true);
    std::vector<IBuff*> b = Buffs(u, 6);
    row->PlayBuffList(b);
    // Six buffs divided by four round up to two pages; divided by the ten slots they would fit on
    // one.
    EXPECT_EQ(row->pageCount, 2);
    Step();
    std::vector<IBuff*> shown = Shown(row);
    EXPECT_EQ(std::vector<IBuff*>(shown.begin(), shown.begin() + 6), b);
    // Ten slots less six buffs leaves four empty.
    EXPECT_EQ(std::vector<IBuff*>(shown.begin() + 6, shown.end()), std::vector<IBuff*>(4, nullptr));
    RunSeconds(1.05);
    shown = Shown(row);
    // Page 2 starts at index 4, so the fifth and sixth buffs appear a second time, now in the
    // first two slots.
    EXPECT_EQ(shown[0], b[4]);
    EXPECT_EQ(shown[1], b[5]);
    EXPECT_EQ(std::vector<IBuff*>(shown.begin() + 2, shown.end()), std::vector<IBuff*>(8, nullptr));
}

// A slot whose buff has no time left hides its cool-time mark, and nothing shows it again; a list of
// passives whose icons are not shown hides the row.
TEST_F(BattleUnitWidgetsTest, TheCoolTimeMarkStaysHiddenOnceTimeRanOutAndHiddenPassivesHideTheRow) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    BuffIconArrayCtr* row = MakeRow(4, false);
    TestBuff* b = AddBuff(u, u, {.duration = 0});
    row->PlayBuffList(u->buffList);
    Step();
    EXPECT_EQ(row->slots[0].coolTime->alpha(), 0) << "no time left: no mark";
    b->DurationAdd(2);
    Step();
    EXPECT_EQ(row->slots[0].coolTime->alpha(), 0) << "nothing shows the mark again";
    // The text still follows the buff's time, although the mark above it stays invisible.
    EXPECT_EQ(row->slots[0].coolTimeLabel->text(), "2");

    BattleUnitCtr* v = MakeUnit("V", UnitSide::PLAYER);
    AddBuff(v, v, {.time = BuffTimeKind::PASSIVE});
    // The row still holds the other unit's buff from above, so the four nulls show that it is
    // emptied as well as hidden.
    row->PlayBuffList(v->buffList);
    EXPECT_EQ(row->panel->alpha(), 0);
    EXPECT_EQ(Shown(row), std::vector<IBuff*>(4, nullptr));
}

TEST_F(BattleUnitWidgetsTest, TextsStackAndTheDamageNumberSums) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    auto* messages = u->gameObject()->AddComponent<ShowStatMessage>();
    messages->Init(u->transform(), u);
    for (int i = 0; i < 3; ++i)
        messages->PopupStatMessage(StatMessageType::DODGE);
    ASSERT_EQ(messages->messages.size(), 3u);
    const engine::Vector3 base{10, 100, 0};
    // With the base at y 100 the three texts aim at 140, 95 and 50: 45 apart, oldest on top,
    // newest at the bottom.
    EXPECT_EQ(messages->messages[0]->targetPosition, (base + engine::Vector3{0, 40, 0}));
    EXPECT_EQ(messages->messages[1]->targetPosition, (base + engine::Vector3{0, 20 - 25, 0}));
    EXPECT_EQ(messages->messages[2]->targetPosition, (base - engine::Vector3{0, 50, 0}));
    RunSeconds(0.55);
    EXPECT_TRUE(messages->messages.empty()) << "each leaves the stack after 0.5 s";

    messages->DamageValueText(100, DamageNumberKind::DAMAGE);
    // A critical hit goes on with the running damage, 100 + 50 = 150, while the heal that follows
    // starts its own count at 30.
    messages->DamageValueText(50, DamageNumberKind::CRITICAL);
    EXPECT_EQ(messages->lastNumber, 150);
    messages->DamageValueText(30, DamageNumberKind::HEAL);
    EXPECT_EQ(messages->lastNumber, 30);
    messages->PopupStatMessage(StatMessageType::DODGE);
    // The newest text now aims at y 150, where the newest of the three above aimed at 50: it has
    // to clear the number.
    EXPECT_EQ(messages->messages.back()->targetPosition, (base + engine::Vector3{0, 50, 0}))
        << "a text starts higher while a number shows";
    messages->ResetTotalDamage();
    // After the reset the hit stands alone: neither the 150 nor the 30 is carried over.
    messages->DamageValueText(7, DamageNumberKind::DAMAGE);
    EXPECT_EQ(messages->lastNumber, 7);
}

TEST_F(BattleUnitWidgetsTest, TurnIconRestsByTurnPointsAndPush) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    engine::GameObject* start = engine::GameObject::Create("Start");
    engine::GameObject* end = engine::GameObject::Create("End");
    start->transform()->SetLocalPosition({-300, 0, 0});
    end->transform()->SetLocalPosition({300, 0, 0});
    auto* icon = engine::GameObject::Create("Icon")->AddComponent<TurnUnitIconCtr>();
    int counter = 1;
    // Init links both ways: the icon gets its unit, and the unit gets a pointer back to the icon.
    icon->Init(u, start->transform(), end->transform(), counter);
    EXPECT_EQ(u->turnUnitIconCtr, icon);
    EXPECT_EQ(counter, 1) << "player icons carry no number";

    struct {
        float points;
        int push;
        // 250 points lie halfway, so 500 is the full line; 600 is held at 1. With a push of 10
        // against 8 points the result would fall below the start and is held at 0.
        float parameter;
    } cases[] = {{250, 0, 0.5f}, {600, 0, 1}, {8, 10, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        // AddTurnPoints adds to what is there, so without this the 600 row would start from the
        // 250 of the row before.
        u->TurnPointInit();
        u->AddTurnPoints(c.points);
        icon->pushPoint = c.push;
        EXPECT_FLOAT_EQ(icon->TargetParameter(), c.parameter) << c.points << " points, push " << c.push;
    }
    EXPECT_EQ(icon->CurveAt(0), start->transform()->localPosition());
    // The far end is compared with a tolerance because it is a computed float, while the near end
    // must match exactly.
    EXPECT_NEAR(icon->CurveAt(1).x, 300, 1e-3);
    u->TurnPointInit();
    u->AddTurnPoints(250);
    icon->pushPoint = 0;
    icon->SetIconPos();
    // The icon moves to its place over time; 0.6 s is enough for shownPosition to arrive at 0.5.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(icon->shownPosition, 0.5f);

    u->unit.is_dead = true;
    // For a dead unit the same call hides the icon at once, with no frame in between.
    icon->SetIconPos();
    EXPECT_FALSE(icon->gameObject()->activeSelf());
}

}  // namespace

namespace {

class DebuffDamageTextTest : public unittest::UnitMechanicsFixture {};

// The text is the kind's name, a space and the value. A kind without a name, here ESCORT, still
// keeps the space, so the label reads " 12".
TEST_F(DebuffDamageTextTest, TicksShowTheirKindBeforeTheValue) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    auto* messages = u->gameObject()->AddComponent<ShowStatMessage>();
    messages->Init(u->transform(), u);
    struct {
        BuffDefine kind;
        std::string text;
    } cases[] = {
        {BuffDefine::POISON, "B_Poison 12"}, {BuffDefine::FIRE, "B_Fire 12"}, {BuffDefine::ESCORT, " 12"}};
    for (const auto& c : cases) {
        messages->PopupDebuffDamage(12, static_cast<int>(c.kind));
        // The texts of earlier rows may still be in the stack; the newest is at the back, so no
        // clearing is needed between rows.
        ASSERT_NE(messages->messages.back()->label, nullptr);
        EXPECT_EQ(messages->messages.back()->label->text(), c.text);
        EXPECT_EQ(messages->messages.back()->label->gradientTop, ShowStatMessage::kDebuffTop);
    }
}

}  // namespace
