// The helpers of Common that read master rows, texts and the player's open flags.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "boot/Common.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "data/master/MissionRecords.h"
#include "data/master/SkillRecords.h"
#include "data/player/p_content_open.h"
#include "engine/text/Format.h"

namespace {

// Turns a value such as 15 into "[ff4200]15[-]", the labels' colour markup; the closing "[-]" ends
// the colour, so the text after it keeps its own.
std::string Coloured(std::string_view value) {
    return "[ff4200]" + std::string(value) + "[-]";
}

// The size test must come first: the subtraction is unsigned, so a text shorter than the ending
// would give a huge position and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Fills a copy of the skill's explanation, so the master row keeps its markers and can be filled
// again for another level.
std::string FillExplanation(const r_skill& skill, const r_skill_level& level, bool withCoolTime) {
    std::string text = skill.explanation;
    if (withCoolTime)
        text = Common::ReplaceAll(std::move(text), "#ct", Coloured(std::to_string(level.cool_time)));
    // No marker here is the start of another, so their order is free. A longer one such as
    // "#value10" would have to stand before "#value1", which would otherwise replace its front
    // part.
    const std::array<std::pair<const char*, std::string>, 8> values = {{
        {"#value1", std::to_string(level.value1)},
        {"#value2", std::to_string(level.value2)},
        {"#value3", std::to_string(level.value3)},
        {"#value4", std::to_string(level.value4)},
        {"#buff1_rate", engine::FormatNumber(level.buff1_rate, "N0")},
        {"#buff1_turn", std::to_string(level.buff1_turn)},
        {"#buff2_rate", engine::FormatNumber(level.buff2_rate, "N0")},
        {"#buff2_turn", std::to_string(level.buff2_turn)},
    }};
    for (const auto& [marker, value] : values)
        text = Common::ReplaceAll(std::move(text), marker, Coloured(value));

    // Percentages and second counts stand out too: every word that ends in one is coloured, in the
    // order the words come (a word listed twice is wrapped twice).
    const std::string seconds = TextTranslator::GetText("CARDINVEN_SKILL_SECONE");
    // Words are collected before any is replaced, because the added markup would shift the
    // positions the search relies on. A filled "#value1%" is by now "[ff4200]15[-]%", which ends
    // in "%" and so is wrapped again as a whole.
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t space = text.find(' ', start);
        const std::string word =
            text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (!word.empty() && (EndsWith(word, "%") || EndsWith(word, seconds)))
            words.push_back(word);
        // The last word has no space after it. Going on would set start to npos + 1, which is 0,
        // and the loop would never end.
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    for (const std::string& word : words)
        text = Common::ReplaceAll(std::move(text), word, Coloured(word));
    return text;
}

// Takes a zero-based index. An index outside the list, or an empty entry in it, gives the
// explanation with its markers unfilled.
std::string ExplanationAt(const r_skill& skill, int index, bool withCoolTime) {
    if (index < 0 || index >= static_cast<int>(skill.levels.size()) ||
        !skill.levels[static_cast<size_t>(index)]) {
        return skill.explanation;
    }
    return FillExplanation(skill, *skill.levels[static_cast<size_t>(index)], withCoolTime);
}

struct ContentEntry {
    std::string_view content;
    std::string_view textKey;
    int p_content_open::*flag;  // nullptr: never open
};

// Built on the first call and shared by the name and the open-flag lookups. The array size has to
// grow with the rows: a row too many does not compile.
const std::array<ContentEntry, 23>& ContentTable() {
    using P = p_content_open;
    static const std::array<ContentEntry, 23> table = {{
        {"character_inhence", "CARDINVEN_ENHANCE", &P::character_inhence},
        {"equipment", "TUTORIAL_EQUIP_AND_ENHANCE", &P::equipment},
        {"equipment_gacha", "TUTORIAL_EQUIP_GACHA", &P::equipment_gacha},
        {"supply", "SUPPLY_NAME", &P::supply},
        {"produce", "INCUBATE_MAKE", &P::produce},
        {"star_reward", "TUTORIAL_STAR_REWARD", nullptr},
        {"shelter", "TUTORIAL_SHELTER", &P::shelter},
        {"simulator_room", "EXPLORE_SIMULATORROOM_NAME", &P::simulator_room},
        {"character_story", "TUTORIAL_CHARACTER_STORY", &P::character_story},
        {"my_room", "QUICK_MOVE_MY_ROOM", &P::my_room},
        {"explore", "TUTORIAL_EXPLORE", &P::explore},
        {"limit_break", "COMMON_LIMITBREAK", &P::limit_break},
        {"incubate", "TUTORIAL_INCUBATE", &P::incubate},
        {"lost_library", "EXPLORE_LOSTLIBRARY_NAME", &P::lost_library},
        {"skill_level_up", "CARDINVEN_SKILLLEVELUP", &P::skill_level_up},
        {"guild", "QUICK_MOVE_GUILD", &P::guild},
        {"guild_explore", "TUTORIAL_GUILD_EXPLOR", &P::guild_explore},
        {"pvp", "TUTORIAL_PVP", &P::pvp},
        {"dungeon", "TUTORIAL_DUNGEON", &P::dungeon},
        {"soul_link", "COMMON_LINK", &P::soul_link},
        {"tower", "TUTORIAL_TOWER", &P::tower},
        {"raid", "TUTORIAL_RAID", &P::raid},
        {"dungeon_new", "TUTORIAL_DUNGEON_NEW", &P::dungeon_new},
    }};
    return table;
}

// Compares whole names. The result points into the static table, so it stays valid for the run; an
// unknown name gives nullptr.
const ContentEntry* FindContent(std::string_view content) {
    for (const ContentEntry& entry : ContentTable()) {
        if (entry.content == content)
            return &entry;
    }
    return nullptr;
}

}  // namespace

// Level 3 reads levels[2]; a current level of 0 or below is raised to 1 and reads levels[0]. A
// "#ct" marker is left as it stands.
std::string Common::GetSkillExplanation(const r_skill& skill) {
    return ExplanationAt(skill, std::max(skill.current_level, 1) - 1, false);
}

// Takes the level as given, without raising it: level 0 becomes index -1 and yields the unfilled
// explanation.
std::string Common::GetSkillExplanation(const r_skill& skill, int level) {
    return ExplanationAt(skill, level - 1, true);
}

std::string Common::GetContentOpenNameFromFieldName(const r_content_open& row) {
    const ContentEntry* entry = FindContent(row.content);
    return entry ? TextTranslator::GetText(entry->textKey) : std::string();
}

// An unknown content, one without a flag, or a player whose open flags are not there yet counts as
// closed.
bool Common::CheckContentOpen(const r_content_open& row) {
    const ContentEntry* entry = FindContent(row.content);
    if (!entry || !entry->flag)
        return false;
    UserDataManager* player = UserDataManager::Ins();
    if (!player || !player->ContentOpen())
        return false;
    // The table's member pointer picks the field of the player's flags; only the exact value 1
    // means open.
    return (*player->ContentOpen()).*(entry->flag) == 1;
}
