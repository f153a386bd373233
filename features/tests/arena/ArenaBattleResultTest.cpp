// The arena battle's result screen from its template: the outcome's sprites, the changes' texts,
// the buttons only after the reveal, and the confirm and damage report buttons.
#include "engine/core/Engine.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "features/arena/ArenaBattleResult.h"
#include "features/arena/ArenaWidgets.h"
#include "features/tests/arena/ArenaFixture.h"

namespace {

using arena_test::ArenaFixture;

// Runs the arena result screen on its template, from filling it to pressing its buttons.
// ArenaBattleResult::On puts the screen on a bare holder object, InitArenaBattleResult fills it
// from a battle log and starts the reveal, and ButtonsShown turns true when the reveal is over.
// The tests therefore step frames with RunUntil before they press anything. What is drawn is read
// back from the holder by path, through Sprite, LabelText or the components themselves.
constexpr const char* kButtons = "ArenaResult/AnchorBottom/Buttons";

// Fills the attacker's side of a battle log. A result of 1 is a win, 0 a loss and 2 a loss by
// leaving. The tier is fixed at 3, which is also the name of the tier icon's sprite.
p_arena_battlelog Log(int result, int mmr, int delta, int ranking) {
    p_arena_battlelog log;
    log.battle_result = result;
    log.attack_mmr = mmr;
    log.attack_delta_mmr = delta;
    log.attack_ranking = ranking;
    log.attack_tier = 3;
    return log;
}

std::string Sprite(engine::GameObject* root, const char* path) {
    engine::GameObject* go = engine::kit::Child(root, path);
    auto* sprite = go ? go->GetComponent<engine::UISprite>() : nullptr;
    return sprite ? sprite->spriteName() : "<none>";
}

TEST_F(ArenaFixture, TheResultShowsTheOutcomeAndTheChanges) {
    struct Case {
        const char* name;
        p_arena_battlelog log;
        // The log holds only the new ranking, so the one before the battle is passed separately.
        int rankBefore;
        const char* emblem;
        const char* mmrChange;
        const char* rankChange;
    };
    // The rank change is the new rank less the old: 36 - 38 is -2 for a climb and 50 - 38 is +12
    // for a fall. A change of zero, in points or in rank, leaves its text empty.
    const Case cases[] = {
        {"a win", Log(1, 1265, 15, 36), 38, "victory_emblem", "(+15)", "(-2)"},
        {"a loss", Log(0, 1242, -8, 50), 38, "lose_emblem", "(-8)", "(+12)"},
        {"a loss by leaving", Log(2, 1250, 0, 38), 38, "lose_emblem", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* holder = engine::GameObject::Create("ArenaBattleResult");
        ArenaBattleResult* screen = ArenaBattleResult::On(holder);
        ASSERT_NE(screen, nullptr);
        int confirmed = 0;
        screen->InitArenaBattleResult(c.log, c.rankBefore, 2, 1234, [&confirmed] { ++confirmed; });
        EXPECT_EQ(Sprite(holder, "ArenaResult/Emblem"), c.emblem);
        const std::string panel = "ArenaResult/AnchorBottom/ResultPanel/";
        EXPECT_EQ(::arena::LabelText(holder, panel + "WinPoint/Defference"), c.mmrChange);
        EXPECT_EQ(::arena::LabelText(holder, panel + "Result/Rank/Point/Defference"), c.rankChange);
        EXPECT_EQ(::arena::LabelText(holder, panel + "Result/Reward/Label"), "1,234");
        // The buttons wait for the reveal's end.
        EXPECT_FALSE(screen->ButtonsShown());
        ASSERT_TRUE(RunUntil([&] { return screen->ButtonsShown(); }, 5.0));
        engine::GameObject* confirm = engine::kit::Child(holder, std::string(kButtons) + "/ConfirmButton");
        // The press goes straight to the button's listener, without a tap through the camera, so
        // it tests the action and not whether the button can be hit.
        engine::UIEventListener::Get(confirm)->onClick(confirm);
        EXPECT_EQ(confirmed, 1);
        engine::GameObject* report =
            engine::kit::Child(holder, std::string(kButtons) + "/DamageReportButton");
        engine::UIEventListener::Get(report)->onClick(report);
        EXPECT_TRUE(engine::kit::Child(holder, "DamageReport")->activeSelf());
        // The holder goes before the next case makes another of the same name.
        engine::Destroy(holder);
        Step();
    }
}

// The tier icon takes its sprite's own size from the atlas and is drawn at 0.8 of it.
TEST_F(ArenaFixture, TheTierIconIsPixelPerfectAtFourFifths) {
    // The atlas has one sprite, named "3" to match the tier that Log sets, and its 96 by 90 is the
    // size the icon must take.
    auto atlas = engine::UIAtlas::FromJson(nlohmann::json::parse(R"({"name": "ArenaTierTest", "sprites": [
        {"name": "3", "x": 0, "y": 0, "width": 96, "height": 90}]})"));
    ASSERT_NE(atlas, nullptr);
    engine::GameObject* holder = engine::GameObject::Create("ArenaBattleResult");
    ArenaBattleResult* screen = ArenaBattleResult::On(holder);
    ASSERT_NE(screen, nullptr);
    engine::GameObject* icon =
        engine::kit::Child(holder, "ArenaResult/AnchorBottom/ResultPanel/Result/Rank/Icon");
    ASSERT_NE(icon, nullptr);
    auto* sprite = icon->GetComponent<engine::UISprite>();
    ASSERT_NE(sprite, nullptr);
    sprite->SetAtlas(atlas);
    // Starting from 10 by 10 makes sure the size checked below came from the atlas and not from
    // the template.
    sprite->SetWidth(10);
    sprite->SetHeight(10);
    screen->InitArenaBattleResult(Log(1, 1265, 15, 36), 38, 2, 30, {});
    EXPECT_EQ(sprite->spriteName(), "3");
    EXPECT_EQ(sprite->width(), 96);
    EXPECT_EQ(sprite->height(), 90);
    // The factor is on the transform, so the widget's width stays 96 while it is drawn at 96 x 0.8
    // = 76.8.
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().y, 0.8f);
}

TEST_F(ArenaFixture, AResultWithoutAConfirmActionConfirmsNothing) {
    engine::GameObject* holder = engine::GameObject::Create("ArenaBattleResult");
    ArenaBattleResult* screen = ArenaBattleResult::On(holder);
    ASSERT_NE(screen, nullptr);
    // The empty braces pass no action, so the screen has to take the press without calling one.
    screen->InitArenaBattleResult(Log(1, 1265, 15, 36), 38, 2, 30, {});
    ASSERT_TRUE(RunUntil([&] { return screen->ButtonsShown(); }, 5.0));
    engine::GameObject* confirm = engine::kit::Child(holder, std::string(kButtons) + "/ConfirmButton");
    engine::UIEventListener::Get(confirm)->onClick(confirm);  // nothing to run, nothing breaks
    EXPECT_TRUE(holder->activeSelf());
}

// The reveal tweens the title and the emblem in: a loss fades both, a win grows both back to their
// template size; at the end both are fully shown.
TEST_F(ArenaFixture, TheRevealFadesOrGrowsTheTitleAndTheEmblem) {
    for (const bool victory : {false, true}) {
        SCOPED_TRACE(victory ? "a win" : "a loss");
        engine::GameObject* holder = engine::GameObject::Create("ArenaBattleResult");
        ArenaBattleResult* screen = ArenaBattleResult::On(holder);
        ASSERT_NE(screen, nullptr);
        engine::GameObject* title = engine::kit::Child(holder, "ArenaResult/WinOrLose");
        engine::GameObject* emblem = engine::kit::Child(holder, "ArenaResult/Emblem");
        ASSERT_TRUE(title && emblem);
        auto* titleSprite = title->GetComponent<engine::UISprite>();
        auto* emblemSprite = emblem->GetComponent<engine::UISprite>();
        // The template's sizes are read before the screen is filled, since a win's reveal changes
        // the scales and these are what it must return to.
        const engine::Vector3 titleSize = title->transform()->localScale();
        const engine::Vector3 emblemSize = emblem->transform()->localScale();
        screen->InitArenaBattleResult(Log(victory ? 1 : 0, 1250, 0, 38), 38, 2, 0, {});
        // True only strictly between the ends: for a target of 1 it accepts 0.01 to 0.99. A value
        // that jumps straight to its end never passes, so the tween itself has to be seen.
        auto between = [](float v, float to) { return v > 0.01f && v < to - 0.01f; };
        if (victory) {
            // A win's title does not fade: it is fully opaque from the start and only grows.
            EXPECT_FLOAT_EQ(titleSprite->alpha(), 1.0f);
            // The second wait begins where the first one stopped, so the title must be caught
            // growing within 0.3 seconds and the emblem within 0.8 seconds after that.
            EXPECT_TRUE(
                RunUntil([&] { return between(title->transform()->localScale().x, titleSize.x); }, 0.3));
            EXPECT_TRUE(
                RunUntil([&] { return between(emblem->transform()->localScale().x, emblemSize.x); }, 0.8));
        } else {
            // A loss is watched in the same order, title and then emblem, but by alpha and with
            // slightly longer limits.
            EXPECT_TRUE(RunUntil([&] { return between(titleSprite->alpha(), 1.0f); }, 0.4));
            EXPECT_TRUE(RunUntil([&] { return between(emblemSprite->alpha(), 1.0f); }, 0.9));
        }
        ASSERT_TRUE(RunUntil([&] { return screen->ButtonsShown(); }, 5.0));
        EXPECT_FLOAT_EQ(titleSprite->alpha(), 1.0f);
        EXPECT_FLOAT_EQ(emblemSprite->alpha(), 1.0f);
        EXPECT_NEAR(title->transform()->localScale().x, titleSize.x, 1e-4);
        EXPECT_NEAR(emblem->transform()->localScale().x, emblemSize.x, 1e-4);
        engine::Destroy(holder);
    }
}

}  // namespace
