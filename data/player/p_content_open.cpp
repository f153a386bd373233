/*
 * Keeps the list of flag columns in one macro and expands it to open everything, read a row, find
 * a flag by name and copy, so a column added there reaches all four. Reading a row also queues its
 * announcements.
 */
#include "data/player/p_content_open.h"

#include "data/UserDataManager.h"

// clang-format off
#define CONTENT_OPEN_FIELDS(X)                                                                             \
    X(player_uid) X(hard) X(very_hard) X(continent) X(character_inhence) X(equipment) X(equipment_gacha)   \
    X(supply) X(produce) X(star_reward) X(shelter) X(simulator_room) X(character_story) X(my_room)         \
    X(explore) X(limit_break) X(incubate) X(lost_library) X(skill_level_up) X(guild) X(guild_explore)      \
    X(pvp) X(dungeon) X(soul_link) X(tower) X(raid) X(gacha) X(dungeon_new)
// clang-format on

p_content_open::p_content_open() {
// The list holds player_uid too, so it is 1 until the current player's id replaces it below.
#define OPEN(field) field = 1;
    CONTENT_OPEN_FIELDS(OPEN)
#undef OPEN
    player_uid = UserDataManager::CurrentPlayerUid();
}

p_content_open::p_content_open(const rows::Row& row) {
// The field's name is the row's key; renaming a field changes what is read.
#define READ(field) field = row.Int(#field);
    CONTENT_OPEN_FIELDS(READ)
#undef READ
    if (hard != 0) {
        newly_opened.emplace_back(ContentOpenKind::HARD, hard);
    }
    if (very_hard != 0) {
        newly_opened.emplace_back(ContentOpenKind::VERY_HARD, very_hard);
    }
    if (continent != 0) {
        newly_opened.emplace_back(ContentOpenKind::CONTINENT, continent);
    }
}

p_content_open::p_content_open(const p_content_open& other) {
    CopyFlags(other);
}

p_content_open& p_content_open::operator=(const p_content_open& other) {
    // Assignment drops the announcements pending here; without this test a record assigned to
    // itself would lose its own.
    if (this != &other) {
        CopyFlags(other);
        newly_opened.clear();
    }
    return *this;
}

int p_content_open::Flag(std::string_view key) const {
#define FLAG(field)    \
    if (key == #field) \
        return field;
    CONTENT_OPEN_FIELDS(FLAG)
#undef FLAG
    return 0;
}

void p_content_open::CopyFlags(const p_content_open& other) {
#define COPY(field) field = other.field;
    CONTENT_OPEN_FIELDS(COPY)
#undef COPY
}
