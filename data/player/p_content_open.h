// The player's row of content-open flags and the continents still to be announced.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "boot/RowReader.h"

enum class ContentOpenKind : int { HARD = 0, VERY_HARD = 1, CONTINENT = 2, EXPLORE = 3, INCUBATE = 4 };
// The value sent as "check_place".
enum class ContentOpenCheckPlace : int { INCUBATE = 1, MAIN_STORY = 2 };

struct p_content_open {
    int player_uid = 0;
    int hard = 0;
    int very_hard = 0;
    int continent = 0;
    int character_inhence = 0;
    int equipment = 0;
    int equipment_gacha = 0;
    int supply = 0;
    int produce = 0;
    int star_reward = 0;
    int shelter = 0;
    int simulator_room = 0;
    int character_story = 0;
    int my_room = 0;
    int explore = 0;
    int limit_break = 0;
    int incubate = 0;
    int lost_library = 0;
    int skill_level_up = 0;
    int guild = 0;
    int guild_explore = 0;
    int pvp = 0;
    int dungeon = 0;
    int soul_link = 0;
    int tower = 0;
    int raid = 0;
    int gacha = 0;
    int dungeon_new = 0;

    // Announcements pending, in the order hard, very hard, continent (an ordered dictionary: each kind at
    // most once). Never copied with the record.
    std::vector<std::pair<ContentOpenKind, int>> newly_opened;

    // Everything open, nothing to announce, for the current player.
    p_content_open();
    explicit p_content_open(const rows::Row& row);
    // The flags of `other`; its announcements stay behind.
    p_content_open(const p_content_open& other);
    p_content_open& operator=(const p_content_open& other);
    p_content_open(p_content_open&&) = default;
    p_content_open& operator=(p_content_open&&) = default;

    // The flag of the field named `key` ("pvp", "character_story"); 0 for a name that is none.
    int Flag(std::string_view key) const;

  private:
    void CopyFlags(const p_content_open& other);
};
