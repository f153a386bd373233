// The sub-story page's row of eight chapter tabs: labels and sizes, the selected tab's look, and on a
// tab the other pages emptied, the chosen one filled and the pages slid (the leaving one out to the
// right, the chosen one in from the right).
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SubStoryChapterPage;

class Sub_Story_Index_Page_Ctr : public engine::Component {
  public:
    enum class ChapterState : int {
        SChapter01 = 0,
        SChapter02,
        SChapter03,
        SChapter04,
        SChapter05,
        SChapter06,
        SChapter07,
        SChapter08
    };
    static constexpr int kChapters = 8;

    ChapterState bState = ChapterState::SChapter01;
    engine::Ref<engine::GameObject> scrollView;
    engine::Ref<engine::GameObject> table;
    std::array<engine::Ref<engine::GameObject>, kChapters> chapterButtons;
    std::array<engine::Ref<engine::GameObject>, kChapters> chapterButtonBacks;
    std::array<engine::Ref<engine::GameObject>, kChapters> chapterButtonLabels;
    std::array<engine::Ref<engine::GameObject>, kChapters> chapterPages;

    void Awake() override;
    // Back to chapter 1 and the tabs drawn.
    void Init_Sub_Story_Index_Page();
    void InitButtonInfo();
    void InitButtonState();
    // The tab of chapter `chapter` (1 to 8) pressed.
    void Click_Chapter_Button(int chapter);
    // Slides to the page of chapter `chapter` (1 to 8) unless it is shown.
    void SlideToChapter(int chapter);
    SubStoryChapterPage* Page(int index) const;

  private:
    void RunTweenPage(int from, int to);
};
