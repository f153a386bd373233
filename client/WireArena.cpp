// The arena in the running game: its scene's classes by name, the deck pages' hooks into the unit
// picker, the versus screen's season and the arena battle's result screen on the battle scene.
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "client/GameWiring.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/ui/ScreenKit.h"
#include "features/arena/ArenaBattleResult.h"
#include "features/arena/ArenaClasses.h"
#include "features/arena/ArenaSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/DeckNameChangePopup.h"
#include "units/cardinven/SetDefenceDeckPanel.h"

namespace client {

namespace {

// Shared way out of the result flow: it serves the failed paths directly and is also handed to the
// result screen as its callback.
void BackToArena() {
    if (BattleDataManager* d = BattleDataManager::Ins())
        d->InitArenaBattleInfo();
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene("ArenaScene");
}

// The fight's record, then its result screen under the battle scene's "ArenaBattleResult"; a record
// that is not read leads back to the arena without the screen.
void OpenArenaBattleResult(int result) {
    BattleDataManager* data = BattleDataManager::Ins();
    BattleSceneManager* scene = BattleSceneManager::Existing();
    if (!data || !scene)
        return;
    // Both sides go into one list, the player's units first, with empty slots left out.
    std::vector<BattleUnitCtr*> units;
    for (BattleUnitCtr* u : scene->battleUnitCtrList_Player)
        if (u)
            units.push_back(u);
    for (BattleUnitCtr* u : scene->battleUnitCtrList_Enemy)
        if (u)
            units.push_back(u);
    // Copied before the call and captured by value, so the screen gets the rank and tier of this
    // moment, whatever happens to the manager's fields until the reply.
    const int rank = data->Rank;
    const int tier = data->Tier;
    data->ArenaBattleResult(
        data->ArenaUserBP, data->ArenaOpponetBP, units, result == 1,
        [rank, tier](const nlohmann::json& row, int coins) {
            // Looked up again instead of captured: the battle scene may be gone when the reply
            // arrives, and an old pointer would dangle.
            BattleSceneManager* battle = BattleSceneManager::Existing();
            engine::GameObject* holder = battle && battle->anchorCenter
                                             ? engine::kit::Child(battle->anchorCenter, "ArenaBattleResult")
                                             : nullptr;
            ArenaBattleResult* screen = ArenaBattleResult::On(holder);
            std::optional<p_arena_battlelog> log;
            // An exception while the row is read leaves log empty, and the check below turns that
            // into a return to the arena.
            try {
                log.emplace(rows::Row(row, "p_arena_battlelog"));
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string("ArenaBattleResult: ") + e.what());
            }
            if (!screen || !log) {
                BackToArena();
                return;
            }
            screen->InitArenaBattleResult(*log, rank, tier, coins, BackToArena);
        },
        [](const ServerCallResult& r) {
            // Results that lead to the start get no arena handling, as loading the arena here
            // would compete with that.
            if (r.ToStart())
                return;
            // A refused record is read first; the arena then shows the standing the server keeps.
            PopUpManager* popups =
                r.outcome == ServerCallResult::Outcome::Failure ? PopUpManager::Instance() : nullptr;
            // Only a Failure shows the message; a TransportError, for example, goes straight back.
            // When the popup opens, its callback does the leaving, and when it cannot open, the
            // call below does, so exactly one of the two paths is taken.
            if (!popups ||
                !popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("ARENA_RESULT_REFUSED"),
                                                     [](engine::GameObject*) { BackToArena(); }))
                BackToArena();
        });
}

}  // namespace

// The hooks look up their managers when they run, not now, so they can be installed before an
// arena scene exists and keep working when it is replaced.
void StartArena() {
    RegisterArenaClasses();
    CardInvenServices& picker = CardInvenServices::Ins();
    picker.arenaDeckPanel = []() -> ArenaDeckPanel* {
        ArenaSceneManager* scene = ArenaSceneManager::Ins();
        return scene ? scene->GetDeckPanel() : nullptr;
    };
    // Passes done on to the scene's save; without an arena scene nothing is saved and done is not
    // run.
    picker.arenaSaveDeck = [](std::function<void()> done) {
        if (ArenaSceneManager* scene = ArenaSceneManager::Ins())
            scene->SaveArenaDeck(std::move(done));
    };
    picker.arenaDeckSelectOpen = [](engine::GameObject* panel) {
        ArenaEventManager* bus = ArenaEventManager::Ins();
        SetDefenceDeckPanel* page = panel ? panel->GetComponent<SetDefenceDeckPanel>() : nullptr;
        if (bus && page)
            bus->PostNotification(ArenaEventType::DECK_SELECT_OPEN, page);
    };
    // Unlike the deck selection above, this is posted even when no page is found, so listeners
    // must accept a null page.
    picker.arenaDeckNameClosed = [](engine::GameObject* popup) {
        ArenaEventManager* bus = ArenaEventManager::Ins();
        DeckNameChangePopup* page = popup ? popup->GetComponent<DeckNameChangePopup>() : nullptr;
        if (bus)
            bus->PostNotification(ArenaEventType::DECK_NAME_CHANGE_CLOSE, page);
    };
    BattleSceneServices& battle = BattleSceneServices::Ins();
    // Reads the data through Last, not through a live scene manager, since it is asked for during
    // battle. The local shared_ptr keeps the data alive while it is read; no data or no state
    // gives 0.
    battle.arenaSeasonId = [] {
        const std::shared_ptr<ArenaData> data = ArenaSceneManager::Last();
        return data && data->GetArenaState ? data->GetArenaState->season_id : 0;
    };
    battle.openArenaBattleResult = OpenArenaBattleResult;
}

}  // namespace client
