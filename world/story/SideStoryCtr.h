// The episode panel of the side-story scene: a story tab and a search tab of three episodes each,
// the area list of a chosen story episode, and the way back to the last played area after a battle.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/MissionRecords.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "world/story/StoryReplayRules.h"

class EpisodeCtr;
class SideStoryAreaListCtr;

namespace world {
// The event rows that are side stories, in table order: those whose event_quest_id names a continent.
std::vector<r_event> GetSideStoryList();
}  // namespace world

class SideStoryCtr : public ScreenCtr<SideStoryCtr> {
  public:
    using Tab = world::SideStoryTab;
    static constexpr const char* kBackName = "SideStoryCtr.ClickBack";
    // The search stations' continent lies this far above the story stations' one.
    static constexpr int kSearchContinentOffset = 200;
    static constexpr float kEntryDistance = 250.0f;

    Tab tab = Tab::STORY;
    std::optional<r_event> sideStory;
    std::vector<r_station> storyStations;
    std::vector<r_station> searchStations;
    std::map<int, std::vector<r_area>> stationAreas;  // by station_id, both kinds

    engine::GameObject* storyTab = nullptr;
    engine::GameObject* searchTab = nullptr;
    std::vector<EpisodeCtr*> episodes;
    SideStoryAreaListCtr* areaList = nullptr;

    void init(const r_event& shown);
    void StoryOn(engine::GameObject* clicked);
    void SearchOn(engine::GameObject* clicked);
    void SelectEpisode(const r_station& station, const std::vector<r_area>& areas);
    void ClickBack(engine::GameObject* clicked);
    void RefreshEpisodes();

  private:
    void BindParts() override;
    void BuildStations();
    void SetTabLooks();
    void PlayEntry();
    std::vector<world::SideStoryEpisode> Episodes(const std::vector<r_station>& stations) const;
};
