/*
 * Runs the story book's main-story page: chapter tabs, the page shown under them and the way back.
 * OpenFromStoryBook resets the tabs through Init_Main_Story_Index_Page and then fills chapter 1. A
 * tab click empties the other chapters' pages, shows the clicked one and fills it by its continent
 * id. bState holds the index of the page on screen, and both the page switch and the tab colours
 * read it, so the order in which it changes matters. Click_Back_Button empties the chapter pages
 * and hands the screen back to the story book.
 */
#include "world/story/Main_Story_Page_Ctr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/ui/UISprite.h"
#include "world/story/StoryBookPageParts.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/StoryBook_MainStory_Page_Ctr.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;
using namespace story_parts;

namespace {

// Tab indices count from zero while the object names count from one, so index 0 looks up
// "Chapter01_Button".
std::string TabName(int index) {
    return engine::Format("Chapter{0:00}_Button", index + 1);
}
std::string PageName(int index) {
    return engine::Format("Chapter{0:00}_Page", index + 1);
}

StoryBook_MainStory_Page_Ctr* PageCtrOn(GameObject* page) {
    return engine::kit::EnsureWidget<StoryBook_MainStory_Page_Ctr>(page, "");
}

}  // namespace

// ---- the chapter tabs ----------------------------------------------------------------------------------

void Main_Story_Index_Page_Ctr::CacheParts() {
    // scrollView doubles as the "already cached" mark, so the click handlers below are not bound
    // again on a later opening.
    if (scrollView)
        return;
    chapterCount = StoryBookScene_Manager::Btn_Count;
    scrollView = engine::kit::Child(gameObject(), "Button_List/ScrollView");
    table = engine::kit::Child(scrollView.get(), "Table");
    // The four lists get the same length, so an index that fits one fits the others. An entry can
    // still be null when its child is not found.
    chapterButtons.assign(static_cast<size_t>(chapterCount), {});
    chapterButtonBacks.assign(static_cast<size_t>(chapterCount), {});
    chapterButtonLabels.assign(static_cast<size_t>(chapterCount), {});
    chapterPages.assign(static_cast<size_t>(chapterCount), {});
    for (int i = 0; i < chapterCount; ++i) {
        const auto at = static_cast<size_t>(i);
        GameObject* tab = engine::kit::Child(table.get(), TabName(i));
        chapterButtons[at] = tab;
        chapterButtonBacks[at] = engine::kit::Child(tab, "Back_Spr");
        chapterButtonLabels[at] = engine::kit::Child(tab, "Label");
        chapterPages[at] = engine::kit::Child(gameObject(), PageName(i));
        engine::kit::BindButtonClick(tab, this, &Main_Story_Index_Page_Ctr::Click_Chapter_Button);
    }
    messageLabel = engine::kit::Child(gameObject(), "Message_Label");
    engine::kit::Show(messageLabel.get(), false);
}

// Gives null for an index outside the list. The list is empty until CacheParts has run, so before
// that every index gives null.
StoryBook_MainStory_Page_Ctr* Main_Story_Index_Page_Ctr::PageCtr(int index) const {
    if (index < 0 || index >= static_cast<int>(chapterPages.size()))
        return nullptr;
    return PageCtrOn(chapterPages[static_cast<size_t>(index)].get());
}

// Hides the page bState names, then shows the requested one: with bState at 2 and index 5, page 2
// goes and page 5 appears. Callers must set bState afterwards, or the old page stays visible under
// the new one.
void Main_Story_Index_Page_Ctr::ShowChapterPage(int index) {
    const auto shown = static_cast<size_t>(bState);
    if (shown < chapterPages.size())
        engine::kit::Show(chapterPages[shown].get(), false);
    if (index >= 0 && static_cast<size_t>(index) < chapterPages.size())
        engine::kit::Show(chapterPages[static_cast<size_t>(index)].get(), true);
}

void Main_Story_Index_Page_Ctr::Init_Main_Story_Index_Page() {
    CacheParts();
    // bState may still name the chapter left open on the last visit, and this call needs it to
    // hide that page, so the reset to Chapter01 follows.
    ShowChapterPage(0);
    bState = ChapterState::Chapter01;
    selectedButton = chapterButtons.empty() ? nullptr : chapterButtons.front().get();
    InitButtonInfo();
    InitButtonState();
}

// Names come from 310101 + i, the same ids in the same order as chapterContinentIds: tab 0 reads
// 310101 and tab 7 reads 310108.
void Main_Story_Index_Page_Ctr::InitButtonInfo() {
    for (int i = 0; i < chapterCount; ++i) {
        const auto at = static_cast<size_t>(i);
        engine::kit::Show(chapterButtonBacks[at].get(), true);
        GameObject* labelObject = chapterButtonLabels[at].get();
        if (auto* label = labelObject ? labelObject->GetComponent<engine::UILabel>() : nullptr)
            label->SetText(story_pages::ContinentName(310101 + i));
    }
    story_pages::LayOutResettingScroll(table.get(), scrollView.get());
}

// Paints the tabs as unselected first and then the bState tab over that, so it needs no record of
// which tab was selected before.
void Main_Story_Index_Page_Ctr::InitButtonState() {
    auto look = [](GameObject* back, GameObject* labelObject, const char* sprite,
                   engine::UILabel::Effect effect, engine::Color color) {
        if (auto* s = back ? back->GetComponent<engine::UISprite>() : nullptr)
            s->SetSpriteName(sprite);
        if (auto* label = labelObject ? labelObject->GetComponent<engine::UILabel>() : nullptr) {
            label->effectStyle = effect;
            label->SetColor(color);
        }
    };
    for (int i = 0; i < chapterCount; ++i) {
        const auto at = static_cast<size_t>(i);
        look(chapterButtonBacks[at].get(), chapterButtonLabels[at].get(), kNormalTabSprite,
             engine::UILabel::Effect::None, normalLabelColor);
    }
    const auto shown = static_cast<size_t>(bState);
    if (shown < chapterButtons.size())
        look(chapterButtonBacks[shown].get(), chapterButtonLabels[shown].get(), kSelectedTabSprite,
             engine::UILabel::Effect::Outline, selectedLabelColor);
}

void Main_Story_Index_Page_Ctr::Click_Chapter_Button(GameObject* clicked) {
    if (!clicked)
        return;
    engine::Debug::LogDebug("Main_Story_Index_Page_Ctr: chapter button " + clicked->name() + " touched");
    // Touching the open tab again ends here: no sound, and its page is not filled a second time.
    if (clicked == selectedButton.get())
        return;
    SoundManager::PlayEffect(922001);
    selectedButton = clicked;
    for (int a = 0; a < chapterCount; ++a) {
        StoryBook_MainStory_Page_Ctr* page = PageCtr(a);
        if (chapterButtons[static_cast<size_t>(a)].get() != clicked) {
            if (page)
                page->DestroyPrefabs();
            continue;
        }
        // Still relies on the old bState to hide the previous page; InitButtonState further down
        // needs the new one.
        ShowChapterPage(a);
        if (a <= 7)
            bState = static_cast<ChapterState>(a);
        if (page)
            page->Init_Page(chapterContinentIds[static_cast<size_t>(a)]);
        InitButtonState();
        // The story count is read after Init_Page has filled the page. A missing page counts as
        // one without stories, so the message shows for both.
        engine::kit::Show(messageLabel.get(), !page || page->GetStoryCount() <= 0);
    }
}

// ---- the page ------------------------------------------------------------------------------------------

void Main_Story_Page_Ctr::Awake() {
    GameObject* index = engine::kit::Child(gameObject(), "Main_Story_Index_Page");
    if (index) {
        indexPage = engine::kit::EnsureWidget<Main_Story_Index_Page_Ctr>(index, "");
    }
    // Collected from the objects directly, because the index page's own list stays empty until its
    // first opening.
    chapterPageCtrs.clear();
    for (int i = 0; i < StoryBookScene_Manager::Btn_Count; ++i)
        chapterPageCtrs.emplace_back(PageCtrOn(engine::kit::Child(index, PageName(i))));
}

void Main_Story_Page_Ctr::OpenFromStoryBook() {
    if (Main_Story_Index_Page_Ctr* index = indexPage.get()) {
        // Must come before PageCtr(0), since on the first opening this call fills the list PageCtr
        // reads.
        index->Init_Main_Story_Index_Page();
        if (StoryBook_MainStory_Page_Ctr* first = index->PageCtr(0)) {
            // A page left full by an earlier visit is emptied first, so no episode shows twice.
            first->DestroyPrefabs();
            first->Init_Page(index->chapterContinentIds[0]);
        }
    }
    // The top bar's button and the back list entry both end in Click_Back_Button. The bar passes
    // null, which is fine because the argument is unused.
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->SetBackButtonAction(engine::kit::WhileAlive(
            this, [](Main_Story_Page_Ctr* page) { page->Click_Back_Button(nullptr); }));
    BackOn(kBackName, &Main_Story_Page_Ctr::Click_Back_Button);
}

void Main_Story_Page_Ctr::Click_Back_Button(GameObject* /*clicked*/) {
    BackOff(kBackName);
    gameObject()->SetActive(false);
    StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
    if (book && book->storyBookMain_Page_Ctr)
        book->storyBookMain_Page_Ctr->ReturnMainPage(0);
    if (book)
        book->Set_StationName(TextTranslator::GetText("MENU_BUTTON_STORY_BOOK"));
    // Empties the chapter pages even when there is no story book manager, and not just the page on
    // screen.
    for (auto& page : chapterPageCtrs)
        if (StoryBook_MainStory_Page_Ctr* p = page.get())
            p->DestroyPrefabs();
    if (book)
        book->BackButtonRegisterAndTitle();
}
