// The story book's main-story page: a row of eight chapter tabs (Main_Story_Index_Page_Ctr) over the
// chapters' pages of replay buttons, and the page's own back handling (Main_Story_Page_Ctr).
#pragma once

#include <array>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class StoryBook_MainStory_Page_Ctr;

class Main_Story_Index_Page_Ctr : public engine::Component {
  public:
    enum class ChapterState : int {
        Chapter01 = 0,
        Chapter02,
        Chapter03,
        Chapter04,
        Chapter05,
        Chapter06,
        Chapter07,
        Chapter08
    };
    static constexpr const char* kSelectedTabSprite = "story_tab";
    static constexpr const char* kNormalTabSprite = "story_tab_b";

    int chapterCount = 0;
    std::array<int, 8> chapterContinentIds = {310101, 310102, 310103, 310104, 310105, 310106, 310107, 310108};
    ChapterState bState = ChapterState::Chapter01;
    engine::Ref<engine::GameObject> scrollView;
    engine::Ref<engine::GameObject> table;
    std::vector<engine::Ref<engine::GameObject>> chapterButtons;
    std::vector<engine::Ref<engine::GameObject>> chapterButtonBacks;
    std::vector<engine::Ref<engine::GameObject>> chapterButtonLabels;
    std::vector<engine::Ref<engine::GameObject>> chapterPages;
    engine::Color selectedLabelColor{0.28f, 0.2f, 0.49f, 1};
    engine::Color normalLabelColor{0.56f, 0.55f, 0.69f, 1};
    engine::Ref<engine::GameObject> selectedButton;
    engine::Ref<engine::GameObject> messageLabel;

    // Back to chapter 1, each time the main story is opened.
    void Init_Main_Story_Index_Page();
    void InitButtonInfo();
    void InitButtonState();
    void Click_Chapter_Button(engine::GameObject* clicked);
    // Finds the parts once per scene.
    void CacheParts();
    void ShowChapterPage(int index);
    StoryBook_MainStory_Page_Ctr* PageCtr(int index) const;
};

class Main_Story_Page_Ctr : public ScreenCtr<Main_Story_Page_Ctr> {
  public:
    static constexpr const char* kBackName = "Main_Story_Page_Ctr.Click_Back_Button";

    engine::Ref<Main_Story_Index_Page_Ctr> indexPage;
    std::vector<engine::Ref<StoryBook_MainStory_Page_Ctr>> chapterPageCtrs;

    void Awake() override;
    // What the story book's main-story button does after it showed this page: chapter 1's page and
    // this page's back handler last on the back list.
    void OpenFromStoryBook();
    void Click_Back_Button(engine::GameObject* clicked);
    // Around a replay; the episode buttons stay touchable.
    void On_Main_Button_Box_Collider() {}
    void Off_Main_Button_Box_Collider() {}
};
