// The numbers and locks of the story book's replay buttons and of the side story's episode cells.
#include <gtest/gtest.h>

#include "world/story/StoryReplayRules.h"

namespace {

// A progress row for one area. A mission value of 1 is a star; the defaults of 0 leave the row
// present but without stars, which the lock rules treat differently from no row at all.
p_area Played(int area_id, int m1, int m2 = 0, int m3 = 0) {
    p_area p;
    p.area_id = area_id;
    p.mission1 = m1;
    p.mission2 = m2;
    p.mission3 = m3;
    return p;
}

// The continent is the same for every row, so the results can differ only by story and area id.
r_main_story Main(int story_id, int area_id) {
    r_main_story r;
    r.story_id = story_id;
    r.continent_id = 310101;
    r.area_id = area_id;
    return r;
}

TEST(MainStoryReplay, TheLockFollowsTheAreaRowItsStarsAndTheOpenings) {
    // With a row, one mission equal to 1 opens the episode, whichever of the three it is; 301101
    // needs no star, just the row. Without a row, the prologue 301200 and the opening 301201 are
    // still open, while 301101 is locked.
    struct Case {
        const char* name;
        r_main_story row;
        std::vector<p_area> progress;
        bool locked;
    } const cases[] = {
        {"played with a star", Main(301103, 32110102), {Played(32110102, 0, 1)}, false},
        {"played without a star", Main(301103, 32110102), {Played(32110102, 0)}, true},
        {"the first episode opens with any row", Main(301101, 32110101), {Played(32110101, 0)}, false},
        {"a chapter opening without a row", Main(301201, 1), {}, false},
        {"a prologue without a row", Main(301200, 32120101), {}, false},
        {"an episode without a row", Main(301102, 32110101), {}, true},
        {"the first episode without a row", Main(301101, 32110101), {}, true},
        {"a star of 2 is not a star", Main(301103, 32110102), {Played(32110102, 2, 2, 2)}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world::MainStoryEpisodeLocked(c.row, c.progress), c.locked) << c.name;
}

// 301100 gives 0 and 301112 gives 12, both with an area id of 0, which plays no part here. Number
// 0 has a text of its own; the others are put between two text keys, which appear as they are in
// the expected string.
TEST(MainStoryReplay, EpisodesAreNumberedByTheLastTwoDigits) {
    EXPECT_EQ(world::MainStoryEpisodeNumber(Main(301100, 0)), 0);
    EXPECT_EQ(world::MainStoryEpisodeNumber(Main(301112, 0)), 12);
    EXPECT_EQ(world::MainStoryEpisodeText(0), "PROLOGUE");
    EXPECT_EQ(world::MainStoryEpisodeText(12), "COMMON_THE12COMMON_EPISODE");
}

TEST(SubStoryReplay, EpisodesChaptersAndLocks) {
    auto sub = [](int story_id, int area_id) {
        r_sub_story r;
        r.story_id = story_id;
        r.area_id = area_id;
        return r;
    };
    // The number is the last digit of the story id, so 3011013 gives 3. A last digit of 0 depends
    // on the area: with area 32110101 it means episode 10, with area 0 it stays 0. Other digits
    // are the same with or without an area.
    struct Number {
        int story_id, area_id, episode;
    } const numbers[] = {{3011013, 32110101, 3}, {3011010, 32110101, 10}, {3011010, 0, 0}, {3011011, 0, 1}};
    for (const Number& n : numbers)
        EXPECT_EQ(world::SubStoryEpisodeNumber(sub(n.story_id, n.area_id)), n.episode)
            << n.story_id << " " << n.area_id;
    EXPECT_EQ(world::SubStoryEpisodeText(10), "[d5d5d5]COMMON_THE [2effc6]10[d5d5d5]COMMON_EPISODE");

    // The chapter comes from the end of the id, 310108 giving 08. Ids outside the known chapters,
    // such as 310109 and 310301, give an empty text and not a made-up number.
    EXPECT_EQ(world::SubStoryChapterText(310101), "CHAPTER 01");
    EXPECT_EQ(world::SubStoryChapterText(310108), "CHAPTER 08");
    EXPECT_EQ(world::SubStoryChapterText(310109), "");
    EXPECT_EQ(world::SubStoryChapterText(310301), "");

    EXPECT_TRUE(world::SubStoryEpisodeLocked(sub(3011011, 32110101), {})) << "no row";
    EXPECT_TRUE(world::SubStoryEpisodeLocked(sub(3011011, 32110101), {Played(32110101, 0)})) << "no star";
    // The only star is on the third mission, so a lock that read just the first would fail here.
    EXPECT_FALSE(world::SubStoryEpisodeLocked(sub(3011011, 32110101), {Played(32110101, 0, 0, 1)}));
}

// Keeps the areas in the order given. The order matters, because the rules read a station's first
// area for the lock and its last one for the requirement.
world::SideStoryEpisode Station(int station_id, std::vector<int> areaIds) {
    world::SideStoryEpisode e;
    e.station.station_id = station_id;
    for (int id : areaIds) {
        r_area a;
        a.area_id = id;
        a.station_id = station_id;
        e.areas.push_back(a);
    }
    return e;
}

TEST(SideStoryEpisodes, EachStoryEpisodeWaitsForThePreviousOneAndSearchesForTheThird) {
    // The second station ends in 41110203, with no 41110202, so the required area has to be taken
    // from the list and cannot be worked out by counting. The fourth station is there to be left
    // out.
    const std::vector<world::SideStoryEpisode> stories = {
        Station(411101, {41110101, 41110102}), Station(411102, {41110201, 41110203}),
        Station(411103, {41110301, 41110302}), Station(411104, {41110401})};
    const std::vector<world::SideStoryEpisode> searches = {
        Station(411301, {41130101}), Station(411302, {41130201}), Station(411303, {41130301})};
    const auto story = world::SideStoryEpisodes(world::SideStoryTab::STORY, stories, searches);
    ASSERT_EQ(story.size(), 3u) << "three cells, whatever the stations";
    EXPECT_FALSE(story[0].required.has_value());
    // Both optionals are checked before they are read, as reading an empty one is undefined.
    ASSERT_TRUE(story[1].required && story[2].required);
    EXPECT_EQ(story[1].required->area_id, 41110102);
    EXPECT_EQ(story[2].required->area_id, 41110203);
    const auto search = world::SideStoryEpisodes(world::SideStoryTab::SEARCH, stories, searches);
    ASSERT_EQ(search.size(), 3u);
    // All the searches wait for 41110302, the last area of the third story station, even though a
    // fourth station follows it.
    for (const auto& cell : search) {
        ASSERT_TRUE(cell.required.has_value());
        EXPECT_EQ(cell.required->area_id, 41110302);
    }

    // The lock reads the cell's own first area, not the required one.
    struct Case {
        const char* name;
        const world::SideStoryEpisode* cell;
        std::vector<p_area> progress;
        bool locked;
    } const cases[] = {
        {"the first episode is never locked", &story[0], {}, false},
        {"the second without a row of its first area", &story[1], {Played(41110102, 1)}, true},
        {"the second reached, the required area not cleared", &story[1], {Played(41110201, 0)}, false},
        {"a search reached", &search[0], {Played(41130101, 0)}, false},
        {"a search not reached", &search[2], {Played(41130101, 0)}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world::SideStoryEpisodeLocked(*c.cell, c.progress), c.locked) << c.name;
}

}  // namespace
