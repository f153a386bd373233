/*
 * Shows the player's units that have character stories, split over three rarity tabs.
 * Init_UnitList gathers and sorts the units of the current tab, and InitCharacterStoryList then
 * builds one row for each, so the two must run in that order. Changing the tab or the sorting goes
 * through both again. unitList carries the result between them, rowObjects remembers the rows to
 * destroy, and currentTab decides which units are taken.
 */
#include "world/story/CharacterStoryPageCtr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "units/UnitDataManager.h"
#include "world/story/CharacterStoryButtons.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;
using story::CharacterStoryTab;
using namespace story_parts;

namespace {
// Indexed by the numeric value of CharacterStoryTab, so the order here must follow the enum.
constexpr const char* kTabPaths[] = {"Button_List/N", "Button_List/R", "Button_List/SR"};
constexpr const char* kSortPopup = "Prefab/PopUp/PF_Sort_Popup";

}  // namespace

GameObject* CharacterStoryPageCtr::Tab(CharacterStoryTab tab) const {
    return engine::kit::Child(gameObject(), kTabPaths[static_cast<int>(tab)]);
}

void CharacterStoryPageCtr::BindParts() {
    // Each button's handler captures its own tab by value, so one Click_Tab serves all three.
    for (CharacterStoryTab tab : {CharacterStoryTab::N, CharacterStoryTab::R, CharacterStoryTab::SR}) {
        engine::kit::BindButtonClick(Tab(tab), this,
                                     [tab](CharacterStoryPageCtr* me) { me->Click_Tab(tab); });
    }
    engine::kit::BindButtonClick(engine::kit::Child(gameObject(), "Button_List/Sort"), this,
                                 &CharacterStoryPageCtr::Click_Sort_Button);
    GameObject* sortPopup = engine::kit::Child(gameObject(), "PF_Sort_Popup");
    // A popup already under the page is reused. A new one is given the same name that the lookup
    // uses, so a later call finds it instead of making another.
    if (!sortPopup) {
        // The page carries the shared sort popup, made once.
        sortPopup = engine::InstantiateResource(kSortPopup, gameObject()->transform());
        if (sortPopup) {
            sortPopup->SetName("PF_Sort_Popup");
            sortPopup->SetActive(false);
        }
    }
    sortPopupCtr = sortPopup ? sortPopup->GetComponent<PF_Sort_Popup_Ctr>() : nullptr;
    if (PF_Sort_Popup_Ctr* sort = sortPopupCtr.get()) {
        // The chosen top and bottom orders come back through this callback to OnSortChosen.
        sort->InitPopup(SortPopupKind::CHARSTORY,
                        engine::kit::WhileAlive(this, [](CharacterStoryPageCtr* me, int top, int bottom) {
                            me->OnSortChosen(top, bottom);
                        }));
    }
}

// Rows and units are dropped together, so no row of the former list stays beside the new ones.
void CharacterStoryPageCtr::ClearUnitButtons() {
    DestroyAll(rowObjects);
    unitList.clear();
}

void CharacterStoryPageCtr::Init_UnitList() {
    // The list kind first: the sort popup reads its stored choices by it when it is set up.
    if (SceneManager* scenes = SceneManager::Ins()) {
        scenes->listTopState = static_cast<int>(SortListKind::Sortcharstorylist);
        scenes->listBottomState = static_cast<int>(SortListKind::Sortcharstorylist);
    }
    Parts();
    ClearUnitButtons();
    BattleDataManager* battle = BattleDataManager::Ins();
    // After a character battle the page switches to the tab of that unit's rarity, because the
    // unit's row has to be built for its info page to reopen.
    if (battle && battle->s_Type == BattleDataManager::StoryType::CHARACTER && battle->storyUnit) {
        currentTab = story::TabOfRarity(battle->storyUnit->birth_rare_type);
        RefreshTabButtons();
    }
    std::vector<int> withStories;
    if (StoryBookDataManager* stories = StoryBookDataManager::Ins()) {
        // The dictionary is keyed by unit id, so its keys are the units that have stories.
        for (const auto& [unitId, rows] : stories->data_p_Character_Story_Dic)
            withStories.push_back(unitId);
    }
    const UnitDataManager* units = UnitDataManager::Ins();
    unitList = story::UnitsOfTab(units ? units->p_Unit_List : std::vector<p_unit>{}, currentTab, withStories);
    // The marks are refreshed with each rebuild, for all three tabs and not just the current one.
    CheckCharacterStory();
    // The stored sort choices are used here, with 0 for both when nothing has been saved.
    Sort_UnitList(engine::PlayerPrefs::GetInt("TopSortcharstorylist", 0),
                  engine::PlayerPrefs::GetInt("BottomSortcharstorylist", 0));
}

void CharacterStoryPageCtr::InitCharacterStoryList() {
    gameObject()->SetActive(true);
    GameObject* scrollView = engine::kit::Child(gameObject(), "StoryList/ScrollView");
    GameObject* table = engine::kit::Child(gameObject(), "StoryList/ScrollView/Table");
    StoryBookDataManager* stories = StoryBookDataManager::Ins();
    // Rows follow the order of unitList, which therefore has to be sorted before this runs.
    for (const p_unit& unit : unitList) {
        GameObject* row = MakeFrom(&PrefabManager::PF_Character_Story_Button, table);
        // All rows come from the same template, so a failure to make one ends the loop.
        if (!row)
            break;
        row->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
        // Recorded before SetUp, which may itself destroy the row.
        rowObjects.emplace_back(row);
        auto* button = row->GetComponent<pf_CharacterStoryButtonCtr>();
        if (!button)
            button = row->AddComponent<pf_CharacterStoryButtonCtr>();
        button->SetUp(unit, stories ? stories->StoriesOf(unit.unit_id) : std::vector<p_character_story>{});
    }
    // The message for an empty list appears only when rowObjects holds nothing.
    engine::kit::Show(engine::kit::Child(gameObject(), "StoryList/Message_Label"), rowObjects.empty());
    Relayout(scrollView, table, true);
}

void CharacterStoryPageCtr::CheckCharacterStory() {
    // All icons are switched off first, so old marks vanish even when the data is missing and the
    // method returns early.
    for (CharacterStoryTab tab : {CharacterStoryTab::N, CharacterStoryTab::R, CharacterStoryTab::SR}) {
        engine::kit::Show(engine::kit::Child(Tab(tab), "Check_Icon"), false);
    }
    StoryBookDataManager* stories = StoryBookDataManager::Ins();
    const UnitDataManager* units = UnitDataManager::Ins();
    if (!stories || !units)
        return;
    storyList.clear();
    for (const p_character_story& s : stories->data_p_Character_Story_List) {
        // Only stories whose isreward is still 0 can lead to a mark.
        if (s.isreward == 0)
            storyList.push_back(s);
    }
    // Uses the player's full unit list, since unitList holds only the current tab. The three
    // results are in tab order: index 0 is N, 1 is R and 2 is SR.
    const std::array<bool, 3> marks = story::CheckMarks(storyList, units->p_Unit_List);
    for (int i = 0; i < 3; ++i) {
        if (marks[static_cast<size_t>(i)])
            engine::kit::Show(engine::kit::Child(Tab(static_cast<CharacterStoryTab>(i)), "Check_Icon"), true);
    }
}

void CharacterStoryPageCtr::Sort_UnitList(int top, int bottom) {
    const InitGameManager* master = InitGameManager::Ins();
    // Sorts unitList in place and leaves existing rows alone; they change only when the list is
    // rebuilt. Without master data the affinity table passed is empty.
    story::SortUnits(unitList, top, bottom,
                     master ? master->r_unit_affinity_list : std::vector<r_unit_affinity>{});
}

void CharacterStoryPageCtr::Click_Back_Button(GameObject*) {
    BackOff("Click_Back_Button");
    gameObject()->SetActive(false);
    StoryBookSceneServices& scene = StoryBookSceneServices::Ins();
    // The scene's callbacks are optional, so each is tested before it is called.
    if (scene.returnMainPage)
        scene.returnMainPage(0);
    if (scene.setStationName)
        scene.setStationName(TextTranslator::GetText("MENU_BUTTON_STORY_BOOK"));
    if (scene.backButtonRegisterAndTitle)
        scene.backButtonRegisterAndTitle();
}

void CharacterStoryPageCtr::Click_Tab(CharacterStoryTab tab) {
    // A click on the open tab returns before the sound and the rebuild.
    if (tab == currentTab)
        return;
    SoundManager::PlayEffect(922001);
    // Has to be set before the calls below, which read it to colour the buttons and to pick the
    // units.
    currentTab = tab;
    RefreshTabButtons();
    Init_UnitList();
    InitCharacterStoryList();
}

void CharacterStoryPageCtr::RefreshTabButtons() {
    for (CharacterStoryTab tab : {CharacterStoryTab::N, CharacterStoryTab::R, CharacterStoryTab::SR}) {
        GameObject* button = Tab(tab);
        // Exactly one tab matches; the others are set back to the plain sprite, no outline and the
        // normal colour.
        const bool selected = tab == currentTab;
        if (auto* back = engine::kit::Widget<engine::UISprite>(button, "Back_Spr"))
            back->SetSpriteName(selected ? "invitation_tab" : "invitation_tab_b");
        if (auto* label = engine::kit::Widget<engine::UILabel>(button, "Label")) {
            label->effectStyle = selected ? engine::UILabel::Effect::Outline : engine::UILabel::Effect::None;
            label->SetColor(selected ? selectedTabColor : normalTabColor);
        }
    }
}

void CharacterStoryPageCtr::Click_Sort_Button(GameObject* clicked) {
    EffectManager::Click(clicked);
    if (PF_Sort_Popup_Ctr* sort = sortPopupCtr.get()) {
        // Shown with its close on the back key.
        sort->OpenPopup();
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->PopupOpenEffect(sort->gameObject(), 0.7f);
    }
}

void CharacterStoryPageCtr::OnSortChosen(int top, int bottom) {
    // Init_UnitList clears the old rows, without which the new ones would be added after them. It
    // also sorts by the stored choices, so the second sort below applies the orders just chosen,
    // whatever is stored.
    Init_UnitList();
    Sort_UnitList(top, bottom);
    InitCharacterStoryList();
}
