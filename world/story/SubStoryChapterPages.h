// The eight chapter pages of the story book's sub story. They are one page with a chapter each:
// a fill lists the chapter's sub-story episodes as buttons in a scrolling table and slides them in
// from the right one after another; the index and the sub-story page empty them and switch their
// buttons' touch.
#pragma once

#include <string>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class SubStoryChapterPage : public engine::Component {
  public:
    static constexpr const char* kButtonTemplate = "Prefab/P_StoryBook/pf_Sub_Story_Reward_Button";

    explicit SubStoryChapterPage(int continentId) : continentId_(continentId) {}

    // The button template's resource path, set in the scene.
    std::string buttonTemplatePath = kButtonTemplate;
    PrefabRef buttonTemplate;
    engine::Ref<engine::GameObject> scrollView;
    engine::Ref<engine::GameObject> table;
    std::vector<engine::Ref<engine::GameObject>> buttons;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields) override;
    int ContinentId() const { return continentId_; }

    // Adds the chapter's buttons (it does not empty the page first) and starts their slide-in.
    void FillPage();
    void DestroyPrefabs();
    void Off_Box_Collider() { SetColliders(false); }
    void On_Box_Collider() { SetColliders(true); }

  private:
    engine::Routine CoSlideInButtons();
    void SetColliders(bool on);
    int continentId_;
};

class SChapter01_Page_Ctr : public SubStoryChapterPage {
  public:
    SChapter01_Page_Ctr() : SubStoryChapterPage(310101) {}
    void Init_SChapter01Page() { FillPage(); }
};
class SChapter02_Page_Ctr : public SubStoryChapterPage {
  public:
    SChapter02_Page_Ctr() : SubStoryChapterPage(310102) {}
    void Init_SChapter02Page() { FillPage(); }
};
class SChapter03_Page_Ctr : public SubStoryChapterPage {
  public:
    SChapter03_Page_Ctr() : SubStoryChapterPage(310103) {}
    void Init_SChapter03Page() { FillPage(); }
};
class SChapter04_Page_Ctr : public SubStoryChapterPage {
  public:
    SChapter04_Page_Ctr() : SubStoryChapterPage(310104) {}
    void Init_SChapter04Page() { FillPage(); }
};
class SChapter05_Page_Ctr : public SubStoryChapterPage {
  public:
    SChapter05_Page_Ctr() : SubStoryChapterPage(310105) {}
    void Init_SChapter05Page() { FillPage(); }
};
class SChapter06_Page_Ctr : public SubStoryChapterPage {
  public:
    SChapter06_Page_Ctr() : SubStoryChapterPage(310106) {}
    void Init_SChapter06Page() { FillPage(); }
};
class SChapter07_Page_Ctr : public SubStoryChapterPage {
  public:
    SChapter07_Page_Ctr() : SubStoryChapterPage(310107) {}
    void Init_SChapter07Page() { FillPage(); }
};
class SChapter08_Page_Ctr : public SubStoryChapterPage {
  public:
    SChapter08_Page_Ctr() : SubStoryChapterPage(310108) {}
    void Init_SChapter08Page() { FillPage(); }
};
