// The unit detail page's presentation: the unit's full figure in the header, the touch clip on a tap,
// the illustration view that leaves the figure alone, and the top buttons sliding in.
#include <functional>

#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/input/Input.h"
#include "engine/ui/UIWidget.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageLimitBreakCtr.h"
#include "units/detail/UnitInfoPageLinkCtr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

// Each case opens the card inventory scene, takes the detail page from its scene manager and fills
// it through Init with a unit and the list to swipe through. The figure is then read through its
// skeleton and animation tracks, and gestures are fed in as pointer input around the page's press
// handler. Slides and fades are checked at their start, with no frame run yet, and again after
// their full time.
class UnitPagePresentationTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        PrefabManager::Ins()->PrologueLoad();
        // Opened before the next line, which gets the page through the scene's manager.
        OpenScene();
        page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        ASSERT_NE(page, nullptr);
        page->tables = &tables;
    }
    void TearDown() override {
        PrefabManager::Ins()->UnPrologueLoad();
        CardInvenFixture::TearDown();
    }
    // An owned unit whose id has a built-in full figure (111065, 113006).
    p_unit& Hero(int uid) { return Own(uid); }
    // Gives a readable name instead of a crash when the page has no figure or its skeleton data is
    // not valid.
    std::string FigureName() {
        engine::SkeletonAnimation* anim = page->figure();
        return anim && anim->valid() ? anim->skeleton()->data().name() : std::string("<none>");
    }
    // An empty string stands for a missing figure as well as for a track on which nothing plays.
    std::string Clip(int track) {
        engine::SkeletonAnimation* anim = page->figure();
        engine::TrackEntry* entry = anim && anim->valid() ? anim->state()->GetCurrent(track) : nullptr;
        return entry ? entry->Name() : std::string();
    }
    // Plays a press at x 500 and a release dx further on. The release handler runs while the
    // pointer is already at its new place but still down, so the page can measure the distance.
    // With dx -300 the pointer ends at 200 and it is a swipe; 40 or 100 is still a tap.
    void Release(float dx) {
        engine::Input::PointerDown({500, 300});
        Step();
        page->FigurePress(nullptr, true);
        engine::Input::PointerMove({500 + dx, 300});
        Step();
        page->FigurePress(nullptr, false);
        engine::Input::PointerUp({500 + dx, 300});
        Step();
    }
    UnitInfoPageCtr* page = nullptr;
};

TEST_F(UnitPagePresentationTest, TheHeaderShowsTheUnitsFigureAndASwipeChangesIt) {
    // A copy, because the next Hero call adds to the same list.
    const p_unit first = Hero(5065);  // 111065
    Hero(13006).unit_id = 113006;
    // The addresses are taken only after both units are in the list, and their order is the order
    // of swiping.
    page->Init(first, {&units->p_Unit_List[0], &units->p_Unit_List[1]});
    ASSERT_NE(page->figure(), nullptr);
    EXPECT_EQ(FigureName(), "111065_SkeletonData");
    EXPECT_EQ(Clip(0), "Idle");
    // A second clip runs on track 1 along with the idle on track 0.
    EXPECT_EQ(Clip(1), "Idle_Idle");
    EXPECT_EQ(page->figure()->transform()->localPosition(), (engine::Vector3{100, 0, 0}));

    Release(-300);  // to the next unit
    EXPECT_EQ(page->currentUnit()->unit_uid, 13006);
    EXPECT_EQ(FigureName(), "113006_SkeletonData");

    // A linked unit asks for its "_L" figure; without one the page keeps the figure it shows.
    p_unit linked = first;
    linked.link = 1;
    page->UnitInfoUpdate(linked);
    // The record passed in is the 111065 unit again, so a figure of 113006 shows that the page did
    // not fall back to the unlinked one either.
    EXPECT_EQ(FigureName(), "113006_SkeletonData");
}

TEST_F(UnitPagePresentationTest, ATapPlaysTheTouchClipThenIdleAgain) {
    p_unit unit = Hero(5065);
    page->Init(unit, {&units->p_Unit_List[0]});
    engine::SkeletonAnimation* anim = page->figure();
    ASSERT_NE(anim, nullptr);

    // A figure without a touch clip stays idle on a tap.
    Release(40);
    EXPECT_EQ(Clip(0), "Idle");

    std::string error;
    // A small skeleton made for this case, with a touch clip shorter than its idle. No file is
    // needed for it.
    auto data = engine::SkeletonData::Parse(
        R"({"name": "touchy", "skins": ["default"], "bones": [{"name": "root"}],
            "animations": [{"name": "Idle", "duration": 2.0}, {"name": "Touch", "duration": 1.0}]})",
        "touchy", &error);
    ASSERT_TRUE(data) << error;
    anim->SetSkeletonData(data);
    // Started by hand after the data was exchanged, so that the tap finds the figure idling.
    anim->SetAnimation(0, "Idle", true);
    Release(100);  // exactly 100 pixels is still a tap
    EXPECT_EQ(Clip(0), "Touch");
    // 1.2 s outlasts the 1.0 s of "Touch", so the return to "Idle" must have happened by now.
    RunSeconds(1.2);
    EXPECT_EQ(Clip(0), "Idle") << "idle again once the touch has played";
    EXPECT_EQ(page->currentUnit()->unit_uid, 5065);
}

TEST_F(UnitPagePresentationTest, TheIllustrationLeavesTheFigureUntilATouchOrTheBackKey) {
    p_unit unit = Hero(5065);
    page->Init(unit, {&units->p_Unit_List[0]});
    engine::GameObject* root = page->gameObject();
    engine::GameObject* top = PartAt(root, "UnitInfo/Top");
    engine::GameObject* bottom = PartAt(root, "UnitInfo/Bottom");
    // Both ways out are taken in turn on the same page, so the second round also proves that the
    // first one left everything ready for another start.
    for (int road = 0; road < 2; ++road) {
        SCOPED_TRACE(road == 0 ? "a touch on the background" : "the back key");
        TouchAt(root, "UnitInfo/Top/Button/buttonIllustration");
        EXPECT_TRUE(page->illustrationOn());
        EXPECT_FALSE(top->activeSelf());
        EXPECT_FALSE(bottom->activeSelf());
        // Only the picture on the background is hidden. Back_Spr itself stays, as it has to
        // receive the touch that ends the view.
        EXPECT_FALSE(PartAt(root, "Back_Spr/Texture")->activeSelf());
        EXPECT_TRUE(page->figure()->gameObject()->activeInHierarchy()) << "the figure stays";
        ASSERT_FALSE(sm->BackButtonList.empty());
        // Last in the list, so that the back key ends the illustration before it reaches any entry
        // listed earlier.
        EXPECT_EQ(sm->BackButtonList.back().name, "IllustrationOff");
        if (road == 0) {
            TouchAt(root, "Back_Spr");
        } else {
            sm->BackButtonList.back().run(nullptr);
        }
        EXPECT_FALSE(page->illustrationOn());
        EXPECT_TRUE(top->activeSelf());
        EXPECT_TRUE(bottom->activeSelf());
        EXPECT_TRUE(PartAt(root, "Back_Spr/Texture")->activeSelf());
        // Matters most after the touch, which does not go through the list: an entry left behind
        // would swallow the next back key.
        for (const auto& action : sm->BackButtonList)
            EXPECT_NE(action.name, "IllustrationOff");
    }
    // The background presses as before: a swipe or tap, not the illustration's close.
    Release(40);
    EXPECT_FALSE(page->illustrationOn());
    EXPECT_TRUE(top->activeSelf());
}

TEST_F(UnitPagePresentationTest, BackToInfoTheTopButtonsSlideInToTheirPlaces) {
    p_unit unit = Hero(5065);
    page->Init(unit, {&units->p_Unit_List[0]});
    engine::Transform* story = PartAt(page->gameObject(), "UnitInfo/Top/Button/buttonStory")->transform();
    // Lets whatever Init has started come to rest, so that home is the final place and not a point
    // on the way.
    RunSeconds(0.5);
    const engine::Vector3 home = story->localPosition();
    page->UnitEquipShow(nullptr);
    page->UnitInfoShow(nullptr);
    // Checked with no frame in between, so the offset is the very start of the slide. At 0.15 s
    // the button must be under way, and at 0.35 s exactly home.
    EXPECT_FLOAT_EQ(story->localPosition().x, home.x + 100) << "starts 100 to the right";
    RunSeconds(0.15);
    EXPECT_GT(story->localPosition().x, home.x);
    EXPECT_LT(story->localPosition().x, home.x + 100);
    RunSeconds(0.2);
    EXPECT_EQ(story->localPosition(), home);
    // From the story view it does not slide.
    page->UnitStoryShow(nullptr);
    page->UnitInfoShow(nullptr);
    // Also checked at once: had a slide begun, the button would stand 100 to the right.
    EXPECT_EQ(story->localPosition(), home);
}

// The growth tabs come in as the stat and skill tabs do: faded in over 0.3 s while a part of them
// (the tab, or the link tab's block) rises 100 into its place over 0.2 s.
TEST_F(UnitPagePresentationTest, TheGrowthTabsFadeInAndRiseIntoPlace) {
    p_unit unit = Hero(5065);
    page->Init(unit, {&units->p_Unit_List[0]});
    engine::GameObject* root = page->gameObject();
    p_unit linked = unit;
    // Makes the link tab show its "Linked" block instead of "Link". Both cases fade the same tab
    // but move a different part of it.
    linked.link = 1;
    const struct {
        const char* name;
        const char* tab;
        // The part that rises, which need not be the one that fades.
        const char* moved;
        std::function<void()> open;
    } cases[] = {
        {"enhancement", "UnitInfo/Bottom/Enhance", "UnitInfo/Bottom/Enhance",
         [&] { page->UnitEnhanceShow(nullptr); }},
        {"limit break", "UnitInfo/Bottom/LimitBreak", "UnitInfo/Bottom/LimitBreak",
         [&] { page->limitBreakTab()->Init(&unit); }},
        {"link", "UnitInfo/Bottom/Link", "UnitInfo/Bottom/Link/Link", [&] { page->linkTab()->Init(&unit); }},
        {"linked", "UnitInfo/Bottom/Link", "UnitInfo/Bottom/Link/Linked",
         [&] { page->linkTab()->Init(&linked); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* moved = PartAt(root, c.moved)->transform();
        // Must be read before open(), which drops the part 100 below its place at once.
        const engine::Vector3 home = moved->localPosition();
        c.open();
        auto* widget = PartAt(root, c.tab)->GetComponent<engine::UIWidget>();
        ASSERT_NE(widget, nullptr);
        EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
        EXPECT_EQ(moved->localPosition(), home - engine::Vector3(0, 100, 0));
        // Covers the 0.3 s fade and the 0.2 s rise together.
        RunSeconds(0.35);
        EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
        EXPECT_EQ(moved->localPosition(), home);
        // Back to the info view and to rest, so that each tab is opened from the same state.
        page->UnitInfoShow(nullptr);
        RunSeconds(0.5);
    }
}

}  // namespace
