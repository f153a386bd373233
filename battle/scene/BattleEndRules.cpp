/*
 * Holds the decisions taken when a battle ends: the stars of a win, the chat lines after a guild
 * boss fight and the place a loss leads to. The functions keep no state and do not depend on an
 * order of calls; they work from their arguments, and the chat lines also take their templates
 * from TextTranslator.
 */
#include "battle/scene/BattleEndRules.h"

#include <algorithm>

#include "boot/Common.h"
#include "data/TextTranslator.h"

namespace {

// The result points into the caller's vector, so it is valid only while that vector lives
// unchanged. An unknown id gives null.
const r_guild_boss* BossById(const std::vector<r_guild_boss>& bosses, int bossId) {
    auto it = std::find_if(bosses.begin(), bosses.end(),
                           [&](const r_guild_boss& b) { return b.boss_id == bossId; });
    return it == bosses.end() ? nullptr : &*it;
}

// The same order number can occur in several seasons, so both have to match.
const r_guild_boss* BossByOrder(const std::vector<r_guild_boss>& bosses, int order, int season) {
    auto it = std::find_if(bosses.begin(), bosses.end(), [&](const r_guild_boss& b) {
        return b.boss_order == order && b.season == season;
    });
    return it == bosses.end() ? nullptr : &*it;
}

// A missing boss gives an empty label, so callers can pass a failed lookup straight in.
std::string Label(const r_guild_boss* boss) {
    return boss ? boss->boss_name + " Phase" + std::to_string(boss->boss_order) : std::string();
}

}  // namespace

VictoryStars ComputeVictoryStars(int deadPlayerUnits, const std::optional<p_area>& previous) {
    VictoryStars s;
    // No loss gives 3 stars, one gives 2, and two or more give 1: a win is always worth at least
    // one star.
    s.starCount = std::clamp(3 - deadPlayerUnits, 1, 3);
    int before = previous ? previous->mission1 + previous->mission2 + previous->mission3 : 0;
    // Only stars beyond the earlier ones count: 1 before and 3 now gives 2 new, while 3 before and
    // 1 now is held at 0.
    s.newStarCount = std::clamp(s.starCount - before, 0, 3);
    // State 2 marks the first stars in this area, 1 an improvement on an earlier result and 0 a
    // win that adds nothing.
    if (before < 1 && before < s.newStarCount)
        s.endState = 2;
    else
        s.endState = s.newStarCount >= 1 ? 1 : 0;
    return s;
}

std::string GuildBossLabel(const std::vector<r_guild_boss>& bosses, int bossId) {
    return Label(BossById(bosses, bossId));
}

// Returns one line for plain damage. With code 1 the kill and the next phase follow, three lines
// in all, or four when a new round is announced between them.
std::vector<std::string> GuildBossChatLines(const std::vector<r_guild_boss>& bosses,
                                            const std::string& nickname, int bossId, int season, int round,
                                            int code, int damage) {
    std::vector<std::string> lines;
    const r_guild_boss* boss = BossById(bosses, bossId);
    const std::string label = Label(boss);
    std::string text = TextTranslator::GetText("GUILD_ACTIVITY_GVE_DAMAGE");
    text = Common::ReplaceAll(text, "#value1", nickname);
    text = Common::ReplaceAll(text, "#value2", label);
    lines.push_back(Common::ReplaceAll(text, "#value3", std::to_string(damage)));
    if (code != 1)
        return lines;

    std::string kill = TextTranslator::GetText("GUILD_ACTIVITY_GVE_KILL");
    kill = Common::ReplaceAll(kill, "#value1", nickname);
    lines.push_back(Common::ReplaceAll(kill, "#value2", label));
    // An unknown boss also ends up with no next one and takes the new round path below.
    const r_guild_boss* next = boss ? BossByOrder(bosses, boss->boss_order + 1, season) : nullptr;
    if (!next) {
        // The last boss of the season's order fell: the next round starts with the first one again.
        next = BossByOrder(bosses, 1, season);
        lines.push_back(Common::ReplaceAll(TextTranslator::GetText("GUILD_ACTIVITY_GVE_ROUND"), "#value1",
                                           std::to_string(round + 1)));
    }
    // Here next is either the following boss or the first of the season; if neither exists the
    // label is empty.
    lines.push_back(
        Common::ReplaceAll(TextTranslator::GetText("GUILD_ACTIVITY_GVE_PHASE"), "#value1", Label(next)));
    return lines;
}

bool IsMainStoryArea(r_area::AreaType type) {
    return type == r_area::AreaType::STORY_NORMAL || type == r_area::AreaType::STORY_HARD ||
           type == r_area::AreaType::STORY_VERY_HARD;
}

// Goes by a fixed list of quest ids, so a new quest of this kind has to be added here.
bool IsHiddenSpaceQuest(int questId) {
    switch (questId) {
        case 362101:
        case 362102:
        case 362103:
        case 362201:
        case 362202:
            return true;
        default:
            return false;
    }
}

// The checks run from the most specific to the most general: the first tutorial battle wins over
// the quest, and the quest over the area type. One of the two quests in a DUNGEON area therefore
// leads to ExplorePage, not RealDungeon.
LoseExit LoseExitFor(const r_area& area, int tutorial) {
    if (tutorial == kTutorialFirstBattle)
        return LoseExit::MainSceneTutorial;
    if (area.quest_id == kQuestSimulatorRoom || area.quest_id == kQuestLostLibrary)
        return LoseExit::ExplorePage;
    switch (area.area_type) {
        case r_area::AreaType::HIDDEN_SPACE:
            return LoseExit::HiddenSpacePage;
        case r_area::AreaType::DUNGEON:
            return LoseExit::RealDungeon;
        case r_area::AreaType::GUILDBOSS:
            return LoseExit::GuildBossResult;
        default:
            return LoseExit::BeforeScene;
    }
}
