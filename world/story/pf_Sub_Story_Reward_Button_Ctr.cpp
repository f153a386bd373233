/*
 * Fills one sub-story episode row and runs what a press on it leads to. Awake finds the child
 * objects that Init_PF_Sub_Story_Reward_Button writes to, so it has to run first. A press starts
 * CoReplayStory, which either posts READY_TO_BATTLE or starts a chain of callbacks: start
 * dialogue, PlayBossDialogue, PlayEndDialogue, FinishReplay and last the reward claim. The steps
 * share subStoryRow, area and playerArea. The lock and the battle branch are read back from what
 * is shown on screen, not from flags of their own.
 */
#include "world/story/pf_Sub_Story_Reward_Button_Ctr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <memory>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/UISprite.h"
#include "world/dialogue/DialogueManager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/WorldUi.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookPageParts.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryPageParts.h"
#include "world/story/StoryReplayRules.h"

using engine::GameObject;
using namespace story_parts;

namespace {

constexpr int kStoryBookMusic = 921002;

// Gives the caller its own list. ProgressOf returns a pointer into the list it is given, so a
// caller that uses the row afterwards must hold the list in a local. Without a mission manager the
// list is empty, which reads as no progress anywhere.
std::vector<p_area> PlayerAreas() {
    MissionDataManager* missions = MissionDataManager::Ins();
    return missions ? missions->GetPlayerAreaInfo_List() : std::vector<p_area>{};
}

void WaitSprite(bool on) {
    if (SceneManager* scene = SceneManager::Ins())
        scene->WaitSpr_On_Off(on, on);
}

}  // namespace

void pf_Sub_Story_Reward_Button_Ctr::Awake() {
    GameObject* root = gameObject();
    storyNameLabel = engine::kit::Child(root, "Story_Name_Spr/Story_Name_Label");
    storyNumLabel = engine::kit::Child(root, "Story_Name_Spr/Story_Num_Label");
    chapterLabel = engine::kit::Child(root, "Story_Name_Spr/Chapter_Label");
    battleIcon = engine::kit::Child(root, "Battle_Icon_Spr");
    // The object names count from one while the arrays count from zero: j = 0 looks up
    // Reward01_Back_Spr and j = 3 looks up Reward04_Back_Spr.
    for (int j = 0; j < kRewardSlots; ++j) {
        GameObject* slot = engine::kit::Child(root, "Rewards/Reward0" + std::to_string(j + 1) + "_Back_Spr");
        rewardIcons[static_cast<size_t>(j)] = engine::kit::Child(slot, "Sprite");
        rewardCountLabels[static_cast<size_t>(j)] = engine::kit::Child(slot, "Label");
        rewardCompleteMarks[static_cast<size_t>(j)] = engine::kit::Child(slot, "Complete_Spr");
    }
    lockPanel = engine::kit::Child(root, "Close_Panel_Spr");
    // Looked up under the lock panel, so the line before must have run.
    lockLabel = engine::kit::Child(lockPanel.get(), "Close_Info_Back_Spr/Label");
    engine::kit::BindButtonClick(root, this, &pf_Sub_Story_Reward_Button_Ctr::Click_Story_Button);
}

void pf_Sub_Story_Reward_Button_Ctr::ShowRewardMarks(bool shown) {
    for (auto& mark : rewardCompleteMarks)
        engine::kit::Show(mark.get(), shown);
}

// The visible lock panel is the lock state itself. Code that hides the panel for any other reason
// also makes the episode playable.
bool pf_Sub_Story_Reward_Button_Ctr::Locked() const {
    return world::Shown(lockPanel.get());
}

bool pf_Sub_Story_Reward_Button_Ctr::RewardMarksShown() const {
    return std::all_of(rewardCompleteMarks.begin(), rewardCompleteMarks.end(),
                       [](const engine::Ref<GameObject>& m) { return world::Shown(m.get()); });
}

// Can run again on a row already filled. The received marks are hidden at the start because the
// end of the method sets them only when the player has progress in the area; without that, marks
// of an earlier episode would stay.
void pf_Sub_Story_Reward_Button_Ctr::Init_PF_Sub_Story_Reward_Button(const r_sub_story& row) {
    subStoryRow = row;
    area = story_pages::AreaById(row.area_id);
    episodeNumber = world::SubStoryEpisodeNumber(row);
    engine::kit::Show(lockPanel.get(), true);
    ShowRewardMarks(false);
    engine::kit::SetLabel(storyNameLabel.get(), "", row.story_name);
    engine::kit::SetLabel(storyNumLabel.get(), "", world::SubStoryEpisodeText(episodeNumber));
    // An empty chapter text leaves the label as it was.
    if (const std::string chapter = world::SubStoryChapterText(row.continent_id); !chapter.empty())
        engine::kit::SetLabel(chapterLabel.get(), "", chapter);
    engine::kit::Show(battleIcon.get(), row.battle_area_id != 0);

    // Without an area the four pairs are all zero, and the loop below then hides the four slots.
    const std::array<std::pair<int, int>, kRewardSlots> rewards =
        area ? std::array<std::pair<int, int>, kRewardSlots>{{{area->reward1_id, area->reward1_amount},
                                                              {area->reward2_id, area->reward2_amount},
                                                              {area->reward3_id, area->reward3_amount},
                                                              {area->reward4_id, area->reward4_amount}}}
             : std::array<std::pair<int, int>, kRewardSlots>{};
    for (int j = 0; j < kRewardSlots; ++j) {
        const auto at = static_cast<size_t>(j);
        GameObject* icon = rewardIcons[at].get();
        // Awake keeps the slot's children but not the slot, so it is reached here as the parent of
        // its icon. Hiding the slot takes icon, count and mark away together.
        GameObject* slot =
            icon && icon->transform()->parent() ? icon->transform()->parent()->gameObject() : nullptr;
        const auto [id, amount] = rewards[at];
        if (auto* sprite = icon ? icon->GetComponent<engine::UISprite>() : nullptr)
            sprite->SetSpriteName(std::to_string(id));
        engine::kit::SetLabel(rewardCountLabels[at].get(), "", std::to_string(amount));
        // A reward id of 0 means an unused slot. With ids 501, 0, 0, 0 the first slot shows and
        // the other three are hidden, whatever their amounts.
        engine::kit::Show(slot, area && id != 0);
    }

    if (const InitGameManager* holder = InitGameManager::Ins()) {
        const auto& mains = holder->data_r_main_story;
        // The episode that opens this one is the first main-story row with the same area_id. If
        // there is none, the lock label keeps its present text.
        auto opener = std::find_if(mains.begin(), mains.end(),
                                   [&](const r_main_story& m) { return m.area_id == row.area_id; });
        if (opener != mains.end())
            engine::kit::SetLabel(
                lockLabel.get(), "",
                opener->story_name + " " + TextTranslator::GetText("STORYBOOK_OPEN_CONDITION"));
    }

    // One list serves the progress row, the lock and the marks, so the three agree. It must stay
    // in scope while played is used, as played points into it; playerArea is a copy and can
    // outlive it.
    const std::vector<p_area> progress = PlayerAreas();
    const p_area* played = world::ProgressOf(row.area_id, progress);
    playerArea = played ? std::optional<p_area>(*played) : std::nullopt;
    engine::kit::Show(lockPanel.get(), world::SubStoryEpisodeLocked(row, progress));
    // A sub_story_reward of 1 means received, and 0 is what CoClaimSubStoryReward takes as still
    // to be claimed.
    if (played)
        ShowRewardMarks(played->sub_story_reward == 1);
}

void pf_Sub_Story_Reward_Button_Ctr::Click_Story_Button(GameObject* clicked) {
    StartCoroutine(CoReplayStory(clicked));
}

// Progress is looked up afresh at the press instead of being taken from playerArea, which dates
// from the last fill or claim. An area without progress ends here quietly after one frame, and a
// shown lock panel ends it too. A null clicked object skips just the press effect.
engine::Routine pf_Sub_Story_Reward_Button_Ctr::CoReplayStory(GameObject* clicked) {
    engine::Ref<GameObject> pressed(clicked);
    if (!world::ProgressOf(subStoryRow.area_id, PlayerAreas())) {
        co_yield nullptr;
        co_return;
    }
    if (Locked())
        co_return;
    if (EffectManager* effects = EffectManager::Ins(); effects && pressed) {
        // The effect runs to its end before a dialogue or the battle screen appears.
        engine::Coroutine effect =
            StartCoroutine(effects->ClickButton(pressed.get(), ButtonEffectKind::NONE));
        co_await effect;
    }
    // The battle icon was shown from battle_area_id != 0, so a hidden icon means an episode of
    // dialogues alone. Changing when the icon shows changes this branch as well.
    if (!world::Shown(battleIcon.get())) {
        DialogueManager* dialogues = DialogueManager::Ins();
        // An episode needs its area for its dialogues; without one nothing plays.
        if (!dialogues || !area) {
            engine::Debug::LogDebug(
                "pf_Sub_Story_Reward_Button_Ctr: no dialogue manager or no area, nothing plays");
            co_return;
        }
        // The next step hangs on the callback, not on this await: PlayBossDialogue runs when the
        // dialogue manager calls back, and each later step is reached in the same way.
        engine::Coroutine start = StartCoroutine(dialogues->Dialogue_On(
            area->start_dialogue,
            engine::kit::WhileAlive(this, [](pf_Sub_Story_Reward_Button_Ctr* b) { b->PlayBossDialogue(); })));
        co_await start;
        co_return;
    }
    const std::optional<r_area> battleArea = story_pages::AreaById(subStoryRow.battle_area_id);
    if (!battleArea) {
        engine::Debug::LogDebug("pf_Sub_Story_Reward_Button_Ctr: battle area " +
                                std::to_string(subStoryRow.battle_area_id) + " is not in the master data");
        co_return;
    }
    // The arguments go by position: the battle area first, then the player's progress. Without
    // progress an empty std::any fills the second place, so the count stays two and a listener has
    // to check for a value before casting.
    StoryBookEventManager::Args args{*battleArea};
    if (playerArea)
        args.emplace_back(*playerArea);
    else
        args.emplace_back();
    StoryBookEventManager::Ins().PostNotification(StoryBookEventType::READY_TO_BATTLE, gameObject(), args);
}

// Ends the dialogue that has just called back before starting the next. PlayEndDialogue follows
// the same order. A missing area gives dialogue id 0, and without a dialogue manager the chain
// stops, so FinishReplay and the claim are not reached.
void pf_Sub_Story_Reward_Button_Ctr::PlayBossDialogue() {
    DialogueManager* dialogues = DialogueManager::Ins();
    if (!dialogues)
        return;
    dialogues->DialogueEnd();
    StartCoroutine(dialogues->Dialogue_On(
        area ? area->boss_dialogue : 0,
        engine::kit::WhileAlive(this, [](pf_Sub_Story_Reward_Button_Ctr* b) { b->PlayEndDialogue(); })));
}

void pf_Sub_Story_Reward_Button_Ctr::PlayEndDialogue() {
    DialogueManager* dialogues = DialogueManager::Ins();
    if (!dialogues)
        return;
    dialogues->DialogueEnd();
    StartCoroutine(dialogues->Dialogue_On(
        area ? area->end_dialogue : 0,
        engine::kit::WhileAlive(this, [](pf_Sub_Story_Reward_Button_Ctr* b) { b->FinishReplay(); })));
}

void pf_Sub_Story_Reward_Button_Ctr::FinishReplay() {
    if (DialogueManager* dialogues = DialogueManager::Ins())
        dialogues->DialogueEnd();
    SoundManager::PlayMusic(kStoryBookMusic);
    // Started after each full replay; the coroutine itself decides whether a reward is still due.
    StartCoroutine(CoClaimSubStoryReward());
}

// Claims once per episode: a granted claim replaces playerArea with the reloaded row, whose
// sub_story_reward of 1 stops later replays from asking again. After a failed claim playerArea
// keeps its 0, so the next replay tries again. There is no early return, so the wait sprite turned
// on here is turned off at the end.
engine::Routine pf_Sub_Story_Reward_Button_Ctr::CoClaimSubStoryReward() {
    WaitSprite(true);
    if (playerArea && playerArea->sub_story_reward == 0) {
        using Outcome = ServerCallResult::Outcome;
        // Starts as a transport error, so a missing data manager or a call that never reports
        // counts as unanswered.
        Outcome outcome = Outcome::TransportError;
        if (StoryBookDataManager* stories = StoryBookDataManager::Ins()) {
            ServerCall call = stories->Check_sub_story_rewardCall(subStoryRow.story_id);
            // Writes to a local by reference. That works because the call is awaited in this same
            // coroutine, whose frame holds outcome until then.
            call.done = [&outcome](const ServerCallResult& r) { outcome = r.outcome; };
            co_await RunServerCall(std::move(call));
        }
        // A refusal has shown its own popup; no answer at all says so here.
        if (outcome == Outcome::TransportError) {
            if (SceneManager* scene = SceneManager::Ins())
                scene->FailToLoadData();
        }
        // Account and missions are reloaded whatever the outcome, since a claim without an answer
        // may still have been paid. The mission reload must finish before the list is read again
        // below.
        if (UserDataManager* users = UserDataManager::Ins()) {
            engine::Coroutine user = users->StartCoroutine(users->UpdateData(nullptr));
            co_await user;
        }
        if (MissionDataManager* missions = MissionDataManager::Ins()) {
            engine::Coroutine reload = missions->StartCoroutine(missions->Load_PlayerMissionData());
            co_await reload;
        }
        if (auto& update = StoryBookSceneServices::Ins().updateLonGold)
            update();
        // The marks change only on a claim the server granted, and then as its rows say.
        if (outcome == Outcome::Success) {
            // The list outlives the row read from it.
            const std::vector<p_area> progress = PlayerAreas();
            if (const p_area* now = world::ProgressOf(subStoryRow.area_id, progress)) {
                playerArea = *now;
                ShowRewardMarks(now->sub_story_reward == 1);
            }
        }
    }
    WaitSprite(false);
}
