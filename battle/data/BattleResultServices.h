// What the battle result screens ask of managers in later modules (missions, story book, guild,
// exploration). Each owner fills its hooks when it starts; an empty hook does
// nothing (a question hook that is empty answers "nothing known"). The hooks the battle scene
// already has (BattleSceneServices) are used from there, and the quick-move bar's badge refresh from
// the scene manager's hooks.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "battle/data/BattleResultRules.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Routine.h"

struct BattleResultServices {
    // MissionDataManager::clickNextArea := true (the story scene opens the next area).
    std::function<void()> clickNextArea;
    // StoryBookDataManager::PlayOpenStoryPopup.
    std::function<void()> playOpenStoryPopup;
    // ExploreDataManager::Get_p_daily_complete, awaited before returning to the exploration page.
    std::function<engine::Routine()> getDailyComplete;
    // The guild boss attack rows of the current season (GuildDataManager), and their replacement.
    std::function<std::vector<battle_result::GuildBossAttackRow>()> guildBossSeasonRows;
    std::function<void(const std::vector<battle_result::GuildBossAttackRow>&)> setGuildBossSeasonRows;
    // Opens the tutorial guides that a newly opened content starts (gacha 1, unit enhancement 2,
    // equipment wear 3), with the player's current tutorial row.
    std::function<void(int guide, const r_tutorial& row)> openContentGuide;
    // Once loaded: the lost library page, the equipment gacha button.
    std::function<void()> openLostLibrary;
    std::function<void()> pressEquipGacha;

    static BattleResultServices& Ins() {
        static BattleResultServices services;
        return services;
    }
};
