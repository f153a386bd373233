// The presenter and the battle widgets read the battle only through the view its scene hands them, and
// ask the scene for things through its callbacks: with no scene alive at all, what they show follows
// the view that was handed in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BattleFacts.h"
#include "battle/presentation/BattleFactPresenter.h"
#include "battle/presentation/BattleView.h"
#include "battle/presentation/ShowStatMessage.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/tests/ScreenTestPrefs.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

namespace {

// Answers the battle's questions from plain fields, so that the presenter and the cut-in can run
// without a scene manager. A test fills a FakeView and hands it over, through SetPresentedBattle
// for the presenter or through the battle member for the cut-in, then makes one call and reads
// labels, bars, time scale or callback flag. The presented view, the preferences and the time
// scale are shared by the process, and the fixture's TearDown resets them.
class FakeView final : public BattleView {
  public:
    UnitList players, enemies;
    bool spedUp = false;
    bool fieldEnding = false;
    // Plain pointers that own nothing: the label objects are made by the test and belong to the
    // engine. Null stands for a battle without a boss panel.
    engine::GameObject* bossHp = nullptr;
    engine::GameObject* bossMaxHp = nullptr;

    const UnitList& PlayerUnits() const override { return players; }
    const UnitList& EnemyUnits() const override { return enemies; }
    bool SpedUp() const override { return spedUp; }
    bool AutoSkill() const override { return false; }
    bool FieldEnding() const override { return fieldEnding; }
    // The getters that return null describe a battle without those widgets, so a hit and a cut-in
    // must get by without them.
    BattleTurnCtr* TurnPanel() const override { return nullptr; }
    engine::Camera* Camera() const override { return nullptr; }
    engine::GameObject* DarkCover() const override { return nullptr; }
    engine::GameObject* BossHpLabel() const override { return bossHp; }
    engine::GameObject* BossMaxHpLabel() const override { return bossMaxHp; }
    int ArenaSeason() const override { return 0; }
    SkillCutInCtr* CutIn() const override { return nullptr; }
    BuffIconArrayCtr* BossBuffRow() const override { return nullptr; }
    engine::GameObject* BossSkillIcon(int) const override { return nullptr; }
    BerserkMark Berserk() const override { return {}; }
};

class BattleViewTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        battle_test::OpenFreshPrefs("view");
        // Both ids come from this one row, which the units of the test share by pointer.
        row_.unit_id = row_.origin_id = 190001;
    }
    void TearDown() override {
        // Done before the engine goes down, so that no view with pointers to its labels stays
        // presented.
        SetPresentedBattle(nullptr);
        engine::PlayerPrefs::DeleteAll();
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // A unit of the fixture's own, with its hp bar and its texts, on no scene.
    BattleUnitCtr* MakeUnit(UnitSide side, float maxHp) {
        engine::GameObject* go = engine::GameObject::Create("Unit");
        // The bar is made before the unit component, which looks for its child objects when it is
        // added.
        engine::GameObject::Create("hp_Bar", go->transform())->AddComponent<engine::UIProgressBar>();
        auto* u = go->AddComponent<BattleUnitCtr>();
        // Both pointers lead to the fixture's row_, a member that is destroyed after TearDown, so
        // it outlasts the units.
        u->r_unit = &row_;
        u->unit.master_unit = &row_;
        u->unit.unit_side = side;
        u->unit.max_hp = u->unit.hp = maxHp;
        u->statMessage = go->AddComponent<ShowStatMessage>();
        u->statMessage->Init(u->transform(), u);
        return u;
    }

    static engine::GameObject* Label(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::UILabel>();
        return go;
    }
    static std::string Text(engine::GameObject* label) { return TextAt(label); }

    r_unit row_;
};

TEST_F(BattleViewTest, AHitShowsOnItsUnitAndOnTheBossPanelOfTheViewHandedIn) {
    struct Case {
        bool handed;
        float hpAfter, ratio;
        const char* current;
        const char* max;
    } cases[] = {
        {false, 4200, 0.42f, "", ""},  // no view: the number and the unit's bar only
        {true, 4200, 0.42f, "4200", "/10000(42%)"},
        {true, 40, 0.004f, "40", "/10000(1%)"},  // under one percent reads one, never nought
    };
    for (const Case& c : cases) {
        ASSERT_EQ(BattleSceneManager::Existing(), nullptr);
        auto view = std::make_shared<FakeView>();
        view->bossHp = Label("BossCurHp");
        view->bossMaxHp = Label("BossMaxHp");
        // In the first row a view with labels exists but is not handed in, so their empty texts
        // show that the presenter writes just to the view it was given.
        SetPresentedBattle(c.handed ? view : nullptr);
        BattleUnitCtr* boss = MakeUnit(UnitSide::BOSS, 10000);
        // A copy: the boss itself keeps 10000 hp, so the 4200 on the panel can come only from the
        // stats sent with the hit.
        BattleUnitData stats = boss->unit;
        stats.hp = c.hpAfter;

        BattleFact hit;
        hit.kind = BattleFact::Kind::Hit;
        hit.unit = boss;
        hit.staged = true;
        // The damage is what was lost: 10000 - 4200 = 5800, and 9960 in the last row.
        hit.amount = 10000 - c.hpAfter;
        hit.hpRatio = c.ratio;
        // The fact holds a pointer to the local copy, which therefore has to live until Show
        // returns.
        hit.stats = &stats;
        BattleFactPresenter::Show(hit);

        EXPECT_EQ(boss->statMessage->lastNumber, static_cast<int>(10000 - c.hpAfter)) << c.hpAfter;
        // The bar takes the ratio as it is, 0.004 in the last row; the lift to 1% applies to the
        // panel's text alone.
        EXPECT_FLOAT_EQ(boss->hpBar->GetComponent<engine::UIProgressBar>()->value(), c.ratio) << c.hpAfter;
        EXPECT_EQ(Text(view->bossHp), c.current) << c.hpAfter;
        EXPECT_EQ(Text(view->bossMaxHp), c.max) << c.hpAfter;
    }
}

TEST_F(BattleViewTest, TheCutInTakesItsSpeedFromTheViewAndTellsTheSceneThroughItsCallback) {
    struct Case {
        bool handed, spedUp, fieldEnding;
        float timeScale;
        bool told;
    } cases[] = {
        {false, false, false, BattleView::NormalSpeedTimeScale, false},
        {true, false, false, BattleView::NormalSpeedTimeScale, true},
        {true, true, false, BattleView::SpeedUpTimeScale, true},
        {true, true, true, 1, false},  // the field is ending: no cut-in at all
    };
    r_skill first;
    first.skill_id = 1234;
    for (const Case& c : cases) {
        ASSERT_EQ(BattleSceneManager::Existing(), nullptr);
        // The call changes the global scale, so each row starts from 1. In the last row a result
        // of 1 then means that the cut-in left it alone.
        engine::Time::SetTimeScale(1);
        auto* cut = engine::GameObject::Create("SkillCut")->AddComponent<SkillCutInCtr>();
        auto view = std::make_shared<FakeView>();
        view->spedUp = c.spedUp;
        view->fieldEnding = c.fieldEnding;
        bool told = false;
        // Without a view the callback is not set either, so the first row checks the speed used
        // when there is no one to ask.
        if (c.handed) {
            cut->battle = view;
            cut->onSingleSkill = [&told] { told = true; };
        }
        BattleUnitCtr* caster = MakeUnit(UnitSide::PLAYER, 1000);
        // The expectations hold for a skill other than the one Get3SkillID names, so this is made
        // sure of before the call.
        ASSERT_NE(caster->Get3SkillID(), first.skill_id);
        cut->Init_SkillCutIn(caster, &first);
        // Holds in all four rows: no cut-in is reported as running when the call returns, even
        // where the speed was changed and the scene was told.
        EXPECT_FALSE(cut->isCutInNow());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScale) << c.spedUp << c.fieldEnding;
        EXPECT_EQ(told, c.told) << c.spedUp << c.fieldEnding;
    }
}

}  // namespace
