// The link mini-game on its own: the board's neighbours and paths, the timer, the chain, the auto
// odds and the bonus.
#include <gtest/gtest.h>

#include <set>

#include "app/assets/LoadAssetManager.h"
#include "battle/tests/TestBundles.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "battle/units/AnimalizeCtr.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Time.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace {

// Builds an AnimalizeCtr panel from a scene tree made in code and plays it through its public
// calls. MakePanel lays out the slots, with portraits and a gauge on request, and Players makes
// the units, which the panel fetches through the callback handed to InitAtlasForAnimalink. A test
// then gains points, opens a board with PressActive, drags over the active slots in PathOrder and
// lets time run, or sets autoMode so that gaining points links by itself. Units and portrait
// bundles come before InitAtlasForAnimalink, and points before PressActive. An open board stops
// the engine's time scale, which is global, and a full chain starts it again.
class AnimalizeCtrTest : public unittest::UnitMechanicsFixture {
  protected:
    // A panel with a board of w x h slots named "Node_x_y".
    AnimalizeCtr* MakePanel(int w, int h, bool withPortraits = false, bool withGauge = false) {
        engine::GameObject* root = engine::GameObject::Create("Animalize");
        // The gauge is optional: the other tests leave BottomProgress out and the panel still
        // collects points, opens boards and gives bonuses.
        if (withGauge) {
            engine::GameObject* bottom = engine::GameObject::Create("BottomProgress", root->transform());
            auto child = [bottom](const char* name) {
                return engine::GameObject::Create(name, bottom->transform());
            };
            child("AutoButton")->AddComponent<engine::UISprite>();
            child("ActiveButton")->AddComponent<engine::UISprite>();
            child("BuffActiveLabel")->AddComponent<engine::UILabel>();
            child("Progressbar")->AddComponent<engine::UIProgressBar>();
        }
        engine::GameObject* swipe = engine::GameObject::Create("SwifeArea", root->transform());
        engine::GameObject* grid = engine::GameObject::Create("Grid", swipe->transform());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Column and row go into both the name and the position, 100 units apart, so
                // Node_2_1 sits at (200, 100).
                engine::GameObject* n = engine::GameObject::Create(
                    "Node_" + std::to_string(x) + "_" + std::to_string(y), grid->transform());
                n->transform()->SetLocalPosition({x * 100.0f, y * 100.0f, 0});
                if (withPortraits)
                    engine::GameObject::Create("Portrait", n->transform())->AddComponent<engine::UISprite>();
            }
        // Added last, because a test reads slots as soon as this method returns, with no further
        // call: the nodes have to be in the tree by now.
        auto* panel = root->AddComponent<AnimalizeCtr>();
        // Asks the scene on each call instead of keeping an answer, so a battle state that changes
        // after the panel is made is still seen.
        panel->inBattle = [this] {
            return scene()->GetBattleStateType() == BattleStateType::STATE_IN_BATTLE;
        };
        return panel;
    }

    // Replaces the list instead of adding to it. The panel's portraits are limited by this count,
    // so n also sets how long a full chain is.
    void Players(int n) {
        units_.clear();
        for (int i = 0; i < n; ++i)
            units_.push_back(MakeUnit("P" + std::to_string(i), UnitSide::PLAYER));
    }

    // The callbacks return a copy of this list, but the pointers are shared, so a death or an
    // origin_id set on a unit here is what the panel sees.
    std::vector<BattleUnitCtr*> units_;
};

TEST_F(AnimalizeCtrTest, TimerAndBonusTables) {
    // The four values fit 0.15 s a point plus an extra that steps up with the stage: 30 gives 4.5
    // + 0, 60 gives 9 + 2, 90 gives 13.5 + 3. At 89 the extra is still that of 60: 13.35 + 2 =
    // 15.35.
    EXPECT_FLOAT_EQ(AnimalizeCtr::BoardSeconds(30), 4.5f);
    EXPECT_FLOAT_EQ(AnimalizeCtr::BoardSeconds(60), 11.0f);
    EXPECT_FLOAT_EQ(AnimalizeCtr::BoardSeconds(89), 15.35f);
    EXPECT_FLOAT_EQ(AnimalizeCtr::BoardSeconds(90), 16.5f);
    // Shares are fractions of a stat, for attack and for speed. Level 2 raises attack alone, and
    // level 1, a single portrait, gives nothing.
    struct {
        int level;
        float attack, speed;
    } cases[] = {{2, 0.15f, 0}, {3, 0.18f, 0.10f}, {4, 0.23f, 0.20f}, {5, 0.30f, 0.30f}, {1, 0, 0}};
    for (const auto& c : cases) {
        auto [a, s] = AnimalizeCtr::BonusShares(c.level);
        EXPECT_FLOAT_EQ(a, c.attack) << c.level;
        EXPECT_FLOAT_EQ(s, c.speed) << c.level;
    }
}

TEST_F(AnimalizeCtrTest, NeighboursAreTheEightAroundAndTheKnightMoves) {
    // Five by five is the smallest board whose centre has all its knight moves: from (2,2) they
    // reach columns and rows 0 to 4.
    AnimalizeCtr* panel = MakePanel(5, 5);
    NodeCtr* centre = nullptr;
    NodeCtr* corner = nullptr;
    for (NodeCtr* n : panel->slots) {
        if (n->PosX == 2 && n->PosY == 2)
            centre = n;
        if (n->PosX == 0 && n->PosY == 0)
            corner = n;
    }
    ASSERT_NE(centre, nullptr);
    ASSERT_EQ(centre->neighbours.size(), 16u);
    // The order of the list matters as well as its content: index 0 is a diagonal step to (1,1),
    // and index 8 is the first knight move, one column and two rows away.
    EXPECT_TRUE(centre->neighbours[0]->NodePostionCheck(1, 1));
    EXPECT_TRUE(centre->neighbours[8]->NodePostionCheck(1, 0)) << "knight moves follow the eight";
    EXPECT_EQ(corner->neighbours.size(), 5u);  // (1,0) (0,1) (1,1) (1,2) (2,1)

    // Paths have five distinct slots, each a neighbour of the one before.
    for (int i = 0; i < 20; ++i) {
        // The callback clears the PathOrder of every slot, so numbers left by an earlier round
        // can't be mistaken for this path's.
        std::vector<NodeCtr*> path = corner->PathCheckStart([&] {
            for (NodeCtr* n : panel->slots)
                n->PathOrder = 0;
        });
        ASSERT_EQ(path.size(), 5u);
        // A set drops duplicates, so five entries mean that the path never comes back to a slot.
        EXPECT_EQ(std::set<NodeCtr*>(path.begin(), path.end()).size(), 5u);
        for (size_t k = 1; k < path.size(); ++k) {
            const auto& nb = path[k - 1]->neighbours;
            EXPECT_NE(std::find(nb.begin(), nb.end(), path[k]), nb.end());
            // PathOrder counts from 1 while the index counts from 0: path[1] carries 2. A 0
            // therefore means off the path.
            EXPECT_EQ(path[k]->PathOrder, static_cast<int>(k) + 1);
        }
    }
}

TEST_F(AnimalizeCtrTest, AFullChainWinsAtOnceAndAShortOneWhenTimeRunsOut) {
    Players(3);
    AnimalizeCtr* panel = MakePanel(5, 5);
    panel->InitAtlasForAnimalink([this] { return units_; });
    // Each point gained counts double: 15 becomes 30, the lowest total that opens a board.
    panel->GetAnimalizePoint(15);
    ASSERT_EQ(panel->points, 30);
    panel->PressActive();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the battle stops";
    EXPECT_FLOAT_EQ(panel->timeLeft, 4.5f);
    EXPECT_EQ(panel->activeCount, 3) << "only as many portraits as units";
    EXPECT_EQ(panel->points, 0);
    std::vector<NodeCtr*> active;
    for (NodeCtr* n : panel->slots)
        if (n->GetNodeState == NodeState::ACTIVE)
            active.push_back(n);
    ASSERT_EQ(active.size(), 3u);

    // Drag along the path: the order of the portraits is the path's.
    std::sort(active.begin(), active.end(),
              [](NodeCtr* a, NodeCtr* b) { return a->PathOrder < b->PathOrder; });
    // The press puts the first portrait in the chain, and each held slot adds the next. The third
    // one completes the chain, since only three are active, and the bonus starts without
    // PointerUp.
    panel->PointerDown(active[0], {});
    panel->PointerHeld(active[1], {});
    EXPECT_EQ(panel->linkLevel, 2);
    panel->PointerHeld(active[2], {});
    EXPECT_EQ(panel->linkLevel, 3);
    EXPECT_TRUE(panel->bonusActive);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // A bonus adds its shares.
    BattleUnitData source, target;
    source.attack = 100;
    source.speed = 50;
    target.attack = 10;
    panel->UpdateStat(source, target);
    // Level 3 takes its shares from source and adds them to target: 18 % of 100 on top of 10 is
    // 28, and 10 % of speed 50 on top of 0 is 5.
    EXPECT_FLOAT_EQ(target.attack, 10 + 18);
    EXPECT_FLOAT_EQ(target.speed, 5);
    // The bonus lasts 15 s; the extra 0.2 s carries the run past its end. The level has to be back
    // at 0 before the next board, or the old 3 would hide the new 2.
    RunSeconds(15.2);
    EXPECT_FALSE(panel->bonusActive);
    EXPECT_EQ(panel->linkLevel, 0);

    // Released after two: the best chain so far still counts when time runs out.
    panel->GetAnimalizePoint(15);
    panel->PressActive();
    // The second board chooses its slots anew, so the list is collected and sorted again.
    active.clear();
    for (NodeCtr* n : panel->slots)
        if (n->GetNodeState == NodeState::ACTIVE)
            active.push_back(n);
    std::sort(active.begin(), active.end(),
              [](NodeCtr* a, NodeCtr* b) { return a->PathOrder < b->PathOrder; });
    panel->PointerDown(active[0], {});
    panel->PointerHeld(active[1], {});
    panel->PointerUp();
    // Longer than the 4.5 s that 30 points buy. The board's countdown goes on although the time
    // scale is 0.
    RunSeconds(5);
    EXPECT_TRUE(panel->bonusActive) << "level 2 from the released chain";
    EXPECT_EQ(panel->linkLevel, 2);
}

TEST_F(AnimalizeCtrTest, NothingWithFewerThanTwoLivingUnits) {
    Players(2);
    units_[1]->unit.is_dead = true;
    AnimalizeCtr* panel = MakePanel(4, 4);
    panel->InitAtlasForAnimalink([this] { return units_; });
    // 45 points double to 90, the full gauge, so the missing second unit is the one thing that can
    // keep the board from opening.
    panel->GetAnimalizePoint(45);
    panel->PressActive();
    EXPECT_EQ(panel->points, 90) << "the points stay";
    panel->autoMode = true;
    // In auto mode the link is tried inside GetAnimalizePoint. With one living unit it is not, and
    // the total stays capped at 90.
    panel->GetAnimalizePoint(1);
    EXPECT_EQ(panel->points, 90);
    EXPECT_FALSE(panel->bonusActive);
}

TEST_F(AnimalizeCtrTest, AutoLinkOddsFallWithEachLevel) {
    Players(5);
    AnimalizeCtr* panel = MakePanel(4, 4);
    panel->InitAtlasForAnimalink([this] { return units_; });
    panel->autoMode = true;
    int levels[6] = {};
    for (int i = 0; i < 1000; ++i) {
        // Bonus and level are put back by hand before each round; otherwise a failed link would be
        // counted under the level of the round before.
        panel->bonusActive = false;
        panel->linkLevel = 0;
        panel->GetAnimalizePoint(45);  // fills to 90 and links
        ++levels[panel->linkLevel];
        // Holds for failed rounds too: an auto link spends the points whether or not it succeeds.
        ASSERT_EQ(panel->points, 0);
        // Drops whatever the link left running, so that no bonus of an earlier round ends in the
        // middle of a later one.
        panel->StopAllCoroutines();
    }
    // Fail 10 %; level 3 at 81 % of the rest, 4 at 61 % of those, 5 at 41 % of those.
    EXPECT_NEAR(levels[0], 100, 35);
    // Expected counts are 171 for level 2 and about 182 for level 5. The margins are more than
    // three and a half standard deviations, wide enough for chance but too narrow for swapped
    // odds.
    EXPECT_NEAR(levels[2], 900 * 0.19, 45);
    EXPECT_NEAR(levels[5], 900 * 0.81 * 0.61 * 0.41, 45);
}

TEST_F(AnimalizeCtrTest, TheGaugeShowsTheAutoModeThePointsAndTheBonusRunningDown) {
    Players(3);
    AnimalizeCtr* panel = MakePanel(5, 5, false, true);
    panel->InitAtlasForAnimalink([this] { return units_; });
    engine::Transform* bottom = panel->transform()->Find("BottomProgress");
    auto* autoButton = bottom->Find("AutoButton")->gameObject()->GetComponent<engine::UISprite>();
    auto* activeButton = bottom->Find("ActiveButton")->gameObject()->GetComponent<engine::UISprite>();
    auto* label = bottom->Find("BuffActiveLabel")->gameObject()->GetComponent<engine::UILabel>();
    auto* gauge = bottom->Find("Progressbar")->gameObject()->GetComponent<engine::UIProgressBar>();
    EXPECT_FALSE(label->gameObject()->activeSelf());

    panel->PressAuto();
    EXPECT_EQ(autoButton->spriteName(), "rise_auto_btn_2");
    panel->PressAuto();
    EXPECT_EQ(autoButton->spriteName(), "rise_auto_btn");

    panel->GetAnimalizePoint(10);
    // 10 points count as 20, and the gauge is full at 90, so it stands at about 0.22.
    EXPECT_NEAR(gauge->value(), 20.0f / 90, 1e-4);
    EXPECT_FLOAT_EQ(activeButton->color().r, 0.5f) << "greyed below a stage";
    panel->GetAnimalizePoint(5);
    EXPECT_FLOAT_EQ(activeButton->color().r, 1);

    panel->PressActive();
    std::vector<NodeCtr*> active;
    for (NodeCtr* n : panel->slots)
        if (n->GetNodeState == NodeState::ACTIVE)
            active.push_back(n);
    ASSERT_EQ(active.size(), 3u);
    std::sort(active.begin(), active.end(),
              [](NodeCtr* a, NodeCtr* b) { return a->PathOrder < b->PathOrder; });
    panel->PointerDown(active[0], {});
    panel->PointerHeld(active[1], {});
    panel->PointerHeld(active[2], {});
    ASSERT_TRUE(panel->bonusActive);
    // One frame passes before the label and button are read, as they follow the bonus in the
    // panel's update.
    Step();
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "Lv3 ANIMALIZE ON !!");
    EXPECT_FALSE(activeButton->gameObject()->activeSelf()) << "no second board during the bonus";
    // Half of the 15 s bonus. The gauge has changed its meaning from points gained to time left.
    RunSeconds(7.5);
    EXPECT_NEAR(gauge->value(), 0.5f, 0.01f) << "the gauge shows the bonus time left";
    RunSeconds(8);
    EXPECT_FALSE(panel->bonusActive);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_TRUE(activeButton->gameObject()->activeSelf());
}

// A downloaded portrait bundle: the plain one for a unit, the linked one for a linked unit.
using battle_test::AddPortraitBundle;

TEST_F(AnimalizeCtrTest, PortraitsComeFromThePlainOrTheLinkedBundle) {
    // Configured before the bundles are added and the atlases loaded, and shut down again at the
    // end, because Define is global.
    Define::Configure(boot_test::DevConfigPath());
    Players(2);
    units_[0]->unit.origin_id = 113006;
    units_[1]->unit.origin_id = 113016;
    p_unit linked;
    linked.link = 1;
    units_[1]->unit.owned_unit = std::make_shared<const p_unit>(linked);
    AddPortraitBundle(28, "Unit_A", "113006_AAtlas", "113006_A");
    AddPortraitBundle(29, "Unit_A_L", "113016_AAtlas", "113016_A");
    AnimalizeCtr* panel = MakePanel(5, 5, true);
    panel->InitAtlasForAnimalink([this] { return units_; });
    // The atlases are keyed by origin_id. The counts come first because operator[] would add an
    // empty entry for a missing key, which the next lines would then dereference.
    ASSERT_EQ(panel->portraitAtlases.count(113006), 1u);
    ASSERT_EQ(panel->portraitAtlases.count(113016), 1u);
    EXPECT_NE(panel->portraitAtlases[113006]->GetSprite("113006_A"), nullptr);
    EXPECT_NE(panel->portraitAtlases[113016]->GetSprite("113016_A"), nullptr) << "from the linked bundle";

    panel->GetAnimalizePoint(15);
    panel->PressActive();
    int shown = 0;
    for (NodeCtr* n : panel->slots)
        if (n->GetNodeState == NodeState::ACTIVE && n->portrait && n->portrait->atlas())
            ++shown;
    EXPECT_EQ(shown, 2) << "each portrait on the board has its atlas";
    // The asset manager outlives the test, so its bundle lists are emptied to keep these portraits
    // out of later tests.
    LoadAssetManager::Ins()->assetInfoList.clear();
    LoadAssetManager::Ins()->loadedBundles.clear();
    Define::shutdown();
}

}  // namespace
