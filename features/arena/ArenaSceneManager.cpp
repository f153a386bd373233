#include "features/arena/ArenaSceneManager.h"

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "boot/GameTimeManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/ScreenKit.h"
#include "features/arena/ArenaBattlelogPages.h"
#include "features/arena/ArenaMainPanel.h"
#include "features/arena/ArenaRankingPages.h"
#include "features/arena/ArenaReadyToBattle.h"
#include "features/arena/ArenaRules.h"
#include "features/arena/ArenaTutorial.h"
#include "features/arena/ArenaWidgets.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/DeckNameChangePopup.h"
#include "units/cardinven/SetDefenceDeckPanel.h"

using engine::GameObject;
namespace kit = engine::kit;

namespace {

// The live controller; cleared when it goes (its data stays in LastData).
ArenaSceneManager*& Held() {
    static ArenaSceneManager* held = nullptr;
    return held;
}

std::shared_ptr<ArenaData>& LastData() {
    static std::shared_ptr<ArenaData> data;
    return data;
}

UserData* Account() {
    UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? &*users->userData : nullptr;
}

}  // namespace

namespace {

// The one row of `rows` that `matches`; null when there is none or more than one.
template <class Rows, class Match>
auto SingleMatch(Rows& rows, Match matches) -> decltype(&*rows.begin()) {
    decltype(&*rows.begin()) found = nullptr;
    for (auto& row : rows) {
        if (!matches(row))
            continue;
        if (found)
            return nullptr;
        found = &row;
    }
    return found;
}

}  // namespace

p_deck* ArenaData::DeckOfType(int deck_type) {
    return SingleMatch(GetArenaDeck, [deck_type](const p_deck& d) { return d.deck_type == deck_type; });
}

const p_deck* ArenaData::OpponentDeck(int player_uid) const {
    return SingleMatch(GetOpponetDeck, [player_uid](const p_deck& d) { return d.player_uid == player_uid; });
}

const p_arena_info* ArenaData::OpponentInfo(int player_uid) const {
    return SingleMatch(GetOpponetArenaInfo,
                       [player_uid](const p_arena_info& i) { return i.player_uid == player_uid; });
}

ArenaSceneManager* ArenaSceneManager::Ins() {
    return Held();
}

ArenaSceneManager::~ArenaSceneManager() {
    if (Held() == this)
        Held() = nullptr;
}

std::shared_ptr<ArenaData> ArenaSceneManager::Last() {
    return LastData();
}

void ArenaSceneManager::Awake() {
    Held() = this;
    LastData() = data_;
    uiRoot = gameObject();
    arenaTitle = kit::LabelAt(uiRoot, "Background/TopTitle/BG/Label");
    arenaMainPanelCtr = kit::EnsureWidget<ArenaMainPanel>(uiRoot, "ArenaMainPanel");
    arenaReadyToBattleCtr = kit::EnsureWidget<ArenaReadyToBattle>(uiRoot, "ArenaReadyToBattle");
    userDeckSelectPanelCtr = kit::EnsureWidget<UserDeckSelectPanel>(uiRoot, "UserDeckSelectPanel");
    setDefenceDeckPanel = kit::EnsureWidget<SetDefenceDeckPanel>(uiRoot, "SetDefenceDeckPanel");
    deckNameChangePopup = kit::EnsureWidget<DeckNameChangePopup>(uiRoot, "DeckNameChangePopup");
    battlelogListCtr = kit::EnsureWidget<BattlelogList>(uiRoot, "ArenaBattlelog/BattlelogList");
    battlelogDetailCtr = kit::EnsureWidget<BattlelogDetail>(uiRoot, "ArenaBattlelog/BattlelogDetail");
    damageReportCtr = kit::EnsureWidget<DamageReport>(uiRoot, "ArenaBattlelog/DamageReport");
    rankingPanelCtr = kit::EnsureWidget<RankingPanel>(uiRoot, "RankingPanel");
    arenaHallOfFame = kit::EnsureWidget<ArenaHallOfFame>(uiRoot, "HallOfFame");
    engine::Ref<ArenaSceneManager> self(this);
    const std::function<void()> back =
        kit::WhileAlive(this, [](ArenaSceneManager* me) { me->OpenArenaMainScene(); });
    if (rankingPanelCtr)
        rankingPanelCtr->InitRankingPanel(
            [self](std::function<void()> done) {
                if (auto* me = self.get())
                    me->GetArenaRanking(std::move(done));
            },
            back);
    if (arenaHallOfFame) {
        arenaHallOfFame->Parts();
        arenaHallOfFame->SetActions(
            [self](std::function<void()> done) {
                if (auto* me = self.get())
                    me->GetHallOfFame(std::move(done));
            },
            back);
    }
    loadBattleScene = [] {
        if (SceneManager* sm = SceneManager::Ins())
            sm->LoadScene("BattleScene");
    };
}

void ArenaSceneManager::Start() {
    if (runStartFlow)
        StartCoroutine(StartFlow());
}

engine::Routine ArenaSceneManager::StartFlow() {
    AddEventListeners();
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadArenaScenePrefab();
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(921005));
    if (InvenDataManager* inven = InvenDataManager::Ins())
        co_await inven->Get_p_main_inventory_item();
    // Built before the wait: no temporary holding a handle lives inside the awaited expression.
    engine::Routine load = ArenaInfoGet(LoadedAction());
    co_await std::move(load);
}

std::function<void()> ArenaSceneManager::LoadedAction() {
    return kit::WhileAlive(this, [](ArenaSceneManager* me) { me->OnArenaInfoLoaded(); });
}

// A start that could not load the arena still ends its loading screen, and says why: touching the
// message leads back to the lobby instead of leaving the player before a page that never comes.
void ArenaSceneManager::InfoLoadFailed(const ServerCallResult& result) {
    if (result.retrying)
        return;
    SceneManager* sm = SceneManager::Ins();
    if (sm)
        sm->CompleteToLoadScene();
    // The refused request time has its own popup, which restarts the client.
    if (result.ToStart())
        return;
    engine::Debug::LogWarning("ArenaSceneManager-----------------------------------510");
    PopUpManager* popups = PopUpManager::Instance();
    GameObject* shown =
        popups ? popups->displayerPopup_ReadyToTouch(
                     TextTranslator::GetText("ARENA_INFO_LOAD_FAILED"),
                     kit::WhileAlive(this, [](ArenaSceneManager* me, GameObject*) { me->ReturnMainScene(); }))
               : nullptr;
    if (!shown)
        ReturnMainScene();
}

void ArenaSceneManager::AddEventListeners() {
    ArenaEventManager* bus = ArenaEventManager::Ins();
    if (!bus)
        return;
    for (ArenaEventType type : {ArenaEventType::OPEN_READY_TO_BATTLE, ArenaEventType::BATTLE_START,
                                ArenaEventType::DECK_SELECT_OPEN, ArenaEventType::DECK_SELECT_CLOSE,
                                ArenaEventType::SET_DEFENCE_DECK_OPEN, ArenaEventType::DECK_NAME_CHANGE_OPEN,
                                ArenaEventType::DECK_NAME_CHANGE_CLOSE, ArenaEventType::BATTLE_LOG_LIST,
                                ArenaEventType::BATTLE_LOG_DETAIL, ArenaEventType::DAMAGE_REPORT,
                                ArenaEventType::OPEN_RANKING_PANEL, ArenaEventType::OPEN_HALL_OF_FAME,
                                ArenaEventType::REFRESH_TOP_UNIT_SPR})
        bus->AddListener(
            type,
            kit::WhileAlive(this, [](ArenaSceneManager* me, ArenaEventType t, engine::Component* sender,
                                     const std::vector<std::any>& args) { me->OnEvent(t, sender, args); }));
}

void ArenaSceneManager::OnArenaInfoLoaded() {
    infoLoaded_ = true;
    ArenaPreparationTimeCheck(kit::WhileAlive(this, [](ArenaSceneManager* me, bool open) {
        if (open) {
            me->ChangeArenaState(ArenaSceneState::MAIN);
            me->CheckArenaTutorial();
        }
        if (SceneManager* sm = SceneManager::Ins())
            sm->CompleteToLoadScene();
    }));
}

void ArenaSceneManager::ArenaPreparationTimeCheck(std::function<void(bool open)> completion) {
    const GameTimeManager* clock = GameTimeManager::Ins();
    const engine::DateTime now = clock ? clock->GetGameTimeKST() : engine::DateTime();
    switch (arena::SeasonOpenAt(data_->GetArenaState, now)) {
        case arena::SeasonOpen::NoSeason:
            if (completion)
                completion(false);
            StartCoroutine(ShowSeasonNotice("ARENA_SEASON_NON_ACTIVE"));
            return;
        case arena::SeasonOpen::Preparing:
            if (completion)
                completion(false);
            StartCoroutine(ShowSeasonNotice("ARENA_SEASON_END_MESSAGE"));
            return;
        case arena::SeasonOpen::Open:
            if (completion)
                completion(true);
            return;
    }
}

engine::Routine ArenaSceneManager::ShowSeasonNotice(std::string key) {
    PopUpManager* popups = PopUpManager::Instance();
    GameObject* shown = popups ? popups->displayerPopup_ReadyToTouch(TextTranslator::GetText(key)) : nullptr;
    engine::Ref<GameObject> popup(shown);
    while (popup.get() && !popup->destroyPending())
        co_yield nullptr;
    ReturnMainScene();
}

void ArenaSceneManager::ReturnMainScene() {
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene("MainScene");
}

void ArenaSceneManager::ShowQuickMenu(bool show) {
    SceneManager* sm = SceneManager::Ins();
    if (sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(show);
}

void ArenaSceneManager::SetTitle(const char* key) {
    if (arenaTitle)
        arenaTitle->SetText(TextTranslator::GetText(key));
}

void ArenaSceneManager::ShowPage(engine::Component* page, bool show) {
    if (page)
        page->gameObject()->SetActive(show);
}

void ArenaSceneManager::OpenArenaMainScene() {
    ChangeArenaState(ArenaSceneState::MAIN);
}

ArenaDeckPanel* ArenaSceneManager::GetDeckPanel() const {
    if (current_ == ArenaSceneState::READY_TO_BATTLE)
        return arenaReadyToBattleCtr;
    if (current_ == ArenaSceneState::SET_DEFENCE_DECK)
        return setDefenceDeckPanel;
    return nullptr;
}

void ArenaSceneManager::ExitCurrent() {
    if (current_ == ArenaSceneState::MAIN && arenaMainPanelCtr)
        arenaMainPanelCtr->DeActivate();
}

void ArenaSceneManager::ChangeArenaState(ArenaSceneState state, std::any argument) {
    const int value = static_cast<int>(state);
    if (current_ && *current_ == state)
        return;
    if (value < 0 || value > 9)
        return;
    ExitCurrent();
    current_ = state;
    Enter(state, argument);
}

void ArenaSceneManager::Enter(ArenaSceneState state, const std::any& argument) {
    engine::Ref<ArenaSceneManager> self(this);
    const std::function<void()> back =
        kit::WhileAlive(this, [](ArenaSceneManager* me) { me->OpenArenaMainScene(); });
    switch (state) {
        case ArenaSceneState::MAIN: {
            SetTitle("ARENA");
            if (arenaMainPanelCtr)
                arenaMainPanelCtr->InitArenaMainPanel(
                    [self](bool renew, std::function<void()> done, std::function<void(bool)> ended) {
                        if (auto* me = self.get())
                            me->ArenaGetOpponentList(renew, std::move(done), std::move(ended));
                    });
            BackOn("ReturnMainScene", [](ArenaSceneManager* me, GameObject*) { me->ReturnMainScene(); });
            ShowPage(arenaReadyToBattleCtr, false);
            ShowPage(setDefenceDeckPanel, false);
            for (engine::Component* page : std::initializer_list<engine::Component*>{
                     battlelogListCtr, battlelogDetailCtr, damageReportCtr, arenaHallOfFame})
                ShowPage(page, false);
            ShowQuickMenu(true);
            return;
        }
        case ArenaSceneState::READY_TO_BATTLE: {
            const auto* bundle = std::any_cast<OpponentBundle>(&argument);
            if (!bundle) {
                ShowPage(userDeckSelectPanelCtr, false);
                if (arenaReadyToBattleCtr)
                    arenaReadyToBattleCtr->ReturnToUserDeckSelectPanel();
                return;
            }
            SetTitle("ARENA");
            if (arenaReadyToBattleCtr)
                arenaReadyToBattleCtr->InitReadyToBattle(
                    data_->GetArenaInfo ? &*data_->GetArenaInfo : nullptr, data_->DeckOfType(2), *bundle,
                    back);
            ShowPage(arenaMainPanelCtr, false);
            ShowQuickMenu(false);
            return;
        }
        case ArenaSceneState::DECK_SELECT_PANEL: {
            const auto* request = std::any_cast<DeckSelectRequest>(&argument);
            if (!request || !request->page || !userDeckSelectPanelCtr)
                return;
            engine::Component* page = nullptr;
            if (request->page == static_cast<ArenaDeckPanel*>(arenaReadyToBattleCtr))
                page = arenaReadyToBattleCtr;
            if (request->page == static_cast<ArenaDeckPanel*>(setDefenceDeckPanel))
                page = setDefenceDeckPanel;
            if (!page)
                return;
            userDeckSelectPanelCtr->InitDeckSelectPanel(request->page, request->deck);
            ShowPage(page, false);
            return;
        }
        case ArenaSceneState::SET_DEFENCE_DECK: {
            const auto* deck = std::any_cast<p_deck*>(&argument);
            if (!deck || !*deck) {
                ShowPage(userDeckSelectPanelCtr, false);
                if (setDefenceDeckPanel) {
                    setDefenceDeckPanel->gameObject()->SetActive(true);
                    setDefenceDeckPanel->ReturnToUserDeckSelectPanel();
                }
                return;
            }
            SetTitle("ARENA");
            if (setDefenceDeckPanel) {
                setDefenceDeckPanel->gameObject()->SetActive(true);
                setDefenceDeckPanel->InitDefenceDeckPanel(
                    data_->GetArenaInfo ? &*data_->GetArenaInfo : nullptr, *deck, back);
            }
            ShowPage(arenaMainPanelCtr, false);
            ShowQuickMenu(false);
            return;
        }
        case ArenaSceneState::DECK_NAME_CHANGE_POPUP: {
            const auto* index = std::any_cast<int>(&argument);
            if (deckNameChangePopup && index)
                deckNameChangePopup->PopupDeckNameChange(*index);
            return;
        }
        case ArenaSceneState::BATTLELOG_LIST:
            SetTitle("ARENA_BATTLE_LOG");
            ShowPage(arenaMainPanelCtr, false);
            if (battlelogListCtr)
                battlelogListCtr->InitBattlelogList(
                    [self](std::function<void()> done) {
                        if (auto* me = self.get())
                            me->GetArenaBattlelog(std::move(done));
                    },
                    back);
            return;
        case ArenaSceneState::BATTLELOG_DETAIL: {
            ShowPage(battlelogListCtr, false);
            ShowPage(damageReportCtr, false);
            const auto* log = std::any_cast<p_arena_battlelog>(&argument);
            if (battlelogDetailCtr)
                battlelogDetailCtr->InitBattlelogDetail(log ? std::optional(*log) : std::nullopt);
            return;
        }
        case ArenaSceneState::BATTLELOG_DAMAGE_REPORT: {
            const auto* log = std::any_cast<p_arena_battlelog>(&argument);
            if (!damageReportCtr)
                return;
            std::optional<p_arena_battlelog> kept = log ? std::optional(*log) : std::nullopt;
            damageReportCtr->Init(kept, kit::WhileAlive(this, [kept](ArenaSceneManager* me) {
                                      me->ChangeArenaState(ArenaSceneState::BATTLELOG_DETAIL,
                                                           kept ? std::any(*kept) : std::any());
                                  }));
            damageReportCtr->OpenDamageReport();
            ShowPage(damageReportCtr, true);
            return;
        }
        case ArenaSceneState::RANKING_PANEL:
            SetTitle("ARENA");
            if (rankingPanelCtr)
                rankingPanelCtr->RankingPanelOpen();
            return;
        case ArenaSceneState::HALL_OF_FAME:
            SetTitle("ARENA_HALL_OF_FAME");
            ShowPage(arenaMainPanelCtr, false);
            if (arenaHallOfFame)
                arenaHallOfFame->HallOfFameOpen();
            return;
    }
}

void ArenaSceneManager::OnEvent(ArenaEventType type, engine::Component* sender,
                                const std::vector<std::any>& args) {
    // Runs `then` only when the season is open.
    auto checked = [this](std::function<void()> then) {
        ArenaPreparationTimeCheck([then = std::move(then)](bool open) {
            if (open)
                then();
        });
    };
    switch (type) {
        case ArenaEventType::DECK_SELECT_OPEN: {
            ArenaDeckPanel* page = dynamic_cast<ArenaDeckPanel*>(sender);
            p_deck* deck = nullptr;
            if (page && page == static_cast<ArenaDeckPanel*>(setDefenceDeckPanel))
                deck = data_->DeckOfType(1);
            else if (page && page == static_cast<ArenaDeckPanel*>(arenaReadyToBattleCtr))
                deck = data_->DeckOfType(2);
            if (deck)
                ChangeArenaState(ArenaSceneState::DECK_SELECT_PANEL, DeckSelectRequest{page, deck});
            return;
        }
        case ArenaEventType::DECK_SELECT_CLOSE: {
            ArenaDeckPanel* page = userDeckSelectPanelCtr ? userDeckSelectPanelCtr->ArenaDeck() : nullptr;
            if (page && page == static_cast<ArenaDeckPanel*>(arenaReadyToBattleCtr))
                ChangeArenaState(ArenaSceneState::READY_TO_BATTLE);
            else if (page && page == static_cast<ArenaDeckPanel*>(setDefenceDeckPanel))
                ChangeArenaState(ArenaSceneState::SET_DEFENCE_DECK);
            return;
        }
        case ArenaEventType::OPEN_READY_TO_BATTLE: {
            const auto* bundle = EventArg<OpponentBundle>(args, 0);
            const UserData* account = Account();
            if (!account || account->p_point < 1) {
                TicketBuyPopupOpen();
                return;
            }
            if (!bundle)
                return;
            OpponentBundle kept = *bundle;
            checked(kit::WhileAlive(this, [kept](ArenaSceneManager* me) {
                me->ChangeArenaState(ArenaSceneState::READY_TO_BATTLE, kept);
            }));
            return;
        }
        case ArenaEventType::BATTLE_START: {
            const auto* bundle = EventArg<OpponentBundle>(args, 0);
            if (!bundle)
                return;
            OpponentBundle kept = *bundle;
            bool open = false;
            ArenaPreparationTimeCheck([&open](bool o) { open = o; });
            if (open)
                ArenaBattleStart(kept);
            else if (arenaReadyToBattleCtr)
                arenaReadyToBattleCtr->BattleStartCancel();
            return;
        }
        case ArenaEventType::SET_DEFENCE_DECK_OPEN:
            if (p_deck* deck = data_->DeckOfType(1))
                ChangeArenaState(ArenaSceneState::SET_DEFENCE_DECK, deck);
            return;
        case ArenaEventType::DECK_NAME_CHANGE_OPEN:
            if (const int* index = EventArg<int>(args, 0)) {
                // The popup is a state of its own; entering it again after a first rename is allowed.
                if (current_ == ArenaSceneState::DECK_NAME_CHANGE_POPUP)
                    current_ = ArenaSceneState::DECK_SELECT_PANEL;
                ChangeArenaState(ArenaSceneState::DECK_NAME_CHANGE_POPUP, *index);
            }
            return;
        case ArenaEventType::DECK_NAME_CHANGE_CLOSE:
            if (userDeckSelectPanelCtr)
                userDeckSelectPanelCtr->DeckNameChangeAndReturn();
            // Back on the deck selection, so a second rename opens the popup again.
            if (current_ == ArenaSceneState::DECK_NAME_CHANGE_POPUP)
                current_ = ArenaSceneState::DECK_SELECT_PANEL;
            return;
        case ArenaEventType::BATTLE_LOG_LIST:
            ChangeArenaState(ArenaSceneState::BATTLELOG_LIST);
            return;
        case ArenaEventType::BATTLE_LOG_DETAIL: {
            const auto* log = EventArg<p_arena_battlelog>(args, 0);
            ChangeArenaState(ArenaSceneState::BATTLELOG_DETAIL, log ? std::any(*log) : std::any());
            return;
        }
        case ArenaEventType::DAMAGE_REPORT: {
            const auto* log = EventArg<p_arena_battlelog>(args, 0);
            ChangeArenaState(ArenaSceneState::BATTLELOG_DAMAGE_REPORT, log ? std::any(*log) : std::any());
            return;
        }
        case ArenaEventType::OPEN_RANKING_PANEL:
            checked(kit::WhileAlive(
                this, [](ArenaSceneManager* me) { me->ChangeArenaState(ArenaSceneState::RANKING_PANEL); }));
            return;
        case ArenaEventType::OPEN_HALL_OF_FAME:
            checked(kit::WhileAlive(
                this, [](ArenaSceneManager* me) { me->ChangeArenaState(ArenaSceneState::HALL_OF_FAME); }));
            return;
        case ArenaEventType::REFRESH_TOP_UNIT_SPR: {
            UnitDataManager* units = UnitDataManager::Ins();
            if (!units || !units->p_Main_Unit || !arenaMainPanelCtr)
                return;
            if (p_unit* top = units->FindUnit(units->p_Main_Unit->unit1_uid))
                arenaMainPanelCtr->SetTopUnitSpr(*top);
            return;
        }
    }
}

void ArenaSceneManager::TicketBuyPopupOpen() {
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupBuyArenaTicket(
            kit::WhileAlive(this, [](ArenaSceneManager* me, GameObject*) { me->BuyArenaTicket(); }));
}

void ArenaSceneManager::BuyArenaTicket() {
    const UserData* account = Account();
    if (!account)
        return;
    const int gems = account->lon + account->cash_lon;
    if (gems < kRefillLeastGems) {
        StartCoroutine(CoMoveShop(1));
        return;
    }
    SoundManager::PlayEffect(922001);
    const int tickets = account->p_point;
    ArenaRefileBattleTiketForUser([tickets, gems](int code) {
        PopUpManager* popups = PopUpManager::Instance();
        if (code == -1) {
            if (popups)
                popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("NOT_ENOUGH_GEM"));
        } else if (code == 0) {
            if (popups)
                popups->displayerPopup_ReadyToTouch(
                    TextTranslator::GetText("ARENA_TICKETS_ARE_ALREADY_FULL"));
        } else if (code == kNoAnswer) {
            // Told already; the player's data has been read again.
            if (ArenaSceneManager* me = ArenaSceneManager::Ins())
                me->ShowHeld();
        } else if (code == 1) {
            UserDataManager* users = UserDataManager::Ins();
            if (!users)
                return;
            users->StartCoroutine(users->UpdateData([tickets, gems] {
                if (ArenaSceneManager* me = ArenaSceneManager::Ins())
                    me->ShowHeld();
                if (PopUpManager* p = PopUpManager::Instance())
                    p->PopupBuyArenaTicketResult(tickets, gems);
            }));
        } else if (popups) {
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("ARENA_TICKET_REFILL_REFUSED"));
        }
    });
}

engine::Routine ArenaSceneManager::CoMoveShop(int kind) {
    for (PopUpManager* popups = PopUpManager::Instance(); popups && popups->popupObject.get();)
        co_yield nullptr;
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->Move_Go_Shop_Qustion(kind);
}

void ArenaSceneManager::ArenaBattleStart(const OpponentBundle& bundle) {
    engine::Ref<ArenaSceneManager> self(this);
    // The ready screen takes its start back on every road but an accepted ticket.
    const std::function<void()> giveBack = kit::WhileAlive(this, [](ArenaSceneManager* me) {
        if (me->arenaReadyToBattleCtr)
            me->arenaReadyToBattleCtr->BattleStartCancel();
    });
    const int enemy = bundle.info.player_uid;
    const UserData* account = Account();
    const int ticketsBefore = account ? account->p_point : 0;
    ArenaUseTicket(enemy,
                   kit::WhileAlive(this,
                                   [enemy, giveBack](ArenaSceneManager* me, int code) {
                                       if (code != 1) {
                                           PopUpManager* popups = PopUpManager::Instance();
                                           GameObject* shown =
                                               popups ? popups->displayerPopup_ReadyToTouch(
                                                            TextTranslator::GetText("ARENA_TICKET_EMPTY"),
                                                            [giveBack](GameObject*) { giveBack(); })
                                                      : nullptr;
                                           if (!shown)
                                               giveBack();
                                           return;
                                       }
                                       if (!me->EnterArenaBattle(enemy))
                                           me->BattleNotStarted(giveBack);
                                   }),
                   [self, enemy, giveBack, ticketsBefore](const ServerCallResult& r) {
                       if (r.ToStart()) {
                           giveBack();
                           return;
                       }
                       if (!r.Lost())
                           return;
                       // Told already. The server may have spent the ticket: a ticket fewer in what it keeps
                       // is this battle's, which then starts; otherwise the start is offered again.
                       auto* me = self.get();
                       if (!me)
                           return;
                       me->ReadAgain([self, enemy, giveBack, ticketsBefore] {
                           auto* again = self.get();
                           const UserData* now = Account();
                           const bool spent =
                               again && now && ticketsBefore > 0 && now->p_point == ticketsBefore - 1;
                           if (!spent) {
                               giveBack();
                               return;
                           }
                           if (!again->EnterArenaBattle(enemy))
                               again->BattleNotStarted(giveBack);
                       });
                   });
}

bool ArenaSceneManager::EnterArenaBattle(int enemy) {
    InitGameManager* master = InitGameManager::Ins();
    const r_area* area = nullptr;
    int found = 0;
    if (master)
        for (const r_area& a : master->data_r_area_list)
            if (a.area_id == kArenaAreaId) {
                area = &a;
                ++found;
            }
    ArenaData& d = data();
    const p_deck* attack = d.DeckOfType(2);
    const p_deck* opponent = d.OpponentDeck(enemy);
    const p_arena_info* other = d.OpponentInfo(enemy);
    if (found != 1 || !attack || !opponent || !other || !d.GetArenaInfo) {
        engine::Debug::LogError("ArenaSceneManager: the arena battle has no single area, deck or opponent");
        return false;
    }
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->SetArenaBattleInfo(*area, *attack, *opponent, d.GetOpponetUnitList, d.GetOpponetEquipList,
                                   other->nickname, d.GetArenaInfo->ranking, d.GetArenaInfo->tier,
                                   other->ranking, other->tier);
    if (loadBattleScene)
        loadBattleScene();
    return true;
}

void ArenaSceneManager::BattleNotStarted(std::function<void()> giveBack) {
    PopUpManager* popups = PopUpManager::Instance();
    GameObject* shown =
        popups ? popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("ARENA_BATTLE_NOT_STARTED"),
                                                     [giveBack](GameObject*) { giveBack(); })
               : nullptr;
    if (!shown)
        giveBack();
    ReadAgain();
}

void ArenaSceneManager::ReadAgain(std::function<void()> then) {
    engine::Ref<ArenaSceneManager> self(this);
    ServerCall call = ArenaInfoGetCall({});
    call.done = [self, then = std::move(then)](const ServerCallResult&) {
        if (auto* me = self.get())
            me->ShowHeld();
        if (then)
            then();
    };
    StartCoroutine(RunServerCall(std::move(call)));
}

void ArenaSceneManager::ShowHeld() {
    if (current_ == ArenaSceneState::READY_TO_BATTLE && arenaReadyToBattleCtr)
        arenaReadyToBattleCtr->ShowHeldDeck(data_->DeckOfType(2));
    if (current_ == ArenaSceneState::SET_DEFENCE_DECK && setDefenceDeckPanel)
        setDefenceDeckPanel->ReturnToUserDeckSelectPanel();
    if (arenaMainPanelCtr)
        arenaMainPanelCtr->ShowTickets();
    if (SceneManager* sm = SceneManager::Ins())
        if (auto* top = sm->topInfo_Moonkindle
                            ? sm->topInfo_Moonkindle->GetComponentInChildren<Topinfo_Moonkindle_Ctr>(true)
                            : nullptr)
            top->Update_Topinfo();
}

void ArenaSceneManager::CheckArenaTutorial() {
    if (!UserDataManager::TUTORIAL_ENABLE)
        return;
    const UserData* account = Account();
    if (!account || account->tutorial != kArenaTutorialId)
        return;
    InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    const r_tutorial* row = master->TutorialRow(account->tutorial);
    if (!row)
        return;
    ArenaTutorial* tutorial = ArenaTutorial::Create(uiRoot);
    if (!tutorial)
        return;
    tutorial->Popup(*row, account->tutorial2,
                    kit::WhileAlive(this, [](ArenaSceneManager* me) { me->OnArenaTutorialClosed(); }));
}

// The tutorial opens only in an open season: its end shows the season notice only when the season
// has closed meanwhile, rather than after every close.
void ArenaSceneManager::OnArenaTutorialClosed() {
    ArenaPreparationTimeCheck({});
}
