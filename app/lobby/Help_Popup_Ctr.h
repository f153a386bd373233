// The help popup and the help buttons that open it. The help texts are a three-level tree of master
// rows: a major topic (the title), middle topics shown as tabs three at a time, and minor topics
// listed as buttons, each with a picture and a text of titled paragraphs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/TextRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

namespace help {

// The pieces of a help text cut at every "[" and every "]\n", empty pieces kept.
std::vector<std::string> SplitHelpText(std::string_view text);

struct Paragraph {
    std::string title;
    std::string body;
};
// The paragraphs shown: "[" title "]\n" body, the next "[" ending the body; text before the first
// "[" is not shown.
std::vector<Paragraph> HelpParagraphs(std::string_view text);

// The middle tabs of one major topic, three to a page.
struct TabPager {
    std::vector<int> numbers;         // distinct middle_num, in row order
    std::vector<std::string> labels;  // distinct middle_num_tk, in row order
    int middlePage = 0;
    bool leftShown = false;
    bool rightShown = false;

    int middleCount() const { return static_cast<int>(numbers.size()); }
    // Shown on opening at middle topic `middle`.
    void Open(int middle);
    void Next();
    void Previous();
    // Index into numbers/labels of tab i (0..2) on this page, or -1 when that tab is hidden.
    int TabIndex(int i) const;
};

}  // namespace help

class Help_Popup_Ctr : public ScreenCtr<Help_Popup_Ctr> {
  public:
    class minor_Button_Ctr {
      public:
        int minorNum = 0;
        engine::GameObject* goButton = nullptr;
        engine::GameObject* active = nullptr;
        std::function<void(int)> callback;
        void SetText(const std::string& text) const;
    };
    class help_Text_Ctr {
      public:
        engine::GameObject* row = nullptr;
        void Set(const help::Paragraph& paragraph) const;
    };

    void InitPopup(int major, int middle);
    void SetMidleTap(int middle);
    void SetMinorTap(int minor);
    void ClickMiddleTab(engine::GameObject* tab);
    void ClickPageArrow(engine::GameObject* arrow);
    void ClosePopup(engine::GameObject* touched);

    int majorNum = 0;
    int middleNum = 0;
    help::TabPager tabs;
    const r_help_text* currentRow = nullptr;
    const std::vector<minor_Button_Ctr>& minorButtons() const { return minorButtons_; }
    const std::vector<help_Text_Ctr>& textRows() const { return textRows_; }
    bool closing() const { return closing_; }

  private:
    void InitUI();
    void RefreshMiddleTabs();

    std::vector<const r_help_text*> majorRows_;
    std::vector<const r_help_text*> middleRows_;
    std::vector<minor_Button_Ctr> minorButtons_;
    std::vector<help_Text_Ctr> textRows_;
    engine::GameObject* popup_ = nullptr;
    engine::GameObject* title_ = nullptr;
    engine::GameObject* tabRoot_ = nullptr;
    engine::GameObject* left_ = nullptr;
    engine::GameObject* right_ = nullptr;
    engine::GameObject* image_ = nullptr;
    engine::GameObject* grid_ = nullptr;
    engine::GameObject* table_ = nullptr;
    engine::UIScrollView* minorScroll_ = nullptr;
    engine::UIScrollView* textScroll_ = nullptr;
    bool closing_ = false;
};

// A help button placed in a screen: its touch opens the popup on its topics.
class Help_Button_Ctr : public engine::Component {
  public:
    int major_num = 0;
    int midle_num = 0;  // 0: the first middle topic

    void Deserialize(const nlohmann::json& fields) override;
    void Start() override;
    Help_Popup_Ctr* OnClickButton(engine::GameObject* button);
};
