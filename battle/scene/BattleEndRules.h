// The rules of a battle's end that do not need the scene: the stars a victory earns, the texts the
// guild chat gets after a guild boss result, and where the player goes after a loss. The end flows of
// BattleSceneManager (BattleSceneEnd.cpp) apply them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/master/GuildArenaRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"

// Tutorial ids and fixed areas of the end flows.
inline constexpr int kTutorialFirstBattle = 891000;
inline constexpr int kTutorialSecondBattle = 891001;
inline constexpr int kTutorialAreaNoResult = 32110100;
inline constexpr int kTutorialDialogueAfterFirst = 41910103;
inline constexpr int kTutorialDialogueAfterFirst2 = 41910111;
inline constexpr int kQuestSimulatorRoom = 352101;
inline constexpr int kQuestLostLibrary = 352102;

struct VictoryStars {
    int starCount = 3;     // 1..3: 3 less one for every player unit lost, never below 1
    int newStarCount = 0;  // 0..3: stars beyond the area's best so far (the server's "get_star")
    int endState = 0;      // 2 first clear, 1 more stars than before, 0 no improvement
};

// `previous` is the player's row of the area (none: never cleared).
VictoryStars ComputeVictoryStars(int deadPlayerUnits, const std::optional<p_area>& previous);

// "<boss name> Phase<order>" of the boss row with that id; empty when there is none.
std::string GuildBossLabel(const std::vector<r_guild_boss>& bosses, int bossId);

// The guild chat lines after a guild boss result with code `code` (1: the boss fell) and the damage
// the server recorded. Texts come from the text lookup.
std::vector<std::string> GuildBossChatLines(const std::vector<r_guild_boss>& bosses,
                                            const std::string& nickname, int bossId, int season, int round,
                                            int code, int damage);

// Where the loss confirm button leaves to.
enum class LoseExit {
    MainSceneTutorial,  // the first tutorial battle: the main scene
    ExplorePage,        // the exploration quests: back, then the exploration page
    HiddenSpacePage,    // the dungeon page of a hidden-space quest
    RealDungeon,        // the real-dungeon scene
    GuildBossResult,    // the guild boss result screen
    BeforeScene,        // the scene the battle was entered from
};
LoseExit LoseExitFor(const r_area& area, int tutorial);

// Story areas whose last played area the story pages reopen.
bool IsMainStoryArea(r_area::AreaType type);
// The hidden-space quests that have a dungeon page of their own.
bool IsHiddenSpaceQuest(int questId);
