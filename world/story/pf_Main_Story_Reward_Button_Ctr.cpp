/*
 * Shows one main-story episode as a button and replays its dialogues on a click. The Init method
 * ties the button to a row: it finds the area, builds the texts and sets the lock from the
 * player's progress. The click reads the row, area and lock kept by that call, so a button that
 * has not been through it replays nothing. A replay moves from the start dialogue to the boss and
 * end dialogues through callbacks, each starting the next.
 */
#include "world/story/pf_Main_Story_Reward_Button_Ctr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <memory>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/UILabel.h"
#include "world/dialogue/DialogueManager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/WorldUi.h"
#include "world/story/Main_Story_Page_Ctr.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/StoryPageParts.h"
#include "world/story/StoryReplayRules.h"

using engine::GameObject;

namespace {
constexpr int kStoryBookMusic = 921002;

// Without a mission manager the list is empty, which the callers treat as no progress.
std::vector<p_area> PlayerAreas() {
    MissionDataManager* missions = MissionDataManager::Ins();
    return missions ? missions->GetPlayerAreaInfo_List() : std::vector<p_area>{};
}

}  // namespace

void pf_Main_Story_Reward_Button_Ctr::Awake() {
    lockPanel = engine::kit::Child(gameObject(), "Close_Panel_Spr");
    engine::kit::BindButtonClick(gameObject(), this, &pf_Main_Story_Reward_Button_Ctr::Click_Story_Button);
}

void pf_Main_Story_Reward_Button_Ctr::Init_PF_Main_Story_Reward_Button(const r_main_story& row) {
    storyRow = row;
    // Cleared first, so that a button given a new row with no matching area doesn't keep the area
    // of the old one.
    area.reset();
    const InitGameManager* holder = InitGameManager::Ins();
    if (holder) {
        const auto& areas = holder->data_r_area_list;
        // An exact area_id match wins. Failing that, a row with area_id 1 takes the lowest area id
        // of its continent: from 12, 10 and 11 the loop takes 12, replaces it with 10 and passes
        // over 11.
        auto exact = std::find_if(areas.begin(), areas.end(),
                                  [&](const r_area& a) { return a.area_id == row.area_id; });
        if (exact != areas.end()) {
            area = *exact;
        } else if (row.area_id == 1) {
            // A chapter opening replays the first area of its chapter.
            for (const r_area& a : areas)
                if (a.continent_id == row.continent_id && (!area || a.area_id < area->area_id))
                    area = a;
        }
    }
    episodeNumber = world::MainStoryEpisodeNumber(row);
    engine::kit::SetLabel(gameObject(), "Story_Name_Spr/Story_Num_Label",
                          world::MainStoryEpisodeText(episodeNumber));
    std::string condition;
    // Episode 0 is worded with the continent's name and the others with the area's name. If that
    // name can't be found, the translated phrase stands alone after the space.
    if (episodeNumber == 0) {
        if (const r_continent* c = holder ? holder->ContinentRow(row.continent_id) : nullptr)
            condition = TextTranslator::GetText(c->continent_name_tk);
        condition += " " + TextTranslator::GetText("STORYBOOK_OPEN_CONDITION2");
    } else {
        condition = (area ? area->area_name.str() : std::string()) + " " +
                    TextTranslator::GetText("STORYBOOK_OPEN_CONDITION");
    }
    engine::kit::SetLabel(gameObject(), "Close_Panel_Spr/Label", condition);
    const std::vector<p_area> progress = PlayerAreas();
    const p_area* played = world::ProgressOf(row.area_id, progress);
    // Stored as a copy, since the progress list is a local that is gone when this method returns.
    playerArea = played ? std::optional<p_area>(*played) : std::nullopt;
    engine::kit::Show(lockPanel, world::MainStoryEpisodeLocked(row, progress));
    engine::kit::SetLabel(gameObject(), "Story_Name_Spr/Story_Name_Label",
                          TextTranslator::GetText(row.story_name_tk));
}

// The lock panel's visibility is the lock itself; no separate flag is kept. Showing or hiding the
// panel elsewhere changes what a click may replay.
bool pf_Main_Story_Reward_Button_Ctr::Locked() const {
    return world::Shown(lockPanel);
}

void pf_Main_Story_Reward_Button_Ctr::Click_Story_Button(GameObject* clicked) {
    StartCoroutine(CoReplayStory(clicked));
}

engine::Routine pf_Main_Story_Reward_Button_Ctr::CoReplayStory(GameObject* clicked) {
    engine::Ref<GameObject> pressed(clicked);
    // Progress is read afresh at the click, while the lock is still the one drawn by the last Init
    // call.
    const std::vector<p_area> progress = PlayerAreas();
    const bool played = world::ProgressOf(storyRow.area_id, progress) != nullptr;
    // An area with a progress record replays unless it is locked. With no record, only a row whose
    // area_id is 1 may replay.
    const bool replay = played ? !Locked() : storyRow.area_id == 1;
    DialogueManager* dialogues = DialogueManager::Ins();
    if (replay && area && dialogues) {
        if (played) {
            if (Main_Story_Page_Ctr* host = Host())
                host->Off_Main_Button_Box_Collider();
        }
        if (EffectManager* effects = EffectManager::Ins(); effects && pressed) {
            engine::Coroutine effect =
                StartCoroutine(effects->ClickButton(pressed.get(), ButtonEffectKind::NONE));
            // Lets the press effect finish before the dialogue starts.
            co_await effect;
        }
        engine::Coroutine start = StartCoroutine(dialogues->Dialogue_On(
            area->start_dialogue, engine::kit::WhileAlive(this, [](pf_Main_Story_Reward_Button_Ctr* b) {
                // The move to the boss dialogue hangs on this callback, not on the rest of the
                // coroutine.
                b->PlayBossDialogue();
            })));
        co_await start;
        SoundManager::PlayMusic(kStoryBookMusic);
    }
    // Reached on a refused click too, so the bars are shown whether or not anything was replayed.
    ShowBars();
}

void pf_Main_Story_Reward_Button_Ctr::PlayBossDialogue() {
    DialogueManager* dialogues = DialogueManager::Ins();
    if (!dialogues)
        return;
    // The finished dialogue is closed before the next one is played.
    dialogues->DialogueEnd();
    if (!area || area->boss_dialogue == 0)
        return;
    dialogues->Play(
        area->boss_dialogue,
        engine::kit::WhileAlive(this, [](pf_Main_Story_Reward_Button_Ctr* b) { b->PlayEndDialogue(); }));
}

void pf_Main_Story_Reward_Button_Ctr::PlayEndDialogue() {
    DialogueManager* dialogues = DialogueManager::Ins();
    if (!dialogues)
        return;
    dialogues->DialogueEnd();
    if (!area || area->end_dialogue == 0)
        return;
    dialogues->Play(area->end_dialogue, engine::kit::WhileAlive(this, [](pf_Main_Story_Reward_Button_Ctr* b) {
                        b->FinishReplay();
                    }));
}

// Last step of the chain, run from the end dialogue's callback. It brings back the story book's
// music, the main page's button touch and the two bars.
void pf_Main_Story_Reward_Button_Ctr::FinishReplay() {
    SoundManager::PlayMusic(kStoryBookMusic);
    if (Main_Story_Page_Ctr* host = Host())
        host->On_Main_Button_Box_Collider();
    if (DialogueManager* dialogues = DialogueManager::Ins())
        dialogues->DialogueEnd();
    ShowBars();
}

// Null when the story book's manager is absent, so callers test the result before using it.
Main_Story_Page_Ctr* pf_Main_Story_Reward_Button_Ctr::Host() {
    StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
    return book ? book->main_Story_Page_Ctr : nullptr;
}

void pf_Main_Story_Reward_Button_Ctr::ShowBars() {
    SceneManager* scene = SceneManager::Ins();
    if (!scene)
        return;
    engine::kit::Show(scene->topInfo_Moonkindle.get(), true);
    engine::kit::Show(scene->quickMoveSetPanel.get(), true);
}
