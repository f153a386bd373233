// The station panel's mode button posts MODE_CHANGE with the continent to show; the scene switches
// between the story map and the search map only from one of those two states.
#include "world/map/MainStorySceneManager.h"
#include "world/map/StationPanelCtr.h"

void MainStorySceneManager::OnModeChange(const r_continent& continent,
                                         const std::vector<p_area>& /*progress*/) {
    if (!stationPanelCtr)
        return;
    // The station panel reads the continent's rows again when it is built; they are the ones posted.
    switch (state) {
        case MainStorySceneState::SEARCH_MODE:
            isStationLastArea = false;
            OpenStation(continent);
            break;
        case MainStorySceneState::STATION:
            StartCoroutine(CoWaitMoment());
            OpenStation(continent);
            stationPanelCtr->SetSearchMode();
            state = MainStorySceneState::SEARCH_MODE;
            break;
        default:
            break;
    }
}
