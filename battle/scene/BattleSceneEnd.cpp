// The two ends of a battle: the victory flow after the last field and the lose flow of
// PlayerLoseState, the result records they post, the guild boss result with its chat lines, and the
// way out after a loss.
#include <algorithm>
#include <memory>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundIds.h"
#include "app/sound/SoundManager.h"
#include "app/startup/NickNameCtr.h"
#include "battle/BattleFacts.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/BattleStartAndEndCutScene.h"
#include "battle/presentation/BossSkillInfoCtr.h"
#include "battle/scene/BattleEndRules.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"

namespace {

BattleSceneServices& Services() {
    return BattleSceneServices::Ins();
}

// Without player data the answer is 0, so the flows treat the battle as no tutorial battle.
int PlayerTutorial() {
    UserDataManager* u = UserDataManager::Ins();
    return u && u->userData ? u->userData->tutorial : 0;
}

std::string PlayerNickname() {
    UserDataManager* u = UserDataManager::Ins();
    return u && u->userData ? u->userData->player_nickName : std::string();
}

// Returns a copy, or an empty area when there is none. The end flows hold this copy across their
// waits, so a later change of the battle data does not alter the area they work on.
r_area BattleArea() {
    BattleDataManager* d = BattleDataManager::Ins();
    return d && d->battleArea ? *d->battleArea : r_area{};
}

}  // namespace

void BattleSceneManager::PlayBattleSfx(int id) {
    // Unshown, the battle plays no sound.
    if (!context_.shown)
        return;
    if (SoundManager* s = SoundManager::Instance())
        StartCoroutine(s->PlaySFX(id, 1.0f));
}

void BattleSceneManager::MusicOff() {
    if (SoundManager* s = SoundManager::Instance())
        StartCoroutine(s->PlayBGM(NONE_BGM));
}

// This is the x position that OnClickChat reads as closed, so the next click on the chat button
// brings the chat back.
void BattleSceneManager::MoveChatOffScreen() {
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->goChat)
        sm->goChat->transform()->SetLocalPosition({3000, 0, 0});
}

void BattleSceneManager::HideTurnControl() {
    if (!battleTurnCtr)
        return;
    battleTurnCtr->HideTurnCtr();
    // SetUpdate(true) makes the move ignore the time scale. A loss chosen from the pause window
    // runs at scale 0, where a normal tween would stand still.
    engine::DOLocalMoveY(battleTurnCtr->transform(), -1000, 0.3f)->SetUpdate(true);
}

// Without a dialogue hook the end action runs at once, so a flow that waits for the dialogue's end
// goes on instead of hanging.
void BattleSceneManager::PlayDialogue(int dialogueId, Action onEnd) {
    if (Services().dialogueOn)
        Services().dialogueOn(dialogueId, std::move(onEnd));
    else if (onEnd)
        onEnd();
}

// The first tutorial battles end in the choice of a nickname, whatever their outcome.
void BattleSceneManager::OpenNicknamePopup() {
    NickNameCtr::Open();
}

// ---------------------------------------------------------------------------------------------
// Victory
// ---------------------------------------------------------------------------------------------

void BattleSceneManager::StartVictory() {
    StartCoroutine("VictoryFlow", VictoryFlow());
}

// Runs in stages: close the turn controls, count the stars, then show the banner and post the
// result side by side. Once both are done it checks for a refusal, plays the area's closing
// dialogue and hands over to VictoryDisplay. The first tutorial battle and the guild boss branch
// off before the common wait.
engine::Routine BattleSceneManager::VictoryFlow() {
    // Sped-up play ends here, so the timed waits of the victory run at normal speed whatever the
    // player had chosen.
    engine::Time::SetTimeScale(1.0f);
    BattleEventManager::Ins()->PostNotification(BattleEventType::SKILL_TOOL_TIP_CLOSE, this);
    HideTurnControl();
    if (bossSkillInfoCtr)
        bossSkillInfoCtr->HideBossSkillInfo();
    for (BattleUnitCtr* u : battleUnitCtrList_Player)
        if (u)
            u->StartCoroutine(u->HideCharacter(true));

    if (PlayerTutorial() == kTutorialFirstBattle) {
        PostBattleFact({.kind = BattleFact::Kind::End, .win = true, .stars = 3});
        // The first tutorial battle records nothing: its dialogue leads to the nickname.
        PlayDialogue(kTutorialDialogueAfterFirst, [] { NickNameCtr::Open(); });
        co_return;
    }

    BattleDataManager* data = BattleDataManager::Ins();
    const r_area area = BattleArea();
    starCount = 3;
    // Other story types keep the three stars set above and leave newStarCount and the mission end
    // state untouched.
    if (data->s_Type == BattleDataManager::StoryType::NONE) {
        int dead = 0;
        for (BattleUnitCtr* u : battleUnitCtrList_Player)
            if (u && u->unit.is_dead)
                ++dead;
        // Stays empty when the area has no row, which the star rules take as never cleared.
        // Example: one fallen unit gives 3 - 1 = 2 stars; with a best of 1 that is one new star
        // and end state 1.
        std::optional<p_area> previous;
        if (Services().playerAreaList)
            for (const p_area& row : Services().playerAreaList())
                if (row.area_id == area.area_id)
                    previous = row;
        VictoryStars stars = ComputeVictoryStars(dead, previous);
        starCount = stars.starCount;
        newStarCount = stars.newStarCount;
        if (Services().setMissionEndState)
            Services().setMissionEndState(stars.endState);
    }
    PostBattleFact({.kind = BattleFact::Kind::End, .win = true, .stars = starCount});

    // Shared, because the banner and server callbacks write to it while this coroutine is
    // suspended and may run after it has ended. Each battle end makes its own record.
    auto record = std::make_shared<EndRecord>();
    endRecord = record;
    MoveChatOffScreen();
    // Without a cut scene no callback would ever set the flag, so it is set here; otherwise the
    // wait below could not finish.
    if (StartEndCutScene())
        StartCoroutine(startEndCutScene->DisplayBattleEnd(true, [record] { record->isDisplayDone = true; }));
    else
        record->isDisplayDone = true;

    // Each case settles who sets isServerDone: an arena victory posts nothing here, so it is done
    // at once, and other areas post unless the battle is marked as not posting.
    switch (area.area_type) {
        case r_area::AreaType::ARENA:
            record->isServerDone = true;
            break;
        case r_area::AreaType::GUILDBOSS:
            // The guild boss flow has its own retry loop and opens its own result screen, so the
            // common wait, the dialogue and VictoryDisplay are all skipped.
            co_await GuildBossResult(record, true);
            co_return;
        default:
            if (data->postsResult)
                PostVictoryRecord(record);
            else
                record->isServerDone = true;
            break;
    }

    SceneManager* sm = SceneManager::Ins();
    // Both flags must be up, in whichever order they arrive. The loop looks once a frame and also
    // carries the retry popup, so the callbacks only set flags.
    while (!(record->isDisplayDone && record->isServerDone)) {
        // Clearing the flag at once makes one failure open one popup. waitingForRetry stays up
        // until PostVictoryRecord runs again.
        if (record->failed) {
            // A record that did not arrive: the player retries from the network popup.
            record->failed = false;
            if (sm)
                sm->WaitSpr_On_Off(false, false);
            if (sm)
                sm->popups().displayerPopup_Network(
                    TextTranslator::GetText("NETWORK_ERROR"),
                    engine::kit::WhileAlive(
                        this, [record](BattleSceneManager* me) { me->PostVictoryRecord(record); }));
        } else if (record->isDisplayDone && !record->isServerDone && !record->waitingForRetry && sm) {
            // The waiting sign appears only after the banner has finished, and not while a retry
            // is being offered.
            sm->WaitSpr_On_Off(true, false);
        }
        co_await engine::NextFrame{};
    }
    if (sm)
        sm->WaitSpr_On_Off(false, false);

    // A refusal also sets isServerDone to get out of the loop, so it has to be caught here before
    // any victory screen is shown.
    if (data->battleResult_rtType < 0) {
        LeaveOnRefusedResult();
        co_return;
    }

    // The closing dialogue is skipped only when the hook reports it as seen; without that hook it
    // plays.
    if (area.end_dialogue != 0 && !(Services().dialogueSeen && Services().dialogueSeen(area.end_dialogue))) {
        // The flag lives on the heap because the dialogue's end callback sets it while this
        // coroutine is suspended. It is set last, after the music and the dialogue hook, so
        // VictoryDisplay starts behind both.
        auto ended = std::make_shared<bool>(false);
        PlayDialogue(area.end_dialogue, engine::kit::WhileAlive(this, [ended](BattleSceneManager* me) {
                         me->MusicOff();
                         if (Services().dialogueEnd)
                             Services().dialogueEnd();
                         *ended = true;
                     }));
        // Named: GCC 12 destroys the captures of an awaited temporary twice.
        engine::WaitUntil untilEnded([ended] { return *ended; });
        co_await untilEnded;
    }
    co_await VictoryDisplay();
}

// Called by VictoryFlow for the first try and by the network popup for each retry, always with the
// same record, so the loop in VictoryFlow keeps watching the right flags. Lowering waitingForRetry
// lets the waiting sign show again.
void BattleSceneManager::PostVictoryRecord(std::shared_ptr<EndRecord> record) {
    BattleDataManager* data = BattleDataManager::Ins();
    record->waitingForRetry = false;
    StartCoroutine(data->Arrange_BattleResult(
        newStarCount,
        [this, record] {
            // The server has its answer: from here only the refresh is asked again, never the post.
            if (UserDataManager* u = UserDataManager::Ins()) {
                ServerCall refresh = u->UpdateDataEndBattleCall([record] { record->isServerDone = true; });
                refresh.retry_until_read = true;
                StartCoroutine(RunServerCall(std::move(refresh)));
            } else {
                record->isServerDone = true;
            }
        },
        [record](const ServerCallResult& result) {
            // A refusal code is the server's answer (the error check below shows it); anything
            // else never reached the server's record.
            if (result.outcome == ServerCallResult::Outcome::Failure) {
                // Marked as done although refused, so that the loop ends; failed stays down
                // because posting again would not change a refusal.
                record->isServerDone = true;
                return;
            }
            if (result.ToStart()) {
                // The road's own popup restarts the client; nothing to retry here.
                record->waitingForRetry = true;
                return;
            }
            // VictoryFlow picks this up on its next frame and opens the retry popup.
            record->failed = true;
            record->waitingForRetry = true;
        }));
}

// Plays the victory poses, fades out the info panel and opens the result screen. With 2.0 seconds
// for the poses and 0.3 for the fade, the result comes about 2.3 seconds after the start.
engine::Routine BattleSceneManager::VictoryDisplay() {
    MusicOff();
    PlayBattleSfx(922043);
    // Only null entries are dropped; a fallen unit that still has its object stays in the list.
    // The loop that starts the poses relies on this and does not check for null.
    UnitList alive;
    for (BattleUnitCtr* u : battleUnitCtrList_Player)
        if (u)
            alive.push_back(u);
    battleUnitCtrList_Player = alive;
    for (BattleUnitCtr* u : battleUnitCtrList_Player)
        u->VictoryAnimationPlay();
    co_await engine::WaitForSeconds{2.0f};
    if (infoPanel)
        if (auto* panel = infoPanel->GetComponent<engine::UIPanel>())
            engine::DOFade(panel, 0.0f, 0.3f);
    // As long as the fade itself. Hiding the panel earlier would cut the fade short.
    co_await engine::WaitForSeconds{0.3f};
    if (infoPanel)
        infoPanel->SetActive(false);

    const r_area area = BattleArea();
    int tutorial = PlayerTutorial();
    if (area.area_type == r_area::AreaType::ARENA) {
        if (Services().openArenaBattleResult)
            Services().openArenaBattleResult(1);
    } else if (Services().initBattleResult) {
        // The two tutorial battles show three stars even when a lost unit lowered starCount to 2.
        bool tutorialBattle = tutorial == kTutorialFirstBattle || tutorial == kTutorialSecondBattle;
        Services().initBattleResult(area, tutorialBattle ? 3 : starCount);
    }
    // Set last, also when no result hook is present, so it tells that the display ran and not that
    // a screen opened.
    victoryDisplayed = true;
}

// ---------------------------------------------------------------------------------------------
// Guild boss
// ---------------------------------------------------------------------------------------------

engine::Routine BattleSceneManager::GuildBossResult(std::shared_ptr<EndRecord> record, bool victory) {
    // Serves both outcomes. A practice fight only opens the result screen. A challenge is posted
    // until the server answers, and ActOnGuildBossResult then handles the answer: inside the
    // callback for a loss, after the loop for a victory.
    BattleDataManager* data = BattleDataManager::Ins();
    const r_area area = BattleArea();
    // Only a challenge value of 1 is sent to the server. In practice, a damage of 5000 against a
    // boss with 3200 left is shown as 3200.
    if (data->gve_challenge != 1) {
        // Practice: nothing is recorded, and the damage shown never exceeds what the boss had left.
        if (data->guildBossNow)
            if (auto boss = data->guildBossNow())
                gve_damage = std::min(gve_damage, boss->remain_hp);
        if (Services().initBattleResult)
            Services().initBattleResult(area, 3);
        co_return;
    }
    std::vector<int> uids;
    // A missing unit is sent as 0 and not left out, so each id keeps the position its unit has in
    // the list.
    for (BattleUnitCtr* u : battleUnitCtrList_Player)
        uids.push_back(u && u->unit.owned_unit ? u->unit.owned_unit->unit_uid : 0);
    // The area is captured by copy, so the callback does not depend on the battle data still
    // holding it. For a victory only the numbers are stored here, and the code after the loop acts
    // on them.
    auto act = [this, record, victory, area](int code, int recorded) {
        record->gveCode = code;
        record->isServerDone = true;
        if (!victory)
            ActOnGuildBossResult(code, recorded, area, false);
        else
            record->gveRecorded = recorded;
    };
    // Shared between the failure callback and the loop, which must tell a client restart from a
    // lost connection.
    auto restarting = std::make_shared<bool>(false);
    auto failed = [record, restarting](const ServerCallResult& result) {
        record->failed = true;
        // A refused request time has its own popup, which restarts the client.
        *restarting = result.ToStart();
    };
    // A loss shows its result at once; its record is retried behind it like a victory's.
    if (!victory && Services().initBattleResult)
        Services().initBattleResult(area, 3);
    SceneManager* sm = SceneManager::Ins();
    // Each round posts once. It ends on a server answer or a client restart; otherwise the popup
    // is shown and the next round waits for the player's touch.
    for (;;) {
        record->failed = false;
        // The cast drops the fraction, so 1234.7 is sent as 1234. The ids and both callbacks are
        // passed without being moved from, because a retry needs them again.
        co_await data->GvEResult(static_cast<int>(gve_damage), uids, act, failed);
        if (record->isServerDone || *restarting)
            break;
        // Nothing came back: the player retries from the network popup.
        auto retry = std::make_shared<bool>(false);
        if (sm)
            sm->popups().displayerPopup_Network(TextTranslator::GetText("NETWORK_ERROR"),
                                                [retry] { *retry = true; });
        // Named: GCC 12 destroys the captures of an awaited temporary twice.
        engine::WaitUntil untilRetry([retry] { return *retry; });
        co_await untilRetry;
    }
    // After a client restart isServerDone is still down, so no result is shown from empty numbers.
    if (victory && record->isServerDone)
        ActOnGuildBossResult(record->gveCode, record->gveRecorded, area, true);
}

// Code -1 means no record and leads back to the guild. Any other code takes over the server's
// damage, writes the chat lines and opens the result screen.
void BattleSceneManager::ActOnGuildBossResult(int code, int recorded, const r_area& area, bool victory) {
    if (code == -1) {
        // The server kept no record of this attack: its reason, and the touch leads back to the guild
        // rather than leaving the player on a battle that has ended.
        if (SceneManager* sm = SceneManager::Ins())
            sm->WaitSpr_On_Off(false, false);
        // Captures nothing and looks up the scene manager only when it runs, because the touch can
        // come much later.
        auto leave = [](engine::GameObject*) {
            if (SceneManager* sm = SceneManager::Ins())
                sm->LoadScene(SceneManager::S_GUILD_SCENE);
        };
        // If the popup does not open and no popup object is up, nobody could touch anything, so
        // the scene is left directly. If another popup is up, this code stays where it is.
        PopUpManager* p = PopUpManager::Instance();
        if (!p || !p->displayerPopup_ReadyToTouch(TextTranslator::GetText("GVE_RESULT_FAIL1"), leave))
            if (!p || !p->popupObject)
                leave(nullptr);
        return;
    }
    // The server's number replaces the local one before the chat lines are built and the result
    // screen opens, so both follow what was recorded.
    gve_damage = static_cast<float>(recorded);
    InitGameManager* master = InitGameManager::Ins();
    // A missing hook gives 0 for the boss, the season or the round, and the chat lines are still
    // asked for.
    int bossId = Services().guildBossId ? Services().guildBossId() : 0;
    int season = Services().guildBossSeason ? Services().guildBossSeason() : 0;
    int round = Services().guildBossRound ? Services().guildBossRound() : 0;
    for (const std::string& line :
         GuildBossChatLines(master->data_r_guild_boss_list, PlayerNickname(), bossId, season, round, code,
                            static_cast<int>(gve_damage)))
        if (Services().chatSystemMessage)
            Services().chatSystemMessage(line, 2);
    if (victory)
        if (SceneManager* sm = SceneManager::Ins())
            sm->WaitSpr_On_Off(false, false);
    // After a loss this is the second call: GuildBossResult opened the screen at once, and this
    // one follows when the recorded damage is known.
    if (Services().initBattleResult)
        Services().initBattleResult(area, 3);
}

// ---------------------------------------------------------------------------------------------
// Loss
// ---------------------------------------------------------------------------------------------

void BattleSceneManager::RunLoseFlow() {
    PlayerLoseFlow();
}

// Stops the battle, posts the end, then splits by area. Arena and guild boss losses go their own
// way; the rest show the defeat banner while the loss is posted, and the lose panel waits for
// both.
void BattleSceneManager::PlayerLoseFlow() {
    // The turn loop is stopped first, so it cannot start another turn while the battle is being
    // closed.
    if (turnLoopRoutine.IsRunning())
        turnLoopRoutine.Stop();
    BattleEventManager::Ins()->PostNotification(BattleEventType::SKILL_TOOL_TIP_CLOSE, this);
    HideTurnControl();
    if (Services().setMissionEndState)
        Services().setMissionEndState(0);
    // Must be set before the pause window closes further down, because PauseEnd would otherwise
    // take the closed window as a resume and let time run again.
    isBattleOver = true;
    PostBattleFact({.kind = BattleFact::Kind::End, .win = false, .stars = 0});
    if (Services().clearStoryBookBattle)
        Services().clearStoryBookBattle();

    const r_area area = BattleArea();
    auto record = std::make_shared<EndRecord>();
    endRecord = record;
    if (area.area_type != r_area::AreaType::GUILDBOSS) {
        if (goBattlePause && goBattlePause->activeSelf())
            if (PopUpManager* p = PopUpManager::Instance()) {
                // The window may be gone when the close effect ends, so the callback checks a
                // reference.
                engine::Ref<engine::GameObject> pause(goBattlePause);
                StartCoroutine(p->PopupCloseEffect(goBattlePause, [pause] {
                    if (pause)
                        pause->SetActive(false);
                }));
            }
        MusicOff();
        PlayBattleSfx(922044);
        MoveChatOffScreen();
    }
    // An arena loss posts no record from here; it only opens the arena result, with 0 where the
    // victory passes 1.
    if (area.area_type == r_area::AreaType::ARENA) {
        if (Services().openArenaBattleResult)
            Services().openArenaBattleResult(0);
        return;
    }
    if (area.area_type == r_area::AreaType::GUILDBOSS) {
        StartCoroutine(GuildBossResult(record, false));
        return;
    }
    // Three cases: a battle that posts nothing is done at once, an ordinary loss is posted, and
    // the fixed tutorial area does neither. That last one keeps isServerDone down, which
    // OnDefeatBannerDone uses to start its dialogue.
    const BattleDataManager* data = BattleDataManager::Ins();
    if (data && !data->postsResult)
        record->isServerDone = true;
    else if (area.area_id != kTutorialAreaNoResult)
        PostDefeatRecord(record);
    if (!StartEndCutScene()) {
        OnDefeatBannerDone(record);
        return;
    }
    StartCoroutine(startEndCutScene->DisplayBattleEnd(false, [this, record] { OnDefeatBannerDone(record); }));
}

// The server's answer and the end of the banner can come in either order. The one that comes last
// opens the lose panel: this callback if the banner is done, OnDefeatBannerDone otherwise.
void BattleSceneManager::PostDefeatRecord(std::shared_ptr<EndRecord> record) {
    BattleDataManager* data = BattleDataManager::Ins();
    StartCoroutine(data->Defeat_BattleResult(
        PlayerTutorial(),
        [this, record] {
            record->isServerDone = true;
            if (record->isDisplayDone)
                ShowLosePanel();
        },
        [this, record](const ServerCallResult& result) {
            SceneManager* sm = SceneManager::Ins();
            if (!sm)
                return;
            if (result.ToStart())
                return;  // the road's popup restarts
            if (result.outcome == ServerCallResult::Outcome::Failure) {
                // Refused: say so and leave for the lobby rather than wait for a panel that never comes.
                LeaveOnRefusedResult();
                return;
            }
            // A reply that keeps coming unreadable would be offered for ever: after the entries' bound
            // the player is told and goes to the lobby, whose read shows what the server holds.
            const bool came = result.outcome != ServerCallResult::Outcome::TransportError;
            // Only an unbroken run of unreadable replies counts. After two of them the count is 2,
            // and a transport error then puts it back to 0, so a poor connection alone can be
            // retried without limit.
            record->unreadReplies = came ? record->unreadReplies + 1 : 0;
            if (record->unreadReplies >= BattleDataManager::kUnreadTries) {
                LeaveOnRefusedResult("NETWORK_ERROR");
                return;
            }
            // The loss was not recorded: the panel waits until a retry records it.
            sm->popups().displayerPopup_Network(
                TextTranslator::GetText("NETWORK_ERROR"),
                engine::kit::WhileAlive(this,
                                        [record](BattleSceneManager* me) { me->PostDefeatRecord(record); }));
        }));
}

// The common way out for victory and defeat when no result can be shown: the text by its key, then
// the main scene on a touch.
void BattleSceneManager::LeaveOnRefusedResult(const char* textKey) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->WaitSpr_On_Off(false, false);
    auto leave = [](engine::GameObject*) {
        if (SceneManager* sm = SceneManager::Ins())
            sm->LoadScene("MainScene");
    };
    // Without a popup to touch the player would be stuck, so the main scene is loaded directly
    // when none opened and none is up.
    PopUpManager* p = PopUpManager::Instance();
    if (!p || !p->displayerPopup_ReadyToTouch(TextTranslator::GetText(textKey), leave))
        if (!p || !p->popupObject)
            leave(nullptr);
}

// The other half of the meeting with PostDefeatRecord. If the answer is still missing, an ordinary
// area does nothing more here, and the server callback opens the panel later.
void BattleSceneManager::OnDefeatBannerDone(std::shared_ptr<EndRecord> record) {
    record->isDisplayDone = true;
    if (record->isServerDone) {
        ShowLosePanel();
        return;
    }
    // Reached only while no record is done. The two dialogues run one after the other and then
    // open the nickname choice, in place of the lose panel.
    if (BattleArea().area_id == kTutorialAreaNoResult)
        PlayDialogue(kTutorialDialogueAfterFirst, [self = engine::Ref<BattleSceneManager>(this)] {
            if (self)
                self->PlayDialogue(kTutorialDialogueAfterFirst2, [] { NickNameCtr::Open(); });
        });
}

void BattleSceneManager::ShowLosePanel() {
    if (!goBattleLose)
        return;
    goBattleLose->SetActive(true);
    if (PopUpManager* p = PopUpManager::Instance())
        p->PopupOpenEffect(goBattleLose, 0.7f);
}

// LoseExitFor picks the way out from the area and the tutorial step, and this method carries it
// out. The tutorial exit returns early and so leaves the last played area unchanged.
void BattleSceneManager::OnClickLoseConfirm(engine::GameObject* /*button*/) {
    SceneManager* sm = SceneManager::Ins();
    const r_area area = BattleArea();
    int tutorial = PlayerTutorial();
    LoseExit exit = LoseExitFor(area, tutorial);
    if (exit == LoseExit::MainSceneTutorial) {
        if (sm)
            sm->LoadScene("MainScene");
        if (Services().chatOutGame)
            Services().chatOutGame();
        return;
    }
    if (Services().setLastPlayedMainStoryArea) {
        // Search areas count here in addition to the main story ones. Any other area clears the
        // remembered one, so the story pages do not reopen an older area after this loss.
        bool story = IsMainStoryArea(area.area_type) || area.area_type == r_area::AreaType::SEARCH;
        Services().setLastPlayedMainStoryArea(story ? std::optional<r_area>(area) : std::nullopt);
    }
    switch (exit) {
        case LoseExit::ExplorePage:
            StartCoroutine(Co_Goto_Explore_Scene());
            break;
        case LoseExit::HiddenSpacePage:
            StartCoroutine(Co_Goto_HiddenSpace_Page());
            break;
        case LoseExit::RealDungeon:
            // The hook runs as the load's callback and not straight after the call, so it does not
            // act on the battle scene that is being left.
            if (sm)
                sm->LoadScene("RealDungeonScene", [] {
                    if (Services().enterRealDungeon)
                        Services().enterRealDungeon();
                });
            break;
        case LoseExit::GuildBossResult:
            if (Services().initBattleResult)
                Services().initBattleResult(area, 3);
            break;
        // This takes BeforeScene; the tutorial exit has already returned above.
        default:
            if (sm)
                sm->LoadScene(sm->s_beforeScene);
            if (Services().chatOutGame)
                Services().chatOutGame();
            break;
    }
}

// The server time is fetched before the scene changes, with the waiting sign shown for just that
// time.
engine::Routine BattleSceneManager::Co_Goto_Explore_Scene() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        co_return;
    sm->WaitSpr_On_Off(true, false);
    co_await sm->Get_ServerTime();
    sm->WaitSpr_On_Off(false, false);
    int quest = BattleArea().quest_id;
    // The quest id is captured by value, so the action does not need the battle area after the
    // load.
    afterLoadAction = [quest] {
        if (Services().openExplorePage)
            Services().openExplorePage(quest);
    };
    sm->LoadScene(sm->s_beforeScene, afterLoadAction);
}

engine::Routine BattleSceneManager::Co_Goto_HiddenSpace_Page() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        co_return;
    sm->WaitSpr_On_Off(true, false);
    co_await sm->Get_ServerTime();
    sm->WaitSpr_On_Off(false, false);
    int quest = BattleArea().quest_id;
    // Only a quest with a dungeon page of its own sets the action that opens it; the dungeon scene
    // is loaded in either case.
    if (IsHiddenSpaceQuest(quest))
        afterLoadAction = [quest] {
            if (Services().openDungeonPage)
                Services().openDungeonPage(quest);
        };
    sm->LoadScene("DungeonScene", afterLoadAction);
}
