// The root of the arena scene: the arena's records and its server calls, the page switch driven by
// the pages' events, the season's closed hours, the tickets and the hand-over of a battle. Its data
// outlives the scene (the battle scene reads the season), until the next arena scene makes new data.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "boot/ServerCall.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "features/arena/ArenaEventManager.h"
#include "features/arena/ArenaRecords.h"
#include "units/DeckRecords.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

class ArenaDeckPanel;
class ArenaMainPanel;
class ArenaReadyToBattle;
class UserDeckSelectPanel;
class SetDefenceDeckPanel;
class DeckNameChangePopup;
class BattlelogList;
class BattlelogDetail;
class DamageReport;
class RankingPanel;
class ArenaHallOfFame;
namespace engine {
class UILabel;
}

enum class ArenaSceneState : int {
    MAIN = 0,
    READY_TO_BATTLE = 1,
    DECK_SELECT_PANEL = 2,
    SET_DEFENCE_DECK = 3,
    DECK_NAME_CHANGE_POPUP = 4,
    BATTLELOG_LIST = 5,
    BATTLELOG_DETAIL = 6,
    BATTLELOG_DAMAGE_REPORT = 7,
    RANKING_PANEL = 8,
    HALL_OF_FAME = 9,
};

// An offered opponent as its row shows it: standing, defence deck and units.
struct OpponentBundle {
    p_arena_info info;
    p_deck deck;
    std::vector<p_unit> units;
};

// The deck page that asks for the deck selection and the deck it edits.
struct DeckSelectRequest {
    ArenaDeckPanel* page = nullptr;
    p_deck* deck = nullptr;
};

// What the arena calls fill; it lives on after the scene for the battle that the scene started.
struct ArenaData {
    std::optional<b_arena_state> GetArenaState;
    std::vector<b_arena_state> GetBeforeArenaStateList;  // latest arena_end first
    std::optional<p_arena_info> GetArenaInfo;
    std::vector<p_deck> GetArenaDeck;  // deck_type 1 defence, 2 attack
    std::vector<p_arena_info> GetOpponetArenaInfo;
    std::vector<p_deck> GetOpponetDeck;
    std::vector<p_unit> GetOpponetUnitList;
    std::vector<p_equip> GetOpponetEquipList;
    std::vector<p_arena_battlelog> GetArenaBattlelogsList;  // newest battle_time first
    std::vector<p_arena_ranking> GetArenaRankingList;       // ascending idx
    std::optional<p_arena_ranking> MyRankingInfo;
    std::vector<p_arena_ranking> GetHallOfFameList;  // ascending idx

    // The one deck of the type; null when there is none or more than one.
    p_deck* DeckOfType(int deck_type);
    const p_deck* OpponentDeck(int player_uid) const;
    const p_arena_info* OpponentInfo(int player_uid) const;
};

class ArenaSceneManager : public ScreenCtr<ArenaSceneManager> {
  public:
    static constexpr int kArenaAreaId = 32200001;
    static constexpr int kRefillLeastGems = 10;
    // The refill's answer when no code came back (lost, unreadable, a server error).
    static constexpr int kNoAnswer = -9999;
    static constexpr int kArenaTutorialId = 891112;
    static constexpr int kArenaCoinItem = 710201;

    // The controller of the arena scene; null outside it.
    static ArenaSceneManager* Ins();
    ~ArenaSceneManager() override;
    // The data of the last arena scene, readable after it has gone; null before the first.
    static std::shared_ptr<ArenaData> Last();

    ArenaData& data() { return *data_; }
    const ArenaData& data() const { return *data_; }

    // --- server calls; each completion runs only after a complete reply was copied ---
    ServerCall ArenaInfoGetCall(std::function<void()> completion);
    engine::Routine ArenaInfoGet(std::function<void()> completion);
    // `ended` hears every road (false: the lists were not replaced).
    ServerCall ArenaGetOpponentListCall(bool just_update, std::function<void()> completion,
                                        std::function<void(bool replaced)> ended = {});
    void ArenaGetOpponentList(bool just_update, std::function<void()> completion,
                              std::function<void(bool replaced)> ended = {});
    // `ended` hears how the save ended whatever the road, so a waiting page never stays locked. A lost
    // or unreadable save is told and the arena read again (ReadAgain), `ended` hearing false after it.
    ServerCall SaveArenaDeckCall(std::function<void()> completion,
                                 std::function<void(bool saved)> ended = {});
    // A save asked while one is on its way sends nothing (neither action runs).
    void SaveArenaDeck(std::function<void()> completion, std::function<void(bool saved)> ended = {});
    bool SavingDeck() const { return savingDeck_; }
    ServerCall GetArenaBattlelogCall(std::function<void()> completion);
    void GetArenaBattlelog(std::function<void()> completion);
    ServerCall GetArenaRankingCall(std::function<void()> completion);
    void GetArenaRanking(std::function<void()> completion);
    ServerCall GetHallOfFameCall(std::function<void()> completion);
    void GetHallOfFame(std::function<void()> completion);
    // `result` gets the reply's first "rt"; `ended` hears every road. A lost or unreadable use is told
    // (the caller reads the arena again: the server may have spent the ticket).
    ServerCall ArenaUseTicketCall(int enemy_player_uid, std::function<void(int)> result,
                                  std::function<void(const ServerCallResult&)> ended = {});
    void ArenaUseTicket(int enemy_player_uid, std::function<void(int)> result,
                        std::function<void(const ServerCallResult&)> ended = {});
    // `result` gets the code, or kNoAnswer after a lost or unreadable reply, which is told and after
    // which the player's data has been read again (the server may have taken the gems).
    ServerCall ArenaRefileBattleTiketForUserCall(std::function<void(int)> result);
    void ArenaRefileBattleTiketForUser(std::function<void(int)> result);

    // Reads the arena again after a call that may have changed it: the decks, the tickets and the
    // season as the server keeps them, shown on the page in view; `then` runs however the read ended.
    void ReadAgain(std::function<void()> then = {});

    // --- pages ---
    std::optional<ArenaSceneState> GetSceneState() const { return current_; }
    void ChangeArenaState(ArenaSceneState state, std::any argument = {});
    ArenaDeckPanel* GetDeckPanel() const;
    void OpenArenaMainScene();
    void ReturnMainScene();
    void ShowQuickMenu(bool show);

    // The season check: `completion` hears whether the arena is open; a closed one shows its notice
    // and leads back to the lobby.
    void ArenaPreparationTimeCheck(std::function<void(bool open)> completion);
    void OnArenaInfoLoaded();
    // The follow-up of the arena tutorial's end.
    void OnArenaTutorialClosed();

    // --- tickets and the battle ---
    void TicketBuyPopupOpen();
    void BuyArenaTicket();
    void ArenaBattleStart(const OpponentBundle& bundle);
    // Runs the starting battle's hand-over (the battle data and the scene load); tests replace it.
    std::function<void()> loadBattleScene;

    void OnEvent(ArenaEventType type, engine::Component* sender, const std::vector<std::any>& args);

    // Pages, found under "UI Root" when the controller wakes.
    engine::GameObject* uiRoot = nullptr;
    engine::UILabel* arenaTitle = nullptr;
    ArenaMainPanel* arenaMainPanelCtr = nullptr;
    ArenaReadyToBattle* arenaReadyToBattleCtr = nullptr;
    UserDeckSelectPanel* userDeckSelectPanelCtr = nullptr;
    SetDefenceDeckPanel* setDefenceDeckPanel = nullptr;
    DeckNameChangePopup* deckNameChangePopup = nullptr;
    BattlelogList* battlelogListCtr = nullptr;
    BattlelogDetail* battlelogDetailCtr = nullptr;
    DamageReport* damageReportCtr = nullptr;
    RankingPanel* rankingPanelCtr = nullptr;
    ArenaHallOfFame* arenaHallOfFame = nullptr;

    // Off: the scene's start loads nothing (tests drive the calls themselves).
    bool runStartFlow = true;

    void Awake() override;
    void Start() override;

  private:
    engine::Routine CoSaveArenaDeck(std::function<void()> completion, std::function<void(bool)> ended);
    bool savingDeck_ = false;
    engine::Routine StartFlow();
    std::function<void()> LoadedAction();
    engine::Routine ShowSeasonNotice(std::string key);
    engine::Routine CoMoveShop(int kind);
    void AddEventListeners();
    void Enter(ArenaSceneState state, const std::any& argument);
    void ExitCurrent();
    void SetTitle(const char* key);
    void CheckArenaTutorial();
    void ShowPage(engine::Component* page, bool show);
    void InfoLoadFailed(const ServerCallResult& result);
    void ShowHeld();
    // The battle against `enemy` after an accepted ticket; false (logged) when its data is not whole.
    bool EnterArenaBattle(int enemy);
    // The server took the ticket, but the battle has no single area, deck or opponent to be played
    // with: the player is told, the tickets are read again and the touch gives the start back.
    void BattleNotStarted(std::function<void()> giveBack);

    std::shared_ptr<ArenaData> data_ = std::make_shared<ArenaData>();
    std::optional<ArenaSceneState> current_;
    bool infoLoaded_ = false;
};
