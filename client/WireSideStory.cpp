// The side story in the running game: the lobby's banner names the first side story on offer, the
// ready screen's start in "SideStoryScene" goes to the scene's own start check, and the inventory and
// exchange rows its shop shows live for the whole run.
#include "app/lobby/LobbyServices.h"
#include "battle/prep/PrepServices.h"
#include "client/GameWiring.h"
#include "units/InvenDataManager.h"
#include "world/story/ShelterDataManager.h"
#include "world/story/SideStoryCtr.h"
#include "world/story/SideStorySceneManager.h"

namespace client {

void StartSideStory() {
    InvenDataManager::Ins();
    ShelterDataManager::Ins();
    lobby::Services().firstSideStoryEvent = []() -> std::optional<int> {
        const std::vector<r_event> stories = world::GetSideStoryList();
        if (stories.empty())
            return std::nullopt;
        return stories.front().event_id;
    };
    PrepServices::Ins().sideStoryBattleStartCheck = [](const r_area& area, const p_deck& deck) {
        if (SideStorySceneManager* scene = SideStorySceneManager::Ins())
            scene->BattleStartCheck(area, deck);
    };
}

}  // namespace client
