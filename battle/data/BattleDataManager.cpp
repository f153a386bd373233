/*
 * Keeps what a battle needs to know before it starts: the area, its fields in order, the chosen
 * deck, the arena state, and the content and clock snapshots. The object outlives scene changes,
 * so what one screen sets stays for the battle and for later ones until it is overwritten or
 * reset. On waking it also registers how result calls kept from an earlier run are finished.
 */
#include "battle/data/BattleDataManager.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "boot/GameTimeManager.h"
#include "boot/KeptCalls.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "units/UnitDataManager.h"

BattleDataManager* BattleDataManager::Ins() {
    return engine::Singleton<BattleDataManager>::Ins("_BattleDataManager");
}

void BattleDataManager::Awake() {
    if (engine::Engine* e = engine::Engine::Current())
        e->DontDestroyOnLoad(gameObject());
    // A result an earlier run kept (its reply never came) goes again once at the next start: the
    // battle's screens are gone by then, so the account is read again to show what it earned.
    if (KeptCalls* kept = KeptCalls::Ins()) {
        // One handler serves all four result paths, since each needs the same thing afterwards: a
        // fresh read of the account.
        for (const char* path :
             {kVictoryPath, kDefeatPath, "api/Battle/GvEResultEX", "api/Arena/ArenaBattleResultEX"}) {
            kept->Register(path, [](ServerCall& call) {
                call.owner = "BattleDataManager";
                call.result = ResultForm::None();
                // Looks the user data up when it runs, not at registration, and does nothing if
                // there is none by then. It captures nothing, so the callbacks can hold copies
                // after Awake has returned.
                auto refresh = [] {
                    if (UserDataManager* users = UserDataManager::Ins())
                        users->StartCoroutine(users->UpdateData(nullptr));
                };
                call.done = [refresh](const ServerCallResult& result) {
                    if (result.outcome == ServerCallResult::Outcome::Success)
                        refresh();
                };
                call.reread = refresh;
                return true;
            });
        }
    }
}

std::vector<r_field> BattleDataManager::FieldsOfArea(int area_id) {
    std::vector<r_field> out;
    if (InitGameManager* tables = InitGameManager::Ins()) {
        for (const r_field& f : tables->data_r_field_list)
            if (f.area_id == area_id)
                out.push_back(f);
    }
    // Fields are put in field_id order whatever the table's order; equal ids keep their table
    // order. An area without fields, or missing tables, gives an empty list.
    std::stable_sort(out.begin(), out.end(),
                     [](const r_field& a, const r_field& b) { return a.field_id < b.field_id; });
    return out;
}

void BattleDataManager::SetBattleInfo(const r_area& area, std::optional<p_deck> deck) {
    battleArea = area;
    battleFieldList = FieldsOfArea(area.area_id);
    battleMainDeck = std::move(deck);
}

void BattleDataManager::SetBattleInfo(const r_area& area, int deck_no, int deck_type) {
    // The story-book pages set the deck themselves.
    if (const SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
        scenes && scenes->s_currentScene == "StoryBookScene") {
        // Only the area and fields change here; battleMainDeck is left alone so the deck already
        // set survives.
        battleArea = area;
        battleFieldList = FieldsOfArea(area.area_id);
        return;
    }
    // The first deck matching both number and type is taken. If none matches, the empty optional
    // is passed on and clears the deck of an earlier battle.
    std::optional<p_deck> deck;
    if (UnitDataManager* units = UnitDataManager::Ins()) {
        for (const p_deck& d : units->player_MainDeckList)
            if (d.deck_no == deck_no && d.deck_type == deck_type) {
                deck = d;
                break;
            }
    }
    SetBattleInfo(area, std::move(deck));
}

// battleArea and battleFieldList are not touched, so CurrentAreaType still answers for the last
// area set.
void BattleDataManager::InitArenaBattleInfo() {
    arenaUserDeck.reset();
    arenaOpponetDeck.reset();
    arenaOppnetUnitList.clear();
    arenaOpponentEquipList.clear();
    Rank = Tier = ArenaUserBP = ArenaOpponetBP = 0;
    arenaOpponetNick.clear();
    IsArenaMode = false;
}

r_area::AreaType BattleDataManager::CurrentAreaType() const {
    // With no area set yet, the answer is TUTORIAL, so callers cannot tell that case from a real
    // tutorial area.
    return battleArea ? battleArea->area_type : r_area::AreaType::TUTORIAL;
}

void BattleDataManager::SetBattleBeforeContentOpen() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    if (users && users->ContentOpen()) {
        // A copy, so content opened by the battle can still be compared with the state before it.
        BattleBeforeContentOpen = *users->ContentOpen();
    } else {
        // Resets to a default record so that no earlier battle's snapshot is left behind.
        BattleBeforeContentOpen = p_content_open();
    }
}

// Without a clock the previous start time stays in place.
void BattleDataManager::RecodeBattleStartTime() {
    if (GameTimeManager* clock = GameTimeManager::Ins())
        BattleStartTime = clock->GetGameTimeKST();
}
