/*
 * Fills the two kinds of row on the character-story pages and handles their clicks. A list row
 * copies its unit and stories, shows their progress and hands both to the info page it creates. An
 * episode row shows reward and condition, works out whether it is locked, and on a click posts
 * either a battle or a dialogue event. The two are linked through BattleDataManager: an episode
 * row records storyUnit, and a list row set up later compares itself with it to reopen the page
 * after a battle.
 */
#include "world/story/CharacterStoryButtons.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <string>

#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "units/widgets/UnitCardCtr.h"
#include "world/story/CharacterStoryRules.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryPageParts.h"
#include "world/story/pf_characterStoryInfoPageCtr.h"

using engine::GameObject;
using namespace story_parts;

namespace {

// Returns a reference, so the fallback has to be a static empty list; a local one would be gone
// when the caller reads it.
const std::vector<r_unit_affinity>& AffinityRows() {
    static const std::vector<r_unit_affinity> none;
    const InitGameManager* master = InitGameManager::Ins();
    return master ? master->r_unit_affinity_list : none;
}

}  // namespace

// ---- a unit's row of the list --------------------------------------------------------------------------

void pf_CharacterStoryButtonCtr::SetUp(const p_unit& u, const std::vector<p_character_story>& s) {
    // Copies are kept because StorySelect needs both when the click comes, long after this call.
    unit = u;
    stories = s;
    GameObject* row = gameObject();
    // The card gets the address of the member, which lives as long as this component, and not that
    // of the parameter.
    if (auto* card = engine::kit::Widget<UnitCardCtr>(row, "Card"))
        card->Update_P_S_Card_Arena(&unit);
    engine::kit::SetLabel(row, "Name_Label", unit.name);
    // front() on an empty vector is undefined behaviour, so a unit without stories gets an empty
    // title.
    engine::kit::SetLabel(
        row, "Title_Label",
        stories.empty() ? std::string() : TextTranslator::GetText(stories.front().unit_story_name_tk));
    // With 2 of 5 stories opened the text is "[00ffea]2[fbfbff]/5", so the two parts carry
    // different colour codes.
    engine::kit::SetLabel(row, "Count_Label",
                          "[00ffea]" + std::to_string(story::OpenedCount(stories, unit.affinity)) +
                              "[fbfbff]/" + std::to_string(stories.size()));
    // Gauge, points and level are all taken from this one standing, so they agree with each other.
    const story::AffinityStanding standing = story::StandingOf(AffinityRows(), unit.affinity);
    affinityRow = standing.current;
    if (auto* gauge = engine::kit::Widget<engine::UISprite>(row, "Affinity_Gauge"))
        gauge->SetFillAmount(standing.Fill(unit.affinity));
    engine::kit::SetLabel(row, "Affinity_Points_Label", standing.PointsText(unit.affinity, "[-]"));
    engine::kit::SetLabel(row, "Affinity_Level_Label", std::to_string(standing.LevelShown()));
    engine::kit::BindButtonClick(row, this, &pf_CharacterStoryButtonCtr::StorySelect);

    // Back from this unit's story battle: its page opens at once and the row leaves the list.
    BattleDataManager* battle = BattleDataManager::Ins();
    // Matching is by unit_uid, so only the row of the very unit that was recorded reopens its
    // page.
    if (battle && battle->s_Type == BattleDataManager::StoryType::CHARACTER && battle->storyUnit &&
        battle->storyUnit->unit_uid == unit.unit_uid) {
        // Must come before the row is destroyed, since it passes this row's unit and stories to
        // the page. The null argument skips the click effect.
        StorySelect(nullptr);
        engine::Object::Destroy(row);
        return;
    }
    // Nothing in the client writes this key; a unit hidden by it never shows.
    if (engine::PlayerPrefs::GetInt("characterStory_" + std::to_string(unit.origin_id), 0) == 1)
        engine::Object::Destroy(row);
}

// Called with the button after a click, or with null from SetUp.
void pf_CharacterStoryButtonCtr::StorySelect(GameObject* clicked) {
    if (clicked)
        EffectManager::Click(clicked);
    // The scene may not have supplied an anchor; the page is then created without a parent.
    GameObject* anchor =
        StoryBookSceneServices::Ins().anchorCenter ? StoryBookSceneServices::Ins().anchorCenter() : nullptr;
    const engine::Template* t = StoryTemplate(&PrefabManager::PF_Character_Info_Page);
    if (!t)
        return;
    GameObject* page = engine::Instantiate(*t, anchor ? anchor->transform() : nullptr);
    if (!page)
        return;
    auto* info = page->GetComponent<pf_characterStoryInfoPageCtr>();
    if (!info)
        info = page->AddComponent<pf_characterStoryInfoPageCtr>();
    info->SetUp(unit, stories);
}

// ---- an episode's row of the info page ----------------------------------------------------------------

void pf_CharacterRewardButtonCtr::SetUp(const p_unit& u, const p_character_story& s) {
    unit = u;
    story = s;
    // Recorded while the row is being filled, before any episode is chosen. The list row's SetUp
    // reads it later to recognise the unit.
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->storyUnit = unit;
    GameObject* row = gameObject();
    engine::kit::SetLabel(row, "Number_Label",
                          "[d5d5d5]" + TextTranslator::GetText("COMMON_THE") + " [2effc6]" +
                              std::to_string(story.EpisodeNumber()) + "[d5d5d5]" +
                              TextTranslator::GetText("COMMON_EPISODE"));
    engine::kit::SetLabel(row, "Title_Label", TextTranslator::GetText(story.unit_story_name_tk));
    const InitGameManager* master = InitGameManager::Ins();
    // The reward counts as a piece when the master data has a piece row for its id; otherwise, and
    // also without master data, it is treated as an item.
    const bool piece = master && master->PieceRow(story.unit_story_reward);
    if (auto* icon = engine::kit::Widget<engine::UISprite>(row, "Reward/Icon")) {
        SceneManager* scenes = SceneManager::Ins();
        const std::string id = std::to_string(story.unit_story_reward);
        if (piece) {
            if (scenes)
                scenes->LoadSpriteCard_F(61, "Card_F", id, icon);
            // Only card pictures are scaled to 0.8; item icons keep the scale they have.
            icon->transform()->SetLocalScale(engine::Vector3(0.8f, 0.8f, 0.8f));
        } else if (scenes) {
            scenes->LoadSpriteItem(id, icon);
        }
    }
    engine::kit::Show(engine::kit::Child(row, "Reward/Sprite"), !piece);
    engine::kit::SetLabel(row, "Count_Label", std::to_string(story.unit_story_reward_count));
    engine::kit::SetLabel(
        row, "Condition_Label",
        std::to_string(story.condition_unit_level) + " " + TextTranslator::GetText("OPEN_CONDITION"));
    engine::kit::Show(engine::kit::Child(row, "Done_Mark"), story.isreward == 1);

    const story::AffinityStanding standing = story::StandingOf(AffinityRows(), unit.affinity);
    affinityRow = standing.current;
    StoryBookDataManager* data = StoryBookDataManager::Ins();
    // The lock depends on the affinity level and on the unit's whole story list, not on this
    // episode alone. It is worked out once here and kept for EpisodeSelect.
    locked = story::EpisodeLocked(story, standing.Level(),
                                  data ? data->StoriesOf(unit.unit_id) : std::vector<p_character_story>{});
    engine::kit::Show(engine::kit::Child(row, "Close_Panel_Spr"), locked);
    engine::kit::BindButtonClick(row, this, &pf_CharacterRewardButtonCtr::EpisodeSelect);
}

void pf_CharacterRewardButtonCtr::EpisodeSelect(GameObject* clicked) {
    // The level is computed afresh on each click, while locked dates from SetUp. With
    // condition_unit_level 3, level 2 returns silently; level 3 goes on unless the row is locked.
    const int level = story::StandingOf(AffinityRows(), unit.affinity).Level();
    if (level < story.condition_unit_level || locked)
        return;
    EffectManager::Click(clicked);
    StoryBookEventManager& bus = StoryBookEventManager::Ins();
    if (story.IsBattle()) {
        const InitGameManager* master = InitGameManager::Ins();
        const r_area* area = master ? master->AreaRow(story.area_id) : nullptr;
        // An area_id without a master row stops here, before the battle fields are changed.
        if (!area)
            return;
        // The battle event carries only the area, so the story and unit are stored before it is
        // posted. The dialogue event carries both itself.
        if (StoryBookDataManager* data = StoryBookDataManager::Ins()) {
            data->p_character_story_battle = story;
            data->p_unit_battle = unit;
        }
        bus.PostNotification(StoryBookEventType::READY_TO_BATTLE, gameObject(), {*area});
    } else {
        bus.PostNotification(StoryBookEventType::DIALOGUE_START, gameObject(), {story, unit});
    }
}
