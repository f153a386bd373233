// A battle played by hand in the battle scene as it is loaded: the turn panel's buttons on a manual
// turn, the units' figures as touch targets (tapped as the client's presses tap them), what a tap on a
// candidate does and the taps that do nothing, auto taking a waiting choice over, and the skill-use
// tutorial's marks on the living units only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/tutorial/TutorialPopupCtr.h"
#include "battle/tests/BattleFixture.h"
#include "battle/tests/TestSkills.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/turn/SkillUseTutorial.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRect.h"

namespace {

using battletest::kAttackSkill;
using S = BattleStateType;

constexpr const char* kButtons = "UI Root/AnchorBottom/BattleTurnCtr/Panel/Buttons";
constexpr const char* kAuto = "UI Root/AnchorTop/InfoPanel/TopRight/AutoButton";

class BattleByHandTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battletest::AddNormalAttackSkill(tables());
        // Two heroes, the quicker one first; two enemies that take long to hurt anyone.
        AddMasterUnit(111010, 400, 0, 5000, 150, kAttackSkill);
        AddMasterUnit(111011, 400, 0, 5000, 100, kAttackSkill).spine_id = 111010;
        AddMasterUnit(191223, 10, 0, 100000, 120, kAttackSkill);
        OwnUnit(111010, 1);
        OwnUnit(111011, 2);
        AddArea(9101, AreaType::STORY_NORMAL);
    }

    // The battle scene of the area with a field of these enemies (0: an empty slot), both heroes in the
    // deck, on manual.
    void Open(const std::vector<std::pair<int, int>>& enemies = {{191223, 1}, {191223, 1}}) {
        tables().data_r_field_list.clear();
        AddField(9101, 91011, enemies);
        p_deck deck;
        deck.slot[0] = 1;
        deck.slot[1] = 2;
        battleData().SetBattleInfo(*Area(9101), deck);
        ASSERT_TRUE(engine().scenes().LoadSceneNow("BattleScene"));
        ASSERT_NE(scene(), nullptr);
        scene()->SetSeed(3);
        ASSERT_FALSE(scene()->IsAutoSkill);
        heroSkills_ = 0;
        BattleEventManager::Ins()->AddListener(
            BattleEventType::UNIT_SKILL,
            BattleEventManager::BattleEventListener(
                [this](BattleEventType, engine::Component* sender, const BattleEventArgs&) {
                    auto* unit = dynamic_cast<BattleUnitCtr*>(sender);
                    if (unit && unit->unit.unit_side == UnitSide::PLAYER)
                        ++heroSkills_;
                }));
    }

    BattleUnitCtr* Hero(int slot) { return scene()->battleUnitCtrList_Player[static_cast<size_t>(slot)]; }
    BattleUnitCtr* Enemy(int slot) { return scene()->battleUnitCtrList_Enemy[static_cast<size_t>(slot)]; }
    BattleUnitCtr* Acting() { return turnCtr() ? turnCtr()->GetCurrentTurnUnit() : nullptr; }

    // Until a hero's turn waits for the player with its buttons on.
    bool UntilChoice(double seconds = 60) {
        return RunUntil(
            [&] {
                return Acting() && Acting()->unit.unit_side == UnitSide::PLAYER && turnCtr()->isTurnWait &&
                       turnCtr()->isButtonActive;
            },
            seconds);
    }

    // What the client's press does to an object that is no button.
    static void Press(engine::GameObject* go) {
        engine::UICamera::SetSelectedObject(go);
        engine::UICamera::Tap(go);
    }
    static void Press(BattleUnitCtr* unit) { Press(unit->gameObject()); }

    // Whether a touch on the unit's figure would be heard (a press on it waits until it is).
    static bool Listening(BattleUnitCtr* unit) {
        auto* touch = unit->gameObject()->GetComponent<engine::UIEventListener>();
        return touch && static_cast<bool>(touch->onClick);
    }
    static float SelectAlpha(BattleUnitCtr* unit) {
        return unit->selectRoot->GetComponent<engine::UIRect>()->alpha();
    }
    bool Highlighted(int slot) {
        engine::GameObject* mark = Find(std::string(kButtons) + "/Skill" + std::to_string(slot) + "/Select");
        return mark && mark->activeInHierarchy();
    }
    // The skills the heroes started in this battle.
    int HeroSkills() const { return heroSkills_; }

  private:
    int heroSkills_ = 0;
};

// The first hero turn switches its buttons on as every later one does: the normal attack is chosen
// and its targets offered, and the meditation ends the turn.
TEST_F(BattleByHandTest, TheFirstTurnOffersTheNormalAttacksTargetsAndTheMeditation) {
    Open();
    ASSERT_TRUE(RunUntil([&] { return Acting() && turnCtr()->isTurnWait; }, 60));
    ASSERT_EQ(Acting(), Hero(0)) << "the quicker hero opens the battle";
    ASSERT_TRUE(RunUntil([&] { return turnCtr()->isButtonActive; }, 2)) << "the buttons come out";
    EXPECT_EQ(turnCtr()->GrobalTurn(), 1);
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(2));
    for (int slot : {0, 1}) {
        EXPECT_TRUE(Listening(Enemy(slot))) << "enemy " << slot << " is offered";
        EXPECT_EQ(SelectAlpha(Enemy(slot)), 1);
        EXPECT_TRUE(Enemy(slot)->attributeMarkRoot->activeSelf());
        EXPECT_TRUE(Enemy(slot)->selectSpr->activeSelf()) << "its frame";
    }
    EXPECT_FALSE(Listening(Hero(0)));
    EXPECT_FALSE(Listening(Hero(1)));
    // The offered enemies and the acting hero keep their colour; the hero the attack does not offer dims.
    RunSeconds(0.35);
    for (BattleUnitCtr* u : {Hero(0), Hero(1), Enemy(0), Enemy(1)})
        ASSERT_NE(u->skAni, nullptr) << u->gameObject()->name();
    EXPECT_NEAR(Hero(1)->skAni->color().r, 0.5f, 1e-3);
    for (BattleUnitCtr* u : {Hero(0), Enemy(0), Enemy(1)})
        EXPECT_NEAR(u->skAni->color().r, 1, 1e-3) << u->gameObject()->name();

    Press(Find(std::string(kButtons) + "/Meditation"));
    EXPECT_FALSE(turnCtr()->isTurnWait);
    for (int slot : {0, 1})
        EXPECT_FALSE(Listening(Enemy(slot)));
    ASSERT_TRUE(RunUntil([&] { return Acting() != Hero(0); }, 5)) << "the next unit's turn comes";
    EXPECT_EQ(HeroSkills(), 0) << "the meditation acts with no skill";
}

// A press on the second skill's button while the buttons of a hero's turn come in, before they take
// presses, is that turn's choice once they do; the buttons take no touch while they are away.
TEST_F(BattleByHandTest, ASkillPressAsTheButtonsComeInIsTheChoiceOnceTheyTakePresses) {
    for (r_unit& u : tables().data_r_unit_list)
        if (u.unit_id == 111010)
            u.skill_2_id = kAttackSkill;
    Open();
    engine::GameObject* second = Find(std::string(kButtons) + "/Skill2");
    ASSERT_NE(second, nullptr);
    auto touchable = [second] { return second->GetComponent<engine::BoxCollider>()->enabled(); };
    EXPECT_FALSE(touchable()) << "away before the first turn";
    ASSERT_TRUE(RunUntil(
        [&] { return Acting() && Acting()->unit.unit_side == UnitSide::PLAYER && turnCtr()->isButtonShown; },
        60));
    ASSERT_EQ(Acting(), Hero(0));
    ASSERT_FALSE(turnCtr()->isButtonActive) << "still coming in";
    EXPECT_TRUE(touchable());
    Press(second);
    EXPECT_FALSE(Highlighted(2)) << "not yet";
    ASSERT_TRUE(UntilChoice(2));
    EXPECT_TRUE(Highlighted(2));
    EXPECT_FALSE(Highlighted(1));
    Press(Enemy(0));
    ASSERT_TRUE(RunUntil([&] { return !turnCtr()->isButtonShown; }, 5));
    EXPECT_FALSE(touchable()) << "away again once the choice is made";
}

TEST_F(BattleByHandTest, ATapOnAnOfferedEnemyActsOnItAndClearsTheMarks) {
    Open();
    ASSERT_TRUE(UntilChoice());
    const float first = Enemy(0)->unit.hp, second = Enemy(1)->unit.hp;
    Press(Enemy(1));
    EXPECT_FALSE(turnCtr()->isTurnWait);
    EXPECT_FALSE(turnCtr()->isButtonActive);
    EXPECT_FALSE(Highlighted(1));
    for (BattleUnitCtr* u : {Enemy(0), Enemy(1), Hero(0), Hero(1)}) {
        EXPECT_FALSE(Listening(u)) << u->gameObject()->name();
        EXPECT_FALSE(u->attributeMarkRoot->activeSelf()) << u->gameObject()->name();
    }
    EXPECT_EQ(SelectAlpha(Enemy(0)), 0);
    EXPECT_EQ(SelectAlpha(Enemy(1)), 1) << "the tapped one's mark pulses, then fades";
    EXPECT_TRUE(Find(std::string(kButtons) + "/ActiveSkill")->activeSelf()) << "over the chosen button";
    ASSERT_TRUE(RunUntil([&] { return Enemy(1)->unit.hp < second; }, 5));
    EXPECT_EQ(Enemy(0)->unit.hp, first);
    EXPECT_EQ(HeroSkills(), 1);
    EXPECT_TRUE(RunUntil([&] { return SelectAlpha(Enemy(1)) == 0; }, 2));
}

// Taps that do nothing, each on a battle of its own; "skills" is how many skills the heroes start by the
// end (the first row's taps on an ally and the second hero play none).
TEST_F(BattleByHandTest, TapsThatDoNothing) {
    struct Case {
        const char* name;
        // Run at the first hero's waiting choice; taps and returns nothing more to do.
        std::function<void()> taps;
        int skills;
    };
    const Case cases[] = {
        {"an ally the normal attack does not offer", [this] { Press(Hero(1)); }, 0},
        {"an enemy while a tutorial has switched its collider off",
         [this] {
             Enemy(0)->gameObject()->GetComponent<engine::BoxCollider>()->SetEnabled(false);
             Press(Enemy(0));
         },
         0},
        {"an offered enemy once the player has lost",
         [this] {
             scene()->ChangeBattleState(S::STATE_PLAYER_LOSE);
             Press(Enemy(0));
         },
         0},
        {"the chosen enemy a second time before the hero acts",
         [this] {
             Press(Enemy(0));
             Press(Enemy(0));
         },
         1},
        {"another enemy while the chosen skill plays",
         [this] {
             Press(Enemy(0));
             RunSeconds(0.3);
             Press(Enemy(1));
         },
         1},
        {"an enemy in the enemy's turn",
         [this] {
             Press(Enemy(0));
             ASSERT_TRUE(
                 RunUntil([&] { return Acting() && Acting()->unit.unit_side != UnitSide::PLAYER; }, 30));
             for (BattleUnitCtr* u : {Enemy(0), Enemy(1), Hero(0), Hero(1)})
                 Press(u);
         },
         1},
        {"an enemy once auto took the choice and was switched off while its skill plays",
         [this] {
             Press(Find(kAuto));
             ASSERT_TRUE(RunUntil([&] { return HeroSkills() == 1; }, 5));
             Step();
             Press(Find(kAuto));
             ASSERT_FALSE(scene()->IsAutoSkill);
             for (BattleUnitCtr* u : {Enemy(0), Enemy(1)})
                 Press(u);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        ASSERT_TRUE(UntilChoice());
        ASSERT_EQ(Acting(), Hero(0));
        c.taps();
        RunSeconds(0.5);
        EXPECT_EQ(HeroSkills(), c.skills);
        if (c.skills == 0) {
            EXPECT_EQ(Acting(), Hero(0)) << "the hero's turn still waits";
        }
    }
}

TEST_F(BattleByHandTest, AutoSwitchedOnDuringAChoiceTakesItOver) {
    Open();
    ASSERT_TRUE(UntilChoice());
    Press(Find(kAuto));
    ASSERT_TRUE(scene()->IsAutoSkill);
    ASSERT_TRUE(RunUntil([&] { return HeroSkills() == 1; }, 2)) << "the hero acts by itself";
    EXPECT_FALSE(turnCtr()->isTurnWait);
    EXPECT_FALSE(turnCtr()->isButtonActive);
    for (int slot : {0, 1}) {
        EXPECT_FALSE(Listening(Enemy(slot)));
        EXPECT_EQ(SelectAlpha(Enemy(slot)), 0);
    }
    EXPECT_FALSE(Highlighted(1));
}

// The skill-use tutorial is handed the living units of a side: its second-enemy marker counts the
// living enemies past an empty slot, and its enemy markers leave the dead out.
TEST_F(BattleByHandTest, TheSkillUseTutorialMarksTheLivingUnitsOnly) {
    r_tutorial row;
    row.tutorial_id = 891000;
    tables().RefTutorials = {row};
    SetPlayerTutorial(891000, 4);
    Open({{191223, 1}, {0, 0}, {191223, 1}, {191223, 1}});
    ASSERT_TRUE(RunUntil([&] { return scene()->BattleState() == S::STATE_IN_BATTLE; }, 60));
    // The turn order posts the tutorial at steps it waits for; this one opens it at step 4 itself.
    SetPlayerTutorial(891000, 4);
    BattleEventManager::Ins()->PostNotification(BattleEventType::TUTORIAL_SKILL_USE, turnCtr(), {});
    SkillUseTutorial* tutorial = scene()->battleTutorialCtr;
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->goSkillUse5->activeSelf());
    auto* follows = tutorial->goSkillUse5->GetComponent<ObjectPosTraker>();
    ASSERT_NE(follows, nullptr);
    EXPECT_EQ(follows->target(), Enemy(2)->transform()) << "the second living enemy, past the empty slot";
    tutorial->EndWithoutTheTap();

    Enemy(3)->unit.is_dead = true;
    SetPlayerTutorial(891000, 7);
    BattleEventManager::Ins()->PostNotification(BattleEventType::TUTORIAL_SKILL_USE, turnCtr(), {});
    engine::GameObject* layer = tutorial->goSkillUse8;
    ASSERT_TRUE(layer->activeSelf());
    std::vector<engine::Transform*> marked;
    for (int i = 0; i < layer->transform()->childCount(); ++i)
        if (auto* t = layer->transform()->GetChild(i)->gameObject()->GetComponent<ObjectPosTraker>())
            marked.push_back(t->target());
    EXPECT_EQ(marked, (std::vector<engine::Transform*>{Enemy(0)->transform(), Enemy(2)->transform()}));

    // Another side than the player's or the enemies' has no units to hand.
    EXPECT_TRUE(scene()->LivingUnits(UnitSide::BOSS).empty());
    EXPECT_TRUE(scene()->LivingUnits(UnitSide::NONE).empty());
    tables().RefTutorials.clear();
}

}  // namespace
