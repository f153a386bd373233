/*
 * Fills the arena's first page from the scene's ArenaData and runs the opponent list with its
 * renew button. Opening the page binds the buttons, writes the labels and asks for opponents
 * through refresh_; the reply is read from the scene's data, and each row is cloned from a hidden
 * template. A request locks the renew button, and a coroutine unlocks it once the stored end time
 * has passed. The deck, log, ranking and hall of fame buttons post events on the arena bus instead
 * of opening pages themselves. A second coroutine sends a player whose defence deck is empty to
 * the deck page.
 */
#include "features/arena/ArenaMainPanel.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/GameTimeManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "features/arena/ArenaRules.h"
#include "features/arena/ArenaWidgets.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/widgets/UnitCardCtr.h"
#include "world/map/WorldEventServices.h"

using engine::GameObject;
namespace kit = engine::kit;

namespace {

constexpr const char* kRenewButton = "OpponentList/RenewButton";
constexpr const char* kGrid = "OpponentList/ScrollView/Grid";
// The template lies outside the grid, so clearing the grid's children before a new list leaves it
// intact.
constexpr const char* kRowTemplate = "OpponentList/PF_OpponentListItem";

// Both the start and the end of the renew cooldown are read from this clock, which keeps the two
// comparable. Without a time manager it gives a default DateTime.
engine::DateTime GameClock() {
    const GameTimeManager* clock = GameTimeManager::Ins();
    return clock ? clock->GetGameTimeKST() : engine::DateTime();
}

}  // namespace

// The renew button is not bound here: UnlockRenew binds it when a cooldown ends and LockRenew
// takes the binding away.
void ArenaMainPanel::FindWidgets() {
    GameObject* root = gameObject();
    kit::BindClick(gameObject(), "Panel/RightButtons/DefenceDeckButton", this,
                   &ArenaMainPanel::OnClickDefenceDeck);
    kit::BindClick(gameObject(), "Panel/RightButtons/RecodeButton", this, &ArenaMainPanel::OnClickBattleLog);
    kit::BindClick(gameObject(), "Panel/RightButtons/TierRankButton", this, &ArenaMainPanel::OnClickRanking);
    kit::BindClick(gameObject(), "Panel/RightButtons/HallofFameButton", this,
                   &ArenaMainPanel::OnClickHallOfFame);
    kit::BindClick(gameObject(), "Panel/EventIcon", this, &ArenaMainPanel::OnClickEventIcon);
    if (GameObject* timer = kit::Child(root, std::string(kRenewButton) + "/Timer"))
        if (auto* sprite = timer->GetComponent<engine::UISprite>())
            sprite->SetFillAmount(0.0f);
    kit::Show(root, kRowTemplate, false);
}

// Each block writes its labels only if its source is present, so a missing season, arena info or
// inventory leaves those labels as they were while the rest of the page still fills in.
void ArenaMainPanel::InitArenaMainPanel(Refresh refresh) {
    FindWidgets();
    RefreshEventIcon();
    // The page has to be active before the list is asked for, because StartRenewCooldown starts no
    // countdown on an inactive page.
    gameObject()->SetActive(true);
    refresh_ = std::move(refresh);
    GameObject* root = gameObject();
    ArenaSceneManager* scene = ArenaSceneManager::Ins();
    const ArenaData* data = scene ? &scene->data() : nullptr;
    if (data && data->GetArenaState) {
        const b_arena_state& season = *data->GetArenaState;
        kit::SetLabel(
            root, "Panel/Title/SeasonNumber",
            engine::FormatNumber(season.season_id, "N0") + TextTranslator::GetText("COMMON_SEASON"));
        kit::SetLabel(root, "Panel/Title/SeasonTime",
                      TextTranslator::GetText("COMMON_END") + " " + std::to_string(season.arena_end.Year()) +
                          "/" + std::to_string(season.arena_end.Month()) + "/" +
                          std::to_string(season.arena_end.Day()));
    }
    ShowTickets();
    if (data && data->GetArenaInfo) {
        const p_arena_info& me = *data->GetArenaInfo;
        kit::SetLabel(root, "Panel/MainCharacter/UpPanel/MmrPoint/Label",
                      TextTranslator::GetText("COMMON_WIN_POINT") + " " + engine::FormatNumber(me.mmr, "N0"));
        kit::SetLabel(root, "Panel/WinRatio/Attack/Label",
                      arena::WinRatioText(me.attack_win, me.attack_lose));
        kit::SetLabel(root, "Panel/WinRatio/Defence/Label",
                      arena::WinRatioText(me.defence_win, me.defence_lose));
        if (const InitGameManager* master = InitGameManager::Ins())
            if (const r_arena_rank* rank = arena::RankOfTier(master->RefArenaRank, me.tier))
                kit::SetLabel(root, "Panel/UserRanking/Emblem/TierLabel", std::string(rank->arena_rank_name));
        kit::SetLabel(root, "Panel/UserRanking/Rank",
                      engine::FormatNumber(me.ranking, "N0") + TextTranslator::GetText("COMMON_ABOVE"));
        kit::SetSprite(root, "Panel/UserRanking/Emblem/TierSpr", std::to_string(me.tier));
    }
    if (const InvenDataManager* inven = InvenDataManager::Ins())
        kit::SetLabel(
            root, "Panel/ArenaCoin/Label",
            engine::FormatNumber(inven->inventroyItemCount(ArenaSceneManager::kArenaCoinItem), "N0"));
    if (UnitDataManager* units = UnitDataManager::Ins(); units && units->p_Main_Unit)
        if (p_unit* top = units->FindUnit(units->p_Main_Unit->unit1_uid))
            SetTopUnitSpr(*top);
    // Opening the page is not a renewal: false makes the cooldown go on from the stored time
    // instead of starting a fresh 30 seconds.
    RefreshOpponentList(false);
    StartCoroutine(DefenceDeckCheck());
}

void ArenaMainPanel::ShowTickets() {
    const UserDataManager* users = UserDataManager::Ins();
    // "D2" pads to two digits, so 5 tickets read 05.
    if (users && users->userData)
        kit::SetLabel(gameObject(), "OpponentList/ArenaTiket/TiketCnt",
                      engine::FormatNumber(users->userData->p_point, "D2"));
}

void ArenaMainPanel::SetTopUnitSpr(const p_unit& unit) {
    GameObject* go = kit::Child(gameObject(), "Panel/MainCharacter/UpPanel/CharacterSprite");
    auto* sprite = go ? go->GetComponent<engine::UISprite>() : nullptr;
    if (SceneManager* sm = SceneManager::Ins(); sm && sprite)
        sm->LoadNormalSprBundle(SceneManager::SprBundleKind::CARD_V, unit.unit_id, unit.link, sprite, true);
}

// Stops the renew countdown only; the page stays visible and the button stays as it is. Clearing
// the handle makes a second call do nothing.
void ArenaMainPanel::DeActivate() {
    if (cooldown_)
        StopCoroutine(cooldown_);
    cooldown_ = {};
}

void ArenaMainPanel::RefreshEventIcon() {
    // The arena's standing event, as the event manager knows it: the icon and its time left while it runs.
    world::ShowStandingEvent(world::StandingEvent::ARENA, kit::Child(gameObject(), "Panel/EventIcon"));
}

// The flag, the click handler and the dimming change together here and in UnlockRenew, so
// RenewUnlocked() tells whether the button can be pressed.
void ArenaMainPanel::LockRenew() {
    renewUnlocked_ = false;
    kit::OnClick(gameObject(), kRenewButton, nullptr);
    engine::kit::SetAlpha(kit::Child(gameObject(), kRenewButton), 0.5f);
}

void ArenaMainPanel::UnlockRenew() {
    GameObject* button = kit::Child(gameObject(), kRenewButton);
    engine::kit::SetAlpha(button, 1.0f);
    if (GameObject* timer = kit::Child(gameObject(), std::string(kRenewButton) + "/Timer"))
        if (auto* sprite = timer->GetComponent<engine::UISprite>())
            sprite->SetFillAmount(0.0f);
    kit::BindClick(gameObject(), kRenewButton, this, &ArenaMainPanel::OnClickRenew);
    renewUnlocked_ = true;
}

// Locking comes first, so a second press cannot send another request while one is under way. The
// old rows go at once and the list stays empty until the reply. The first callback builds the rows
// and starts the cooldown; the second hears how the call ended and unlocks the button if no list
// came.
void ArenaMainPanel::RefreshOpponentList(bool renew) {
    LockRenew();
    if (GameObject* grid = kit::Child(gameObject(), kGrid))
        grid->DestroyChildren();
    if (!refresh_)
        return;
    // The reply may come after the page is destroyed, so the callbacks hold a Ref and test it
    // instead of using this.
    engine::Ref<ArenaMainPanel> self(this);
    refresh_(
        renew,
        [self, renew] {
            auto* me = self.get();
            ArenaSceneManager* scene = ArenaSceneManager::Ins();
            if (!me || !scene)
                return;
            GameObject* grid = kit::Child(me->gameObject(), kGrid);
            GameObject* shape = kit::Child(me->gameObject(), kRowTemplate);
            if (!grid || !shape)
                return;
            for (const p_arena_info& info : scene->data().GetOpponetArenaInfo) {
                GameObject* row = engine::Instantiate(shape, grid->transform());
                OpponentListItem* item = row->AddComponent<OpponentListItem>();
                // The row gets just the uid and looks up the info, deck and units itself, so the
                // reply must be in the scene's data before this callback runs.
                item->OpponentListItemInit(info.player_uid);
            }
            if (auto* layout = grid->GetComponent<engine::UIGrid>())
                layout->Reposition();
            // The cooldown counts from the reply, not from the press: if a renewed list takes 2
            // seconds to come, the button is free about 32 seconds after the press.
            me->StartRenewCooldown(renew);
        },
        [self](bool replaced) {
            // A list that did not come leaves the button usable, so the player can ask again.
            if (auto* me = self.get(); me && !replaced)
                me->UnlockRenew();
        });
}

// A renewal sets the end to now plus 30 seconds and saves it, so the wait survives leaving the
// page. For example, a renewal at 12:00:00 stores 12:00:30; a list loaded on opening at 12:00:10
// waits the remaining 20 seconds, and one loaded at 12:01:00 does not wait at all.
void ArenaMainPanel::StartRenewCooldown(bool renew) {
    LockRenew();
    const engine::DateTime now = GameClock();
    if (renew) {
        renewTime_ = now.AddSeconds(kRenewSeconds);
        engine::PlayerPrefs::SetString("RenewTime", renewTime_.ToString());
    } else {
        const std::string stored = engine::PlayerPrefs::GetString("RenewTime");
        const std::optional<engine::DateTime> parsed =
            stored.empty() ? std::nullopt : engine::DateTime::Parse(stored);
        // With nothing stored, or a text that does not parse, the end is now and the button
        // unlocks without a wait.
        renewTime_ = parsed ? *parsed : now;
    }
    // The earlier countdown must stop before its handle is overwritten, otherwise two would run
    // and DeActivate could reach only the later one.
    DeActivate();
    // A list that comes after the player left for another page: the button stays locked, and the
    // page's next opening reads the list again and starts the count from the stored time.
    if (!gameObject()->activeInHierarchy())
        return;
    cooldown_ = StartCoroutine(RenewCooldown());
}

// Tests the absolute end time at each resume instead of counting steps, so the pace at which the
// coroutine is resumed does not change the length of the wait.
engine::Routine ArenaMainPanel::RenewCooldown() {
    while (renewTime_.Ticks() > GameClock().Ticks())
        co_yield nullptr;
    UnlockRenew();
}

// Deck type 1 is the one the player defends with. One filled slot is enough: 0, 0, 7, 0 ends the
// check, while four zeros bring up the notice and then the deck page. If no such deck is in the
// data, nothing happens.
engine::Routine ArenaMainPanel::DefenceDeckCheck() {
    ArenaSceneManager* scene = ArenaSceneManager::Ins();
    const p_deck* defence = scene ? scene->data().DeckOfType(1) : nullptr;
    if (!defence)
        co_return;
    for (const int uid : defence->slot)
        if (uid != 0)
            co_return;
    PopUpManager* popups = PopUpManager::Instance();
    engine::Ref<GameObject> popup(
        popups ? popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("ARENA_NOTICE_01")) : nullptr);
    // Waits until the notice is closed. If no popup could be shown, the Ref is empty and the deck
    // page opens straight away.
    while (popup.get() && !popup->destroyPending())
        co_yield nullptr;
    OnClickDefenceDeck();
}

void ArenaMainPanel::OnClickDefenceDeck() {
    SoundManager::PlayEffect(922001);
    ArenaEventManager::Post(ArenaEventType::SET_DEFENCE_DECK_OPEN, this);
}

void ArenaMainPanel::OnClickBattleLog() {
    SoundManager::PlayEffect(922001);
    ArenaEventManager::Post(ArenaEventType::BATTLE_LOG_LIST, this);
}

void ArenaMainPanel::OnClickRanking() {
    SoundManager::PlayEffect(922001);
    ArenaEventManager::Post(ArenaEventType::OPEN_RANKING_PANEL, this);
    // The event is posted while the page is still active. Unlike the other page buttons, this one
    // then hides the page itself.
    gameObject()->SetActive(false);
}

void ArenaMainPanel::OnClickHallOfFame() {
    SoundManager::PlayEffect(922001);
    ArenaEventManager::Post(ArenaEventType::OPEN_HALL_OF_FAME, this);
}

void ArenaMainPanel::OnClickRenew() {
    SoundManager::PlayEffect(922001);
    RefreshOpponentList(true);
}

void ArenaMainPanel::OnClickEventIcon() {
    world::OpenStandingEventsPage();
}

// Gathers the opponent's info, deck and units into bundle_, which a challenge later posts. The row
// can be challenged only if info and deck both exist and each filled deck slot matches exactly one
// unit.
void OpponentListItem::OpponentListItemInit(int player_uid) {
    GameObject* root = gameObject();
    kit::BindClick(root, "RightUI/ChallengeButton", this, &OpponentListItem::OnClickChallenge);
    root->SetActive(true);
    ArenaSceneManager* scene = ArenaSceneManager::Ins();
    if (!scene)
        return;
    const ArenaData& data = scene->data();
    const p_arena_info* info = data.OpponentInfo(player_uid);
    const p_deck* deck = data.OpponentDeck(player_uid);
    // Starting from an empty bundle keeps a repeated call from adding to the units of the previous
    // opponent.
    bundle_ = {};
    if (info)
        bundle_.info = *info;
    if (deck)
        bundle_.deck = *deck;
    // The scene keeps the units of all offered opponents in one list, so this player's are picked
    // out by uid.
    for (const p_unit& u : data.GetOpponetUnitList)
        if (u.player_uid == player_uid)
            bundle_.units.push_back(u);
    available_ = info && deck;
    kit::SetLabel(root, "LeftUI/MmrPoint/Point", std::to_string(bundle_.info.mmr));
    kit::SetLabel(root, "LeftUI/UserName", bundle_.info.nickname);
    for (size_t i = 0; i < 4; ++i) {
        auto* card = engine::kit::Widget<UnitCardCtr>(
            root, "LeftUI/Grid/Slot" + std::to_string(i + 1) + "/PF_UnitCard_S");
        const int uid = bundle_.deck.slot[i];
        const p_unit* unit = nullptr;
        int matches = 0;
        // Counts the matches instead of stopping at the first, so that a duplicate is noticed too.
        // A slot holding 0 is simply empty: its card gets null and the row stays available.
        if (uid != 0)
            for (const p_unit& u : bundle_.units)
                if (u.unit_uid == uid) {
                    unit = &u;
                    ++matches;
                }
        if (uid != 0 && matches != 1) {
            // A deck naming a unit the reply did not carry (or twice) cannot be fought.
            available_ = false;
            unit = nullptr;
        }
        if (card)
            card->Update_P_S_Card_Arena(unit);
    }
    // Whether the row is available is known only after the last slot, so the click bound at the
    // top is removed here.
    if (!available_) {
        engine::kit::SetAlpha(root, 0.75f);
        kit::SetLabel(root, "RightUI/ChallengeButton/Label", TextTranslator::GetText("SEASON_OUT"));
        kit::OnClick(root, "RightUI/ChallengeButton", nullptr);
    }
    const p_arena_info* own = data.GetArenaInfo ? &*data.GetArenaInfo : nullptr;
    const InitGameManager* master = InitGameManager::Ins();
    if (own && master)
        kit::SetLabel(
            root, "RightUI/ArenaCoin/Label",
            engine::FormatNumber(arena::PredictionArenaCoin(master->RefArenaRank, *own, bundle_.info), "N0"));
}

void OpponentListItem::OnClickChallenge() {
    SoundManager::PlayEffect(922001);
    ArenaEventManager::Post(ArenaEventType::OPEN_READY_TO_BATTLE, this, {bundle_});
}
