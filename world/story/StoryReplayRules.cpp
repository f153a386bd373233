/*
 * Works out episode numbers, their texts and their locks from master rows and the player's area
 * rows. The functions keep no state: callers pass the progress list in, and the lock checks look
 * an area up in it through ProgressOf. The main story, sub-stories and side story each have their
 * own rule for what a missing or starless row means.
 */
#include "world/story/StoryReplayRules.h"

#include <algorithm>

#include "data/TextTranslator.h"

namespace world {

namespace {
// The first chapter's first episode opens with any progress row of its area.
constexpr int kFirstEpisode = 301101;
// A chapter opening without an area of its own.
constexpr int kChapterOpeningArea = 1;
constexpr int kEpisodesPerTab = 3;
}  // namespace

bool AnyStar(const p_area& row) {
    return row.mission1 == 1 || row.mission2 == 1 || row.mission3 == 1;
}

// Returns the first match, or null when the area has no row. The pointer leads into the caller's
// vector, so it must not be kept once that vector changes.
const p_area* ProgressOf(int area_id, const std::vector<p_area>& progress) {
    auto it = std::find_if(progress.begin(), progress.end(),
                           [area_id](const p_area& p) { return p.area_id == area_id; });
    return it == progress.end() ? nullptr : &*it;
}

int MainStoryEpisodeNumber(const r_main_story& row) {
    // For example, 301112 gives 12 and 301100 gives 0, the prologue.
    return row.story_id % 100;
}

std::string MainStoryEpisodeText(int episode) {
    if (episode == 0)
        return TextTranslator::GetText("PROLOGUE");
    return TextTranslator::GetText("COMMON_THE") + std::to_string(episode) +
           TextTranslator::GetText("COMMON_EPISODE");
}

bool MainStoryEpisodeLocked(const r_main_story& row, const std::vector<p_area>& progress) {
    // Once a row exists it alone decides: with no star, 301102 is locked but 301101 is open. The
    // rule for openings and prologues below applies only when there is no row.
    if (const p_area* played = ProgressOf(row.area_id, progress))
        return !AnyStar(*played) && row.story_id != kFirstEpisode;
    return row.area_id != kChapterOpeningArea && MainStoryEpisodeNumber(row) != 0;
}

int SubStoryEpisodeNumber(const r_sub_story& row) {
    const int n = row.story_id % 10;
    // An id ending in 0 gives 10 if the row has an area and stays 0 if it has none.
    return n == 0 && row.area_id != 0 ? 10 : n;
}

std::string SubStoryEpisodeText(int episode) {
    return "[d5d5d5]" + TextTranslator::GetText("COMMON_THE") + " [2effc6]" + std::to_string(episode) +
           "[d5d5d5]" + TextTranslator::GetText("COMMON_EPISODE");
}

std::string SubStoryChapterText(int continent_id) {
    // Continent 310103 gives 3 and so "CHAPTER 03". The fixed "0" in the text relies on the number
    // having a single digit, which the range check ensures.
    const int chapter = continent_id - 310100;
    if (chapter < 1 || chapter > 8)
        return {};
    return "CHAPTER 0" + std::to_string(chapter);
}

bool SubStoryEpisodeLocked(const r_sub_story& row, const std::vector<p_area>& progress) {
    const p_area* played = ProgressOf(row.area_id, progress);
    return !played || !AnyStar(*played);
}

std::vector<SideStoryEpisode> SideStoryEpisodes(SideStoryTab tab,
                                                const std::vector<SideStoryEpisode>& stories,
                                                const std::vector<SideStoryEpisode>& searches) {
    // Gives nothing for a station that is missing or has no areas; the cell that asked then has no
    // required area and counts as unlocked.
    auto lastArea = [](const std::vector<SideStoryEpisode>& list, size_t i) -> std::optional<r_area> {
        if (i >= list.size() || list[i].areas.empty())
            return std::nullopt;
        return list[i].areas.back();
    };
    std::vector<SideStoryEpisode> cells;
    const std::vector<SideStoryEpisode>& source = tab == SideStoryTab::STORY ? stories : searches;
    for (size_t i = 0; i < source.size() && i < static_cast<size_t>(kEpisodesPerTab); ++i) {
        SideStoryEpisode cell = source[i];
        if (tab == SideStoryTab::STORY) {
            cell.required = i == 0 ? std::nullopt : lastArea(stories, i - 1);
        } else {
            // Index 2, the third story station, whichever search cell is being built.
            cell.required = lastArea(stories, kEpisodesPerTab - 1);
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

bool SideStoryEpisodeLocked(const SideStoryEpisode& episode, const std::vector<p_area>& progress) {
    // The required area only switches the check on; the progress looked up below is that of the
    // cell's own lowest area id. A row there is enough, even without a star.
    if (!episode.required || episode.areas.empty())
        return false;
    const auto first =
        std::min_element(episode.areas.begin(), episode.areas.end(),
                         [](const r_area& a, const r_area& b) { return a.area_id < b.area_id; });
    return ProgressOf(first->area_id, progress) == nullptr;
}

}  // namespace world
