/*
 * Keeps the row of chapter tabs and moves between the chapter pages. The state shared by the
 * methods is bState, the zero-based index of the chapter shown: the slide reads it as the page to
 * leave and the tab drawing reads it as the tab to light. A change of chapter therefore slides
 * first, stores the new state next and redraws the tabs last.
 */
#include "world/story/Sub_Story_Index_Page_Ctr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "world/story/StoryBookPageParts.h"
#include "world/story/StoryPageParts.h"
#include "world/story/SubStoryChapterPages.h"

using engine::GameObject;
using namespace story_parts;

namespace {

constexpr int kFirstContinent = 310101;
constexpr int kTabPadding = 41;
constexpr float kSlideDelay = 0.1f;
constexpr int kSlideDistance = 1500;
constexpr float kSlideSeconds = 0.3f;
const engine::Color kNormalLabel{0.66f, 0.66f, 0.66f, 1};
const engine::Color kSelectedLabel{0.71f, 1.0f, 0.98f, 1};

// Pads the chapter to two digits to match the child names: "SChapter", 3 and "_Page" give
// "SChapter03_Page".
std::string Numbered(const char* head, int chapter, const char* tail) {
    return std::string(head) + (chapter < 10 ? "0" : "") + std::to_string(chapter) + tail;
}

}  // namespace

void Sub_Story_Index_Page_Ctr::Awake() {
    scrollView = engine::kit::Child(gameObject(), "Button_List/ScrollView");
    table = engine::kit::Child(scrollView.get(), "Table");
    for (int i = 0; i < kChapters; ++i) {
        const auto at = static_cast<size_t>(i);
        GameObject* tab = engine::kit::Child(table.get(), Numbered("SChapter", i + 1, "_Button"));
        chapterButtons[at] = tab;
        chapterButtonBacks[at] = engine::kit::Child(tab, "Back_Spr");
        chapterButtonLabels[at] = engine::kit::Child(tab, "Label");
        chapterPages[at] = engine::kit::Child(gameObject(), Numbered("SChapter", i + 1, "_Page"));
        // The handler captures its own copy of the one-based chapter number, since it runs long
        // after the loop has ended.
        const int chapter = i + 1;
        engine::kit::BindButtonClick(
            tab, this, [chapter](Sub_Story_Index_Page_Ctr* me) { me->Click_Chapter_Button(chapter); });
    }
}

// Takes a zero-based index and gives null outside 0 to 7. The component is looked up on each call;
// Sub_Story_Page_Ctr::Awake is what sets the chapter components up on these objects.
SubStoryChapterPage* Sub_Story_Index_Page_Ctr::Page(int index) const {
    if (index < 0 || index >= kChapters)
        return nullptr;
    return engine::kit::Widget<SubStoryChapterPage>(chapterPages[static_cast<size_t>(index)], "");
}

// Both arguments index the page array without a check, so callers must pass 0 to 7. A page object
// that is missing goes to the tween as a null transform.
void Sub_Story_Index_Page_Ctr::RunTweenPage(int from, int to) {
    SceneManager* scene = SceneManager::Ins();
    if (!scene)
        return;
    GameObject* out = chapterPages[static_cast<size_t>(from)].get();
    GameObject* in = chapterPages[static_cast<size_t>(to)].get();
    StartCoroutine(scene->Tween_Page(out ? out->transform() : nullptr, kSlideDelay,
                                     in ? in->transform() : nullptr, kSlideDistance, kSlideSeconds));
}

void Sub_Story_Index_Page_Ctr::Init_Sub_Story_Index_Page() {
    // Slides while bState still names the old chapter; setting it first would make SlideToChapter
    // see chapter 1 as already shown and return. Filling the page is left to the caller.
    SlideToChapter(1);
    bState = ChapterState::SChapter01;
    InitButtonInfo();
    InitButtonState();
}

void Sub_Story_Index_Page_Ctr::InitButtonInfo() {
    for (int i = 0; i < kChapters; ++i) {
        const auto at = static_cast<size_t>(i);
        // Shows every back sprite while the sizes are set, so InitButtonState has to follow to
        // hide all but the selected one.
        engine::kit::Show(chapterButtonBacks[at].get(), true);
        auto* label = engine::kit::Widget<engine::UILabel>(chapterButtonLabels[at], "");
        // Tab index 2 asks for continent 310103, the same id the third chapter page is built with.
        if (label)
            label->SetText(story_pages::ContinentName(kFirstContinent + i));
        auto* back = engine::kit::Widget<engine::UISprite>(chapterButtonBacks[at], "");
        // The text is set before the width is read. A label 100 wide gives a back sprite 141 wide,
        // and the touch area takes the sprite's size.
        if (back && label)
            back->SetWidth(label->width() + kTabPadding);
        if (auto* touch = engine::kit::Widget<engine::BoxCollider>(chapterButtons[at], ""); touch && back)
            touch->size =
                engine::Vector3(static_cast<float>(back->width()), static_cast<float>(back->height()), 0);
    }
    story_pages::LayOutResettingScroll(table.get(), scrollView.get());
}

// Resets all tabs before lighting the one in bState, so the previously selected tab needs no
// separate handling.
void Sub_Story_Index_Page_Ctr::InitButtonState() {
    for (int i = 0; i < kChapters; ++i) {
        const auto at = static_cast<size_t>(i);
        engine::kit::Show(chapterButtonBacks[at].get(), false);
        if (auto* label = engine::kit::Widget<engine::UILabel>(chapterButtonLabels[at], ""))
            label->SetColor(kNormalLabel);
    }
    const auto shown = static_cast<size_t>(bState);
    engine::kit::Show(chapterButtonBacks[shown].get(), true);
    if (auto* label = engine::kit::Widget<engine::UILabel>(chapterButtonLabels[shown], ""))
        label->SetColor(kSelectedLabel);
}

void Sub_Story_Index_Page_Ctr::Click_Chapter_Button(int chapter) {
    const int index = chapter - 1;
    // A press on the tab already shown is ignored, with no sound and no refill.
    if (index < 0 || index >= kChapters || static_cast<int>(bState) == index)
        return;
    SoundManager::PlayEffect(922001);
    // Empties the page being left as well. As FillPage only appends, this is also what keeps a
    // chapter from listing its buttons twice when it is chosen again.
    for (int i = 0; i < kChapters; ++i) {
        if (i == index)
            continue;
        if (SubStoryChapterPage* page = Page(i))
            page->DestroyPrefabs();
    }
    if (SubStoryChapterPage* page = Page(index))
        page->FillPage();
    // With chapter 1 shown, a press on tab 3 slides from 0 to 2 and only then stores 2.
    RunTweenPage(static_cast<int>(bState), index);
    bState = static_cast<ChapterState>(index);
    InitButtonState();
}

// Only starts the slide; bState, the tabs and the page contents are the caller's to update.
void Sub_Story_Index_Page_Ctr::SlideToChapter(int chapter) {
    const int index = chapter - 1;
    if (index < 0 || index >= kChapters || static_cast<int>(bState) == index)
        return;
    RunTweenPage(static_cast<int>(bState), index);
}
