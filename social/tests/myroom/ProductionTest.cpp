/*
 * Drives production, upgrades and the bubble's animations by placing a product whose last
 * collection lies a given number of minutes back and then running the clock forward. The amount
 * follows from whole ticks since that moment, capped by the store, and it in turn decides whether
 * the bubble and the max mark show. An upgrade halts this cycle, and both a collection and a
 * level-up restart the count from their own time. The animation tests sample positions, scales and
 * alpha at chosen moments, so their case tables must stay in ascending time order.
 */
#include <gtest/gtest.h>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

// Oven level 1: every 60 minutes 5 gold, shown from 10, at most 12; its upgrade takes 30 minutes.
class ProductionTest : public RoomFixture {};

// At 150 minutes two whole 60-minute ticks have passed, giving 10, with 30 minutes left over. The
// later checks fall at 179, 181 and 241 minutes, that is 2, 3 and 4 ticks, so the leftover half
// hour must count towards the next tick and not be dropped.
TEST_F(ProductionTest, TheAmountCountsWholeTicksFromGetTimeAndTheNextTickComesOnTime) {
    OpenRoom();
    StructureSelector* garden = Place(1, kGarden, 8, 8, 150);  // storage 50: never full here
    EXPECT_EQ(garden->resourceski, 10);
    RunSeconds(29 * 60, 0.5);
    EXPECT_EQ(garden->resourceski, 10) << "the next tick is 30 minutes after the placement";
    RunSeconds(2 * 60, 0.5);
    EXPECT_EQ(garden->resourceski, 15);
    RunSeconds(60 * 60, 0.5);
    EXPECT_EQ(garden->resourceski, 20);
}

// The amount and the bubble are decided separately: 60 minutes make 5, below the minimum of 10, so
// the bubble stays hidden though the amount is kept. Uid 0 hides it too, even with 10 gathered.
TEST_F(ProductionTest, TheBubbleShowsFromThePickupMinimumAndAFullStoreShowsMax) {
    OpenRoom();
    const struct {
        double minutes_ago;
        int uid;
        bool bubble, max;
        int amount;
        const char* text;
    } cases[] = {
        {60, 1, false, false, 5, nullptr},
        {120, 2, true, false, 10, "10"},
        {180, 3, true, true, 12, "12"},       // 15 gathered, the store holds 12
        {120, 0, false, false, 10, nullptr},  // a copy the server does not hold yet
    };
    for (const auto& c : cases) {
        StructureSelector* oven = Place(c.uid, kOven, 8, 8, c.minutes_ago);
        ASSERT_NE(oven, nullptr);
        EXPECT_EQ(oven->resourceBubble->activeSelf(), c.bubble) << c.minutes_ago;
        EXPECT_EQ(oven->maxMark->activeSelf(), c.max) << c.minutes_ago;
        EXPECT_EQ(oven->resourceski, c.amount) << c.minutes_ago;
        // A null text marks the rows whose bubble is hidden; their label is left unchecked.
        if (c.text) {
            EXPECT_EQ(oven->resourceTxt->text(), c.text);
        }
    }
}

TEST_F(ProductionTest, AFullStoreIsNotRecountedUntilItIsEmptied) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 8, 8, 180);
    EXPECT_EQ(oven->resourceski, 12);
    RunSeconds(3 * 60 * 60, 0.5);
    EXPECT_EQ(oven->resourceski, 12);
    oven->SuccessGetResource();
    // By now 7 hours have passed since the original start, which would fill the store to 12 again.
    // An amount of 5 is possible only if counting restarted at the collection, and the extra
    // second carries the clock past the tick.
    RunSeconds(60 * 60 + 1, 0.5);
    EXPECT_EQ(oven->resourceski, 5) << "counted again from the collection";
}

TEST_F(ProductionTest, AnUpgradeStopsProductionFillsItsBarAndEndsWithTheCompletionIcon) {
    OpenRoom();
    // At 120 minutes the oven holds 10 and shows its bubble, so the hidden bubble below is the
    // work of the upgrade.
    StructureSelector* oven = Place(1, kOven, 8, 8, 120);
    oven->SetUpgradeTimer();
    EXPECT_TRUE(oven->upgraded);
    EXPECT_FALSE(oven->isProduce);
    EXPECT_FALSE(oven->resourceBubble->activeSelf());
    // 18 of 30 minutes gives a fill of 0.6. The tolerance of 0.01 equals 18 seconds of the
    // upgrade.
    RunSeconds(18 * 60, 0.5);  // 12 of 30 minutes left
    EXPECT_NEAR(oven->upgradeBarFill, 0.6f, 0.01f);
    EXPECT_NEAR(oven->upgradeBar->fillAmount(), 0.6f, 0.01f) << "the bar's widget shows the fill";
    EXPECT_FALSE(oven->upgrade_complete_icon->activeSelf());
    RunSeconds(12 * 60 + 2, 0.5);
    EXPECT_TRUE(oven->upgrade_complete_icon->activeSelf());
    EXPECT_FALSE(oven->upgrade_time_bar->activeSelf());
}

TEST_F(ProductionTest, AfterTheLevelUpProductionCountsFromTheLevelUp) {
    OpenRoom();
    // 600 minutes is far more than a full store, so if the old start time survived the level-up
    // the amount could not be 0 afterwards.
    StructureSelector* oven = Place(1, kOven, 8, 8, 600);
    oven->SetUpgradeTimer();
    // One minute beyond the 30-minute upgrade, so that it has finished before LevelUp is called.
    RunSeconds(31 * 60, 0.5);
    oven->LevelUp();
    EXPECT_EQ(oven->data->product_level, 2);
    EXPECT_EQ(oven->data->is_upgraded, 0);
    EXPECT_EQ(oven->data->upgrade_time, StructureSelector::defaultTime);
    EXPECT_EQ(oven->resourceski, 0) << "the old get_time no longer counts";
    EXPECT_EQ(oven->levelUpEffect->transform()->localScale().x, 1.0f);
    RunSeconds(60 * 60 + 1, 0.5);
    EXPECT_EQ(oven->resourceski, 8) << "level 2 makes 8 a tick";
}

TEST_F(ProductionTest, ProductionTextCountsDownToTheNextTick) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 8, 8, 30);
    // The next tick is 30 minutes from now; measured from a moment 5 seconds earlier, the wait is
    // 30 minutes and 5 seconds. The check searches for this part, so other text may surround it.
    const std::string text = oven->ResourceTimeText(Now().AddSeconds(-5));
    EXPECT_NE(text.find("[eee445](MYROOM_FROMNOW 30COMMON_MINUTE 5COMMON_SECONDGUILDSHOP_LOCK2)"),
              std::string::npos)
        << text;
    EXPECT_EQ(TestManager::SetUpgradeTimeTxt(engine::TimeSpan(1, 2, 3, 4)),
              "1COMMON_DAY 2COMMON_HOUR 3COMMON_MINUTE 4COMMON_SECOND");
    // Units that are zero are left out, so 40 seconds has no day, hour or minute part.
    EXPECT_EQ(TestManager::SetUpgradeTimeTxt(engine::TimeSpan(0, 0, 0, 40)), "40COMMON_SECOND");
}

// A full bob takes two seconds: 5 up at 0.5, 10 at 1.0, back to rest at 2.0 and at the top again
// at 3.0.
TEST_F(ProductionTest, TheBubbleBobsTenUpAndBackEverySecondWhileShown) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 8, 8, 120);
    ASSERT_TRUE(oven->resourceBubble->activeSelf());
    const float home = oven->resourceBubble->transform()->localPosition().y;
    EXPECT_FLOAT_EQ(home, 180.0f) << "it rests where the oven's layout puts it";
    const struct {
        double at;  // seconds since the bubble showed
        float rise;
    } cases[] = {{0.5, 5.0f}, {1.0, 10.0f}, {1.5, 5.0f}, {2.0, 0.0f}, {3.0, 10.0f}};
    double now = 0.0;
    for (const auto& c : cases) {
        RunSeconds(c.at - now, 0.01);
        now = c.at;
        EXPECT_NEAR(oven->resourceBubble->transform()->localPosition().y - home, c.rise, 0.5f) << c.at;
    }
    // The last sample left the bubble about 10 above its rest, so hiding it has to put it back at
    // once and also stop the bobbing, which the further half second confirms.
    oven->OffResource();
    EXPECT_FLOAT_EQ(oven->resourceBubble->transform()->localPosition().y, home) << "a hidden bubble rests";
    RunSeconds(0.5, 0.01);
    EXPECT_FLOAT_EQ(oven->resourceBubble->transform()->localPosition().y, home);
}

// The bubble shrinks to 0.8 at 0.1 seconds and regains full size before it is hidden; the icon and
// sparkle are on by 0.3. By 1.3 seconds both are off again, with the icon 80 above its start. A
// value of -1 for alpha or rise means that row does not check it.
TEST_F(ProductionTest, AHarvestBouncesTheBubbleThenItsIconRisesAndFadesOverTheSparkle) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 8, 8, 120);
    ASSERT_TRUE(oven->resourceBubble->activeSelf());
    ASSERT_EQ(oven->resourceIcon->spriteName(), std::to_string(kGold)) << "the bubble shows its item";
    // Taken from the bubble's own icon before the effect starts; the flying icon's rise and the
    // sparkle's x are both measured against it.
    const engine::Vector3 start = oven->resourceIcon->transform()->position();
    oven->PlayHarvestEffect();
    const struct {
        double at;
        float bubbleScale;
        bool bubble, icon, sparkle;
        float alpha, rise;
    } cases[] = {
        {0.05, 0.9f, true, false, false, -1.0f, -1.0f},
        {0.1, 0.8f, true, false, false, -1.0f, -1.0f},
        {0.15, 0.9f, true, false, false, -1.0f, -1.0f},
        {0.3, 1.0f, false, true, true, 1.0f, -1.0f},   // the fade waits half a second
        {0.95, 1.0f, false, true, true, 0.5f, -1.0f},  // on its way out: neither whole nor gone
        {1.3, 1.0f, false, false, false, 0.0f, 80.0f},
    };
    double now = 0.0;
    for (const auto& c : cases) {
        RunSeconds(c.at - now, 0.005);
        now = c.at;
        EXPECT_NEAR(oven->resourceBubble->transform()->localScale().x, c.bubbleScale, 0.02f) << c.at;
        EXPECT_EQ(oven->resourceBubble->activeSelf(), c.bubble) << c.at;
        EXPECT_EQ(oven->effectIcon->gameObject()->activeSelf(), c.icon) << c.at;
        EXPECT_EQ(oven->rewardEffect->activeSelf(), c.sparkle) << c.at;
        if (c.alpha >= 0.0f) {
            // The halfway row accepts anything from 0.05 to 0.95, so it proves that the fade is
            // under way without fixing its curve.
            EXPECT_NEAR(oven->GetEffectAlpha(), c.alpha, c.alpha == 0.5f ? 0.45f : 0.01f) << c.at;
        }
        if (c.rise >= 0.0f) {
            EXPECT_NEAR(oven->effectIcon->transform()->position().y - start.y, c.rise, 0.5f) << c.at;
        }
        if (c.icon) {
            EXPECT_EQ(oven->effectIcon->spriteName(), std::to_string(kGold)) << c.at;
            EXPECT_FLOAT_EQ(oven->rewardEffect->transform()->position().x, start.x) << c.at;
        }
    }
}

// The swell peaks at 1.05 about 0.15 seconds in and must be exactly 1 again by 0.35. The effect's
// scale depends on the product, 1 for the oven and 0.5 for the garden.
TEST_F(ProductionTest, ALevelUpSwellsThePicturesOnceAndShowsItsEffectOverThem) {
    OpenRoom();
    const struct {
        int id;
        float effectScale;
    } cases[] = {{kOven, 1.0f}, {kGarden, 0.5f}};
    int uid = 1;
    for (const auto& c : cases) {
        StructureSelector* s = Place(uid++, c.id, 8, 8, 600);
        s->SetUpgradeTimer();
        RunSeconds(31 * 60, 0.5);
        s->LevelUp();
        RunSeconds(0.15, 0.005);
        EXPECT_NEAR(s->imageRoot->transform()->localScale().x, 1.05f, 0.005f) << c.id;
        RunSeconds(0.2, 0.005);
        EXPECT_FLOAT_EQ(s->imageRoot->transform()->localScale().x, 1.0f) << c.id << ": once, and back";
        EXPECT_TRUE(s->levelUpEffect->activeSelf()) << c.id;
        EXPECT_FLOAT_EQ(s->levelUpEffect->transform()->localScale().x, c.effectScale) << c.id;
        // front() and back() on an empty list are undefined, so the test stops here if there are
        // no pictures.
        ASSERT_FALSE(s->testList.empty()) << c.id;
        // The effect is centered between the first and last picture, halfway between their x
        // positions.
        const float middle = (s->testList.front()->transform()->localPosition().x +
                              s->testList.back()->transform()->localPosition().x) /
                             2.0f;
        EXPECT_FLOAT_EQ(s->levelUpEffect->transform()->localPosition().x, middle) << c.id;
    }
}

}  // namespace
