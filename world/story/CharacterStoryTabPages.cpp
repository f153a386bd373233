/*
 * Runs the tabbed character-story list: a frame with currencies and the way back, an index that
 * switches among five tabs, and tab pages that make their own unit buttons. A tab click clears the
 * pages, builds the chosen one, slides it in and recolours the tab buttons, in that order.
 * Building turns affinity records into buttons, parks them off to the right and starts a routine
 * that slides them in one after another. The index keeps the open tab in bState.
 */
#include "world/story/CharacterStoryTabPages.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <array>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/text/Format.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UISprite.h"
#include "world/story/CharacterStoryRarityPages.h"
#include "world/story/CharacterStoryRules.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;
using engine::Vector3;
using namespace story_parts;

namespace {
// The x at which a unit button's slide starts; BuildPage also uses it to park the buttons out of
// view until their turn comes.
constexpr float kOffRight = 800.0f;

}  // namespace

// ---- one tab page --------------------------------------------------------------------------------------

void CharacterStoryTabPage::Awake() {
    // The label is looked up before it is moved to the parent, as its path under this page no
    // longer works afterwards; messageLabel keeps the reference.
    scrollView = engine::kit::Child(gameObject(), "ScrollView");
    table = engine::kit::Child(gameObject(), "ScrollView/Table");
    messageLabel = engine::kit::Child(gameObject(), "Message_Label");
    // Kept out of the page, so it stays in place while the page slides.
    if (GameObject* label = messageLabel.get(); label && transform()->parent()) {
        label->transform()->SetParent(transform()->parent(), true);
    }
}

void CharacterStoryTabPage::GatherAffinityRows() {
    affinityRows.clear();
    const StoryBookDataManager* stories = StoryBookDataManager::Ins();
    const InitGameManager* master = InitGameManager::Ins();
    if (!stories || !master)
        return;
    // The origins whose units have character stories in the master data or among the player's episodes.
    std::vector<int> origins;
    auto addOriginOf = [&](int unitId) {
        const r_unit* unit = master->UnitRow(unitId);
        if (unit && std::find(origins.begin(), origins.end(), unit->origin_id) == origins.end())
            origins.push_back(unit->origin_id);
    };
    for (const r_character_story& s : master->data_r_character_story)
        addOriginOf(s.unit_id);
    for (const auto& [unitId, rows] : stories->data_p_Character_Story_Dic)
        addOriginOf(unitId);
    // Several records of one origin may still pass here; BuildPage reduces them to one.
    for (const p_character_affinity& row : stories->data_p_Character_Affinity_List) {
        if (std::find(origins.begin(), origins.end(), row.unit_origin_id) != origins.end())
            affinityRows.push_back(row);
    }
}

void CharacterStoryTabPage::BuildPage() {
    GatherAffinityRows();
    affinityRows = story::OnePerOrigin(affinityRows);
    if (OrdersByOrigin()) {
        std::stable_sort(affinityRows.begin(), affinityRows.end(),
                         [](const p_character_affinity& a, const p_character_affinity& b) {
                             return a.unit_origin_id < b.unit_origin_id;
                         });
    }
    GameObject* tableObject = table.get();
    const InitGameManager* master = InitGameManager::Ins();
    auto make = [&](const p_character_affinity& row) {
        GameObject* button = MakeFrom(&PrefabManager::PF_Character_Story_Button, tableObject);
        if (!button)
            return;
        const Vector3 at = tableObject->transform()->localPosition();
        button->transform()->SetLocalPosition(Vector3(kOffRight, at.y, 0));
        button->transform()->SetLocalScale(tableObject->transform()->localScale());
        auto* drag = button->GetComponent<engine::UIDragScrollView>();
        if (!drag)
            drag = button->AddComponent<engine::UIDragScrollView>();
        if (scrollView)
            drag->scrollView = scrollView->GetComponent<engine::UIScrollView>();
        auto* ctr = button->GetComponent<pf_Character_Story_Button_Spr>();
        if (!ctr)
            ctr = button->AddComponent<pf_Character_Story_Button_Spr>();
        ctr->Init_PF_Character_Story_Button(row);
        buttons.emplace_back(button);
    };
    for (const p_character_affinity& row : affinityRows) {
        // A page whose Rarity is 0 has no rarity filter: each record gets a button, whatever its
        // units are.
        if (Rarity() == 0) {
            make(row);
            continue;
        }
        if (!master)
            break;
        for (const r_unit& unit : master->data_r_unit_list) {
            // Other pages search the origin's master units for an exact rarity match. An origin
            // with units of rarity 2 and 3 therefore gets a button on a page of either rarity.
            if (unit.origin_id != row.unit_origin_id || unit.birth_rare_type != Rarity())
                continue;
            // Two matching units of one origin would otherwise make two equal buttons; shownRows
            // remembers what this build has given out.
            const bool given =
                std::any_of(shownRows.begin(), shownRows.end(), [&](const p_character_affinity& s) {
                    return s.unit_origin_id == row.unit_origin_id && s.max_affinity == row.max_affinity;
                });
            if (given)
                continue;
            make(row);
            shownRows.push_back(row);
        }
    }
    if (auto* grid = tableObject ? tableObject->GetComponent<engine::UIGrid>() : nullptr) {
        grid->Reposition();
        engine::Ref<GameObject> view = scrollView;
        grid->onReposition = [view] {
            if (auto* sv = view ? view->GetComponent<engine::UIScrollView>() : nullptr)
                sv->ResetPosition();
        };
    }
    // The grid has just laid the buttons out, so each is pushed 800 to the right again: one placed
    // at (0, -120) waits at (800, -120), already at the height the slide reads.
    for (auto& button : buttons) {
        if (GameObject* b = button.get()) {
            const Vector3 p = b->transform()->localPosition();
            b->transform()->SetLocalPosition(Vector3(p.x + kOffRight, p.y, p.z));
        }
    }
    StartCoroutine(CoSlideInButtons());
    // Both lists serve a single build and can go: each button holds its own copy of the record,
    // and the slide routine works from buttons.
    affinityRows.clear();
    shownRows.clear();
    engine::kit::Show(messageLabel.get(), buttons.empty());
}

engine::Routine CharacterStoryTabPage::CoSlideInButtons() {
    // A copy is walked because the routine waits between buttons, and a tab change may clear the
    // list meanwhile. A button whose Ref has become null is skipped, though its wait still passes.
    const std::vector<engine::Ref<GameObject>> order = buttons;
    const auto* own = gameObject()->GetComponent<engine::TweenPosition>();
    for (const engine::Ref<GameObject>& button : order) {
        if (GameObject* b = button.get()) {
            const float y = b->transform()->localPosition().y;
            auto* slide = b->GetComponent<engine::TweenPosition>();
            if (!slide)
                slide = b->AddComponent<engine::TweenPosition>();
            // The page's own tween, if it has one, lends its curve; duration and end points are
            // set after the copy, so they hold whatever the copy brought.
            if (own)
                slide->CopyCurveFrom(*own);
            slide->duration = 0.3f;
            slide->from = Vector3(kOffRight, y, 0);
            slide->to = Vector3(-1.5f, y, 0);
            slide->ResetToBeginning();
            slide->PlayForward();
        }
        // The pause is shorter than the slide, so neighbours overlap: the first button starts at 0
        // s, the second at 0.1 s and the fourth at 0.3 s, about when the first arrives.
        co_await engine::WaitForSeconds(0.1f);
    }
}

void CharacterStoryTabPage::DestroyPrefabs() {
    DestroyAll(buttons);
}

void CharacterStoryTabPage::OFF_Message_Label() {
    engine::kit::Show(messageLabel.get(), false);
}

// ---- the tab bar ---------------------------------------------------------------------------------------

namespace {
// Both arrays are indexed by CharacterStoryIndexTab cast to a number, so their order must follow
// the enum and each other.
constexpr std::array<const char*, 5> kPageNames = {"New_Page", "C_Page", "R_Page", "SR_Page", "S_Page"};
constexpr std::array<const char*, 5> kButtonNames = {"Button_List/New_Button", "Button_List/C_Button",
                                                     "Button_List/R_Button", "Button_List/SR_Button",
                                                     "Button_List/S_Button"};
}  // namespace

void Character_Story_Index_Page_Ctr::Awake() {
    for (int i = 0; i < 5; ++i) {
        const auto tab = static_cast<CharacterStoryIndexTab>(i);
        engine::kit::BindButtonClick(engine::kit::Child(gameObject(), kButtonNames[static_cast<size_t>(i)]),
                                     this, [tab](Character_Story_Index_Page_Ctr* me) { me->Click_Tab(tab); });
    }
}

CharacterStoryTabPage* Character_Story_Index_Page_Ctr::Page(CharacterStoryIndexTab tab) const {
    return engine::kit::Widget<CharacterStoryTabPage>(gameObject(), kPageNames[static_cast<size_t>(tab)]);
}

void Character_Story_Index_Page_Ctr::ClearPages() {
    for (int i = 0; i < 5; ++i) {
        if (CharacterStoryTabPage* page = Page(static_cast<CharacterStoryIndexTab>(i)))
            page->DestroyPrefabs();
    }
    // The labels were moved out of their pages in Awake, so they don't leave with a page that
    // slides away and have to be hidden here.
    for (int i = 0; i < 5; ++i) {
        if (CharacterStoryTabPage* page = Page(static_cast<CharacterStoryIndexTab>(i)))
            page->OFF_Message_Label();
    }
}

// Needs the old and the new tab, so callers run it before they change bState. An absent page is
// passed as null; without a scene manager nothing slides.
void Character_Story_Index_Page_Ctr::SlidePages(CharacterStoryIndexTab from, CharacterStoryIndexTab to) {
    SceneManager* scenes = SceneManager::Ins();
    CharacterStoryTabPage* out = Page(from);
    CharacterStoryTabPage* in = Page(to);
    if (!scenes)
        return;
    StartCoroutine(scenes->Tween_Page(out ? out->transform() : nullptr, 0.1f, in ? in->transform() : nullptr,
                                      1500, 0.3f));
}

void Character_Story_Index_Page_Ctr::Init_Character_Story_Index_Page() {
    if (bState != CharacterStoryIndexTab::New)
        SlidePages(bState, CharacterStoryIndexTab::New);
    bState = CharacterStoryIndexTab::New;
    InitButtonState();
}

void Character_Story_Index_Page_Ctr::Click_Tab(CharacterStoryIndexTab tab) {
    // A click on the open tab stops here, before its buttons would be destroyed and rebuilt.
    if (tab == bState)
        return;
    SoundManager::PlayEffect(922001);
    // Clearing must come before BuildPage: run afterwards, it would remove the new buttons and
    // hide the new page's message.
    ClearPages();
    if (CharacterStoryTabPage* page = Page(tab))
        page->BuildPage();
    SlidePages(bState, tab);
    bState = tab;
    InitButtonState();
}

void Character_Story_Index_Page_Ctr::InitButtonState() {
    for (int i = 0; i < 5; ++i) {
        GameObject* button = engine::kit::Child(gameObject(), kButtonNames[static_cast<size_t>(i)]);
        const bool current = i == static_cast<int>(bState);
        // Each button first gets the unselected look, then the current one is overridden, so the
        // tab that was open before needs no tracking.
        engine::kit::Show(engine::kit::Child(button, "Back_Spr"), false);
        if (auto* label = engine::kit::Widget<engine::UILabel>(button, "Label"))
            label->SetColor(engine::Color(0.66f, 0.66f, 0.66f, 1));
        if (current) {
            engine::kit::Show(engine::kit::Child(button, "Back_Spr"), true);
            if (auto* label = engine::kit::Widget<engine::UILabel>(button, "Label"))
                label->SetColor(engine::Color(0.71f, 1.0f, 0.98f, 1));
        }
    }
}

// ---- the frame -----------------------------------------------------------------------------------------

void Character_Story_Page_Ctr::Awake() {
    engine::kit::BindButtonClick(engine::kit::Child(gameObject(), "Back_Button"), this,
                                 &Character_Story_Page_Ctr::Click_Back_Button);
}

// Without loaded user data the labels stay as they are; the gold label shows the luna amount.
void Character_Story_Page_Ctr::Update_LonGold() {
    const UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->userData)
        return;
    engine::kit::SetLabel(gameObject(), "Title_Spr_02/Lon_Obj/Lon_Num_Label",
                          engine::FormatNumber(users->userData->lon, "N0"));
    engine::kit::SetLabel(gameObject(), "Title_Spr_02/Gold_Obj/Gold_Num_Label",
                          engine::FormatNumber(users->userData->luna, "N0"));
}

void Character_Story_Page_Ctr::Click_Back_Button(GameObject* clicked) {
    EffectManager::Click(clicked);
    SoundManager::PlayEffect(922001);
    // The main page is asked for first, if the scene supplied the callback; then the tabs drop
    // their buttons and messages, so no old rows are left behind.
    if (StoryBookSceneServices::Ins().returnMainPage)
        StoryBookSceneServices::Ins().returnMainPage(0);
    if (auto* index =
            engine::kit::Widget<Character_Story_Index_Page_Ctr>(gameObject(), "Character_Story_Index_Page"))
        index->ClearPages();
}
