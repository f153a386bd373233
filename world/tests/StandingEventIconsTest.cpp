// The standing bonus events on the daily content pages and the story map's panels: each icon shows
// its own event's time left while that event runs, hides otherwise, and a tap opens the standing
// events' page.
#include <gtest/gtest.h>

#include "engine/ui/UILabel.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/StationPanelCtr.h"
#include "world/map/WorldEventServices.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world::StandingEvent;

// Fixture that puts its own functions in place of the event services: one event at a time is
// running, its label shows a fixed date, and taps on the icons are counted. A test sets running
// before it opens a page, since the icons are judged as the page or panel opens.
class StandingEventIconsTest : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world::WorldEventServices& services = world::WorldEventServices::Ins();
        // Reads running at the time of the call, so a test can change it between cases without
        // setting the service again. While running is empty, any event compares unequal to it and
        // gets no end time.
        services.eventEnd = [this](StandingEvent event) -> std::optional<engine::DateTime> {
            if (event != running)
                return std::nullopt;
            return engine::DateTime(2027, 1, 9);
        };
        // Writes the end date itself and not the time left, so the expected text "2027-01-09" does
        // not depend on the clock. A null object or one without a label is passed over.
        services.setEventRemainTime = [](engine::DateTime end, engine::GameObject* label) {
            if (auto* text = label ? label->GetComponent<engine::UILabel>() : nullptr)
                text->SetText(end.ToString("yyyy-MM-dd"));
        };
        services.openStandingEventsPage = [this] {
            ++pagesOpened;
            return true;
        };
    }
    // The functions hold a pointer to this fixture while the services object outlives it, so they
    // are cleared before the fixture goes.
    void TearDown() override {
        world::WorldEventServices::Ins() = {};
        WorldFixture::TearDown();
    }
    static std::string LabelOf(engine::GameObject* icon) { return TextAt(icon, "Label"); }
    std::optional<StandingEvent> running;
    // Runs on through a test: a second icon tapped in the same test is expected to bring it to 2.
    int pagesOpened = 0;
};

TEST_F(StandingEventIconsTest, EachContentPageShowsOnlyItsOwnEvent) {
    // The memory event belongs to neither page, so it must look the same here as no event at all.
    struct Case {
        std::optional<StandingEvent> running;
        bool simulatorShown, libraryShown;
    } const cases[] = {
        {StandingEvent::SIMULATOR_ROOM, true, false},
        {StandingEvent::LOST_LIBRARY, false, true},
        {StandingEvent::MEMORY, false, false},
        {std::nullopt, false, false},
    };
    // One root serves all the cases, and each round destroys only its page.
    engine::GameObject::Create("UI Root");
    for (const Case& c : cases) {
        running = c.running;
        ExploreScene_Manager* page = ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
        ASSERT_NE(page, nullptr);
        SimulatorRoom_Page_Ctr* room = page->simulatorRoom_Page_Ctr;
        EXPECT_EQ(world::Shown(room->eventIcon), c.simulatorShown);
        if (c.simulatorShown) {
            EXPECT_EQ(LabelOf(room->eventIcon), "2027-01-09");
        }
        // Switches within the page already open, so one opening checks both icons against the same
        // running event.
        page->explore_Page_Ctr->Change_To_LostLibrary();
        EXPECT_EQ(world::Shown(page->lostLibrary_Page_Ctr->eventIcon), c.libraryShown);
        if (c.libraryShown) {
            EXPECT_EQ(LabelOf(page->lostLibrary_Page_Ctr->eventIcon), "2027-01-09");
        }
        engine::Object::Destroy(page->gameObject());
        // The step lets the destroyed page go before the next case opens its own.
        Step();
    }
}

TEST_F(StandingEventIconsTest, TheContentPagesIconOpensTheStandingEventsPage) {
    running = StandingEvent::SIMULATOR_ROOM;
    engine::GameObject::Create("UI Root");
    ExploreScene_Manager* page = ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
    ASSERT_NE(page, nullptr);
    TouchAt(page->simulatorRoom_Page_Ctr->eventIcon);
    EXPECT_EQ(pagesOpened, 1);
}

// Follows the memory event from the station map to the continent tags, tapping the icon on each.
// The two icons are judged at different moments: the first as the scene starts, the second at the
// end of the tags' opening effect.
TEST_F(StandingEventIconsTest, TheStoryMapShowsTheMemoryEventOnItsPanels) {
    running = StandingEvent::MEMORY;
    HandProgress(world_test::Json::array({world_test::AreaRow(310101, 321101, 32110101, 1, 1, 1)}));
    MainStorySceneManager* scene = OpenMainStoryScene();
    ASSERT_NE(scene, nullptr);
    engine::GameObject* stationIcon =
        PartAt(scene->stationPanelCtr->gameObject(), "StationInfo/StationInfoRoot/EventIcon");
    EXPECT_TRUE(world::Shown(stationIcon)) << "the scene's start judges the station map's icon";
    EXPECT_EQ(LabelOf(stationIcon), "2027-01-09");
    TouchAt(stationIcon);
    EXPECT_EQ(pagesOpened, 1);

    TouchAt(PartAt(scene->stationPanelCtr->gameObject(), "ModeChange/ContinentBtn"));
    // The change of panel has to finish before the effect is started on the panel it leads to.
    Settle();
    // The continent tags judge their icon as their opening effect ends.
    scene->continentPanelCtr->StartCoroutine(scene->continentPanelCtr->MainScenePopupOpenEffect());
    // Long enough for the effect to reach its end, where the icon is judged.
    RunSeconds(2);
    engine::GameObject* continentIcon =
        PartAt(scene->continentPanelCtr->gameObject(), "TitlePanel/Title/EventIcon");
    EXPECT_TRUE(world::Shown(continentIcon));
    TouchAt(continentIcon);
    EXPECT_EQ(pagesOpened, 2);
}

// Takes the same path with another event running and not with none, which shows that the map's
// icons follow their own event and not just any.
TEST_F(StandingEventIconsTest, WithoutTheMemoryEventTheStoryMapsIconsStayHidden) {
    running = StandingEvent::SIMULATOR_ROOM;
    HandProgress(world_test::Json::array({world_test::AreaRow(310101, 321101, 32110101, 1, 1, 1)}));
    MainStorySceneManager* scene = OpenMainStoryScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(
        world::Shown(PartAt(scene->stationPanelCtr->gameObject(), "StationInfo/StationInfoRoot/EventIcon")));
    TouchAt(PartAt(scene->stationPanelCtr->gameObject(), "ModeChange/ContinentBtn"));
    Settle();
    scene->continentPanelCtr->StartCoroutine(scene->continentPanelCtr->MainScenePopupOpenEffect());
    // The effect must run out here too. Before its end the icon has not been judged, and finding
    // it hidden would prove nothing.
    RunSeconds(2);
    EXPECT_FALSE(world::Shown(PartAt(scene->continentPanelCtr->gameObject(), "TitlePanel/Title/EventIcon")));
}

}  // namespace
