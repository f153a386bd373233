// The main-story scene's ready screen fights with the deck the story last used: the scene chooses it
// once as it starts, so an area's ready screen hands a battle the player's units, not an empty deck.
#include <gtest/gtest.h>

#include "battle/data/BattleDataManager.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "engine/platform/PlayerPrefs.h"
#include "units/UnitDataManager.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/StationCtr.h"
#include "world/map/StationPanelCtr.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world_test::AreaRow;
using world_test::Json;

class MainStoryReadyDeckTest : public world_test::WorldFixture {
  protected:
    static p_deck Deck(int number, int uid) {
        p_deck deck;
        deck.player_uid = 7;
        deck.deck_no = number;
        deck.deck_type = 1;
        deck.slot[0] = uid;
        return deck;
    }
};

TEST_F(MainStoryReadyDeckTest, TheReadyScreenHoldsTheStorysLastDeckFromTheStart) {
    struct Case {
        const char* name;
        int storedDeck;  // 0: none stored
        int deckNo;
        int firstUid;
    } const cases[] = {
        {"nothing stored: the first deck", 0, 1, 5001},
        {"the story's last deck", 2, 2, 5002},
        {"a deck the player does not have yet: an empty one of that number", 4, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteKey("LastDeck_Story");
        if (c.storedDeck)
            engine::PlayerPrefs::SetInt("LastDeck_Story", c.storedDeck);
        // No area waits on the ready screen from the case before.
        BattleDataManager::Ins()->readyArea.reset();
        UnitDataManager* units = UnitDataManager::Ins();
        units->player_MainDeckList = {Deck(1, 5001), Deck(2, 5002), Deck(3, 5001)};
        HandProgress(Json::array({AreaRow(310101, 321101, 32110101, 1, 1, 0)}));

        std::string error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("MainStoryScene", &error)) << error;
        Step();
        MainStorySceneManager* scene = MainStorySceneManager::Ins();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(StepUntil([&] { return scene->isStarted; }));
        ASSERT_NE(scene->readyToBattle, nullptr);
        ReadyToBattleCtr* ready = scene->readyToBattle->GetComponent<ReadyToBattleCtr>();
        ASSERT_NE(ready, nullptr) << "chosen as the scene starts, before the screen first opens";
        EXPECT_EQ(ready->selectedDeck.deck_no, c.deckNo);
        EXPECT_EQ(ready->selectedDeck.slot[0], c.firstUid);

        // Opening an area's ready screen keeps that deck.
        TouchAt(scene->continentPanelCtr->continentTags.at(0)->tag);
        Step();
        TouchAt(scene->stationPanelCtr->Marker(1)->gameObject());
        Step();
        ASSERT_EQ(scene->state, MainStorySceneState::AREA_LIST);
        TouchAt(PartAt(scene->areaListPanelCtr->gameObject(), "AreaList/ScrollView/Grid/32110101"));
        Step();
        ASSERT_EQ(scene->state, MainStorySceneState::READY_TO_BATTLE);
        EXPECT_EQ(ready->selectedDeck.deck_no, c.deckNo);
        EXPECT_EQ(ready->selectedDeck.slot[0], c.firstUid);
    }
}

}  // namespace
