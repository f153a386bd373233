/*
 * Turns one affinity record into a unit row, the unit's page and its episode rows. The row uses
 * the record's origin id to find the master unit and to pair master stories with the player's
 * episodes; a click instantiates the page and hands it the same record. The page repeats those
 * lookups and makes one episode row for each pair. An episode row finds its page by object name
 * and, after its Get button has reloaded the player's data, updates the currency labels and its
 * own button.
 */
#include "world/story/CharacterStoryRarityPages.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/Format.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "units/widgets/UnitCardCtr.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;
using engine::Vector3;
using namespace story_parts;

namespace {

// Returns a copy, so the components keep a unit of their own. Without master data or a matching
// unit the result is empty, and callers test that before they fill card, grade and name.
std::optional<r_unit> FirstUnitOfOrigin(int originId) {
    const InitGameManager* master = InitGameManager::Ins();
    const r_unit* unit = master ? master->UnitOfOrigin(originId) : nullptr;
    if (!unit)
        return std::nullopt;
    return *unit;
}

// A rarity that GradeOf refuses leaves the label with the text and colour it already had.
void SetGrade(GameObject* root, std::string_view path, int rarity) {
    std::string text;
    engine::Color color;
    if (!story::GradeOf(rarity, text, color))
        return;
    if (auto* label = engine::kit::Widget<engine::UILabel>(root, path)) {
        label->SetText(text);
        label->SetColor(color);
    }
}

}  // namespace

namespace story {

void PairStories(int originId, std::vector<r_character_story>& masterOut,
                 std::vector<p_character_story>& playerOut) {
    // Both lists are emptied before any early exit, so a second call replaces the old pairs and
    // absent master data leaves no stale ones.
    masterOut.clear();
    playerOut.clear();
    const InitGameManager* master = InitGameManager::Ins();
    const StoryBookDataManager* data = StoryBookDataManager::Ins();
    if (!master)
        return;
    for (const r_character_story& s : master->data_r_character_story) {
        const r_unit* unit = master->UnitRow(s.unit_id);
        const bool ofOrigin = unit && unit->origin_id == originId;
        if (!ofOrigin || !data)
            continue;
        const auto& held = data->StoriesOf(s.unit_id);
        // With master stories 11, 12, 13 and held episodes 13 and 11, story 12 is skipped and both
        // lists become 11, 13: the order is that of the master data, not of the player's list.
        auto mine = std::find_if(held.begin(), held.end(), [&](const p_character_story& p) {
            return p.unit_story_id == s.unit_story_id;
        });
        if (mine == held.end())
            continue;
        // Pushed together or not at all; the unit page indexes both lists with one i, so an extra
        // entry in either would give episode rows the wrong partner.
        masterOut.push_back(s);
        playerOut.push_back(*mine);
    }
}

bool GradeOf(int birthRareType, std::string& text, engine::Color& color) {
    switch (birthRareType) {
        case 1:
            text = "N";
            color = {0.49f, 0.95f, 0.94f, 1};
            return true;
        case 2:
            text = "R";
            color = {0.94f, 0.78f, 0.49f, 1};
            return true;
        case 3:
            text = "SR";
            color = {0.95f, 0.95f, 0.49f, 1};
            return true;
        case 4:
            text = "SSR";
            color = {0.96f, 0.73f, 1.0f, 1};
            return true;
        default:
            return false;
    }
}

}  // namespace story

// ---- the unit row --------------------------------------------------------------------------------------

void pf_Character_Story_Button_Spr::Init_PF_Character_Story_Button(const p_character_affinity& row) {
    affinity = row;
    unit = FirstUnitOfOrigin(row.unit_origin_id);
    story::PairStories(row.unit_origin_id, masterStories, playerStories);
    GameObject* go = gameObject();
    // Without a master unit the card, grade and name keep what the prefab holds, while title and
    // click are still set below.
    if (unit) {
        if (auto* card = engine::kit::Widget<UnitCardCtr>(go, "Card"))
            card->Update_Ref_R_Card(*unit);
        SetGrade(go, "Grade_Label", unit->birth_rare_type);
        engine::kit::SetLabel(go, "Name_Label", unit->name);
    }
    engine::kit::SetLabel(
        go, "Title_Label",
        masterStories.empty() ? std::string() : masterStories.front().unit_story_main_name.str());
    engine::kit::BindButtonClick(go, this, &pf_Character_Story_Button_Spr::Click_Story_Button);
}

void pf_Character_Story_Button_Spr::Click_Story_Button(GameObject* clicked) {
    EffectManager::Click(clicked);
    SoundManager::PlayEffect(922001);
    // The anchor comes from a callback that may not be set, so it is tested before the call. With
    // no anchor the page is created without a parent and keeps the template's position and scale.
    GameObject* anchor =
        StoryBookSceneServices::Ins().anchorCenter ? StoryBookSceneServices::Ins().anchorCenter() : nullptr;
    const engine::Template* t = StoryTemplate(&PrefabManager::PF_Character_Info_Page);
    if (!t)
        return;
    GameObject* page = engine::Instantiate(*t, anchor ? anchor->transform() : nullptr);
    if (!page)
        return;
    if (anchor) {
        page->transform()->SetLocalPosition(anchor->transform()->localPosition());
        page->transform()->SetLocalScale(anchor->transform()->localScale());
    }
    auto* ctr = page->GetComponent<pf_Character_Info_Page_Ctr>();
    if (!ctr)
        ctr = page->AddComponent<pf_Character_Info_Page_Ctr>();
    ctr->Init_PF_Character_Info_Page_Ctr(affinity);
}

// ---- the unit page -------------------------------------------------------------------------------------

void pf_Character_Info_Page_Ctr::Awake() {
    engine::kit::BindButtonClick(engine::kit::Child(gameObject(), "Back_Button"), this,
                                 &pf_Character_Info_Page_Ctr::Click_Back_Button);
}

void pf_Character_Info_Page_Ctr::Init_PF_Character_Info_Page_Ctr(const p_character_affinity& row) {
    affinity = row;
    if (const UnitDataManager* units = UnitDataManager::Ins()) {
        // The first owned unit of the origin is taken, even if the player holds others of it; on a
        // new page ownedUnit stays empty when there is none.
        for (const p_unit& u : units->p_Unit_List) {
            if (u.origin_id == row.unit_origin_id) {
                ownedUnit = u;
                break;
            }
        }
    }
    unit = FirstUnitOfOrigin(row.unit_origin_id);
    story::PairStories(row.unit_origin_id, masterStories, playerStories);
    Update_LonGold();
    GameObject* page = gameObject();
    if (auto* figure = engine::kit::Widget<engine::UISprite>(page, "Unit_Spr")) {
        // The load runs as a coroutine on the scene manager, not on this page, and may finish
        // later. The sprite's size is set at once, also when there is no scene manager to load it.
        if (SceneManager* scenes = SceneManager::Ins()) {
            scenes->StartCoroutine(
                scenes->LoadSpriteCard_C(2, "Card_C", std::to_string(row.unit_origin_id), figure));
        }
        figure->SetDimensions(540, 960);
    }
    engine::kit::SetLabel(page, "Speech_Label", "");
    if (unit) {
        SetGrade(page, "Grade_Label", unit->birth_rare_type);
        engine::kit::SetLabel(page, "Name_Label", unit->name);
    }
    GameObject* table = engine::kit::Child(page, "ScrollView/Table");
    GameObject* scrollView = engine::kit::Child(page, "ScrollView");
    // Relies on PairStories keeping the lists equally long: playerStories[i] is read without a
    // range check. The first button that can't be made ends the loop, and the page keeps the rows
    // made so far.
    for (size_t i = 0; i < masterStories.size(); ++i) {
        GameObject* button = MakeFrom(&PrefabManager::PF_Character_Reward_Button, table);
        if (!button)
            break;
        button->transform()->SetLocalPosition(table->transform()->localPosition());
        button->transform()->SetLocalScale(table->transform()->localScale());
        auto* drag = button->GetComponent<engine::UIDragScrollView>();
        if (!drag)
            drag = button->AddComponent<engine::UIDragScrollView>();
        if (scrollView)
            drag->scrollView = scrollView->GetComponent<engine::UIScrollView>();
        auto* ctr = button->GetComponent<pf_Character_Reward_Button_Ctr>();
        if (!ctr)
            ctr = button->AddComponent<pf_Character_Reward_Button_Ctr>();
        ctr->Init_PF_Character_Reward_Button_Ctr(affinity, masterStories[i], playerStories[i]);
    }
    if (auto* grid = table ? table->GetComponent<engine::UIGrid>() : nullptr) {
        grid->Reposition();
        // The callback outlives this call, so it holds a Ref and tests it when it runs instead of
        // capturing the raw pointer.
        engine::Ref<GameObject> view = scrollView;
        grid->onReposition = [view] {
            if (auto* sv = view ? view->GetComponent<engine::UIScrollView>() : nullptr)
                sv->ResetPosition();
        };
    }
}

// Called while the page is set up and again by an episode row after its reload. Without user data
// the labels keep their text; the gold label shows the luna amount.
void pf_Character_Info_Page_Ctr::Update_LonGold() {
    const UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->userData)
        return;
    engine::kit::SetLabel(gameObject(), "Title/Lon_Num_Label",
                          engine::FormatNumber(users->userData->lon, "N0"));
    engine::kit::SetLabel(gameObject(), "Title/Gold_Num_Label",
                          engine::FormatNumber(users->userData->luna, "N0"));
}

void pf_Character_Info_Page_Ctr::Click_Back_Button(GameObject*) {
    SoundManager::PlayEffect(922001);
    engine::Object::Destroy(gameObject());
}

// ---- the episode row -----------------------------------------------------------------------------------

void pf_Character_Reward_Button_Ctr::Awake() {
    // The lookup uses the name of the instantiated object, so renaming the template breaks the
    // link; page then stays null and GetRewardRoutine skips the page's labels.
    if (GameObject* owner = GameObject::Find("pf_Character_Info_Page(Clone)"))
        page = owner->GetComponent<pf_Character_Info_Page_Ctr>();
    engine::kit::BindButtonClick(engine::kit::Child(gameObject(), "Get_Button"), this,
                                 &pf_Character_Reward_Button_Ctr::Click_Get_Button);
    engine::kit::BindButtonClick(gameObject(), this, &pf_Character_Reward_Button_Ctr::Click_Reward_Button);
}

void pf_Character_Reward_Button_Ctr::Init_PF_Character_Reward_Button_Ctr(const p_character_affinity& a,
                                                                         const r_character_story& master,
                                                                         const p_character_story& player) {
    affinity = a;
    masterStory = master;
    playerStory = player;
}

void pf_Character_Reward_Button_Ctr::Click_Get_Button(GameObject*) {
    StartCoroutine(GetRewardRoutine());
}

void pf_Character_Reward_Button_Ctr::Click_Reward_Button(GameObject*) {
    StartCoroutine([]() -> engine::Routine { co_yield nullptr; }());
}

// Runs in a fixed order: wait sprite on, sound, stories reloaded, user data updated, labels
// redrawn, button marked, wait sprite off. There is no early return between the two wait calls, so
// an absent manager or a failed reload still reaches the second one.
engine::Routine pf_Character_Reward_Button_Ctr::GetRewardRoutine() {
    SceneManager* scenes = SceneManager::Ins();
    if (scenes)
        scenes->WaitSpr_On_Off(true, false);
    if (SoundManager* sound = SoundManager::Instance())
        co_await sound->PlaySFX(kClickSound, 1.0f);
    StoryBookDataManager* data = StoryBookDataManager::Ins();
    // Stays false when there is no data manager or the reload fails; the old playerStory is then
    // left alone and the button isn't marked.
    bool reloaded = false;
    if (data) {
        co_await data->Get_p_character_story();
        reloaded = data->lastReloadSucceeded;
    }
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
    // The labels follow the awaited UpdateData so that they show the updated amounts. The scene's
    // callback is optional, and page may be null by now.
    if (StoryBookSceneServices::Ins().updateLonGold)
        StoryBookSceneServices::Ins().updateLonGold();
    if (pf_Character_Info_Page_Ctr* p = page.get())
        p->Update_LonGold();
    // Marked taken only when the reloaded episode says the server paid it.
    bool paid = false;
    if (reloaded && data) {
        for (const p_character_story& s : data->StoriesOf(playerStory.unit_id)) {
            if (s.unit_story_id == playerStory.unit_story_id) {
                playerStory = s;
                paid = s.isreward == 1;
            }
        }
    }
    if (paid) {
        GameObject* get = engine::kit::Child(gameObject(), "Get_Button");
        if (auto* sprite = get ? get->GetComponent<engine::UISprite>() : nullptr)
            sprite->SetSpriteName("btn_6");
        // With its collider off the button no longer receives clicks, so this routine can't be
        // started from it again.
        if (auto* collider = get ? get->GetComponent<engine::BoxCollider>() : nullptr)
            collider->SetEnabled(false);
        if (auto* label = engine::kit::Widget<engine::UILabel>(get, "Label")) {
            label->effectColor = engine::Color(0.39f, 0.39f, 0.39f, 1);
            label->SetText(TextTranslator::GetText("GET_REWARD_COMPLETE"));
        }
        rewardShownTaken = true;
    }
    if (scenes)
        scenes->WaitSpr_On_Off(false, false);
}
