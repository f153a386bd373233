/*
 * Builds two rows of tabs under a window and keeps their markers and labels in step with the
 * choice. BuildTabs must come first, since the other non-static methods index the vectors and use
 * the markers it fills. Presses only reach the window's callbacks with the tab's number; the
 * window then calls MarkTop, ShowBottomRow and MarkBottom itself.
 */
#include "social/myroom/windows/RoomTabs.h"

#include <string>

#include "data/TextTranslator.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr int kThemeType = 5;
constexpr const char* kKindNames2[] = {"MYROOM_TYPE11", "MYROOM_TYPE2", "MYROOM_TYPE3", "MYROOM_TYPE4",
                                       "COMMON_PROPS"};
constexpr const char* kKindNames3[] = {"MYROOM_TYPE16", "r_myroom_product_product_name_51040209",
                                       "MYROOM_TYPE15", "MYROOM_TYPE13", "MYROOM_TYPE14"};

}  // namespace

bool RoomTabs::ListedUnderTab(const r_myroom_product& row, int top, int bottom) {
    if (top == 1)
        return row.product_type == kThemeType;
    // For top tab 2, sub-tabs 0 to 4 match tab_number 11 to 15; for top tab 3 they match 21 to 25.
    // Themes are kept out even if their tab_number would fit.
    return row.product_type != kThemeType && row.tab_number + 9 == bottom + 10 * top;
}

void RoomTabs::BuildTabs(engine::GameObject* window, int top_tabs, std::function<void(int)> on_top,
                         std::function<void(int)> on_bottom) {
    using myroom_parts::Made;
    using myroom_parts::Part;
    const auto row = [window](const char* name, int count, const std::function<void(int)>& pressed,
                              std::vector<engine::GameObject*>& tabs, std::vector<engine::UILabel*>& labels) {
        // Emptied first so that building again does not leave old tabs ahead of the new ones and
        // shift every index.
        tabs.clear();
        labels.clear();
        for (int i = 0; i < count; ++i) {
            const std::string path = std::string(name) + "/Tab" + std::to_string(i);
            // The closure copies the callback and the index, so it remains usable after BuildTabs
            // and its parameters are gone.
            engine::EventDelegate::Set(Part<engine::UIButton>(window, path)->onClick,
                                       [pressed, i](engine::GameObject*) { pressed(i); });
            tabs.push_back(Made(window, path));
            labels.push_back(Part<engine::UILabel>(window, path + "/Label"));
        }
    };
    row("TopTab", top_tabs, on_top, topTab, topTxt);
    bottomTabObj = Made(window, "BottomTab");
    row("BottomTab", kBottomTabs, on_bottom, bottomTab, bottomTxt);
    selectedTopTab = Made(window, "TopTab/selected");
    selectedBottomTab = Made(window, "BottomTab/selected");
}

// Copying the local position works because the marker and the tabs are all children of TopTab. The
// tab must be a valid index; it is not checked.
void RoomTabs::MarkTop(int tab) {
    selectedTopTab->transform()->SetLocalPosition(
        topTab[static_cast<size_t>(tab)]->transform()->localPosition());
}

// Only the marker returns to the first sub-tab here. selectedBottom and the label colours stay as
// they were until MarkBottom is called.
void RoomTabs::ShowBottomRow(int tab) {
    selectedBottomTab->transform()->SetLocalPosition(bottomTab[0]->transform()->localPosition());
    // Returns before the sub-tabs are switched, so their visibility and names remain those of the
    // top tab shown before.
    if (tab == kKeepRowTab) {
        selectedBottomTab->SetActive(true);
        return;
    }
    const bool kinds = tab == 2 || tab == 3;
    selectedBottomTab->SetActive(kinds);
    for (engine::GameObject* t : bottomTab)
        t->SetActive(kinds);
    if (!kinds)
        return;
    const auto& names = tab == 2 ? kKindNames2 : kKindNames3;
    for (int i = 0; i < kBottomTabs; ++i)
        bottomTxt[static_cast<size_t>(i)]->SetText(TextTranslator::GetText(names[i]));
}

void RoomTabs::MarkBottom(int tab) {
    selectedBottomTab->transform()->SetLocalPosition(
        bottomTab[static_cast<size_t>(tab)]->transform()->localPosition());
    // The old label is reset before the new one is coloured, so pressing the sub-tab already
    // chosen still ends with it white. The range check lets selectedBottom hold a value outside 0
    // to 4 for no previous choice; the new tab itself must be in range.
    if (selectedBottom >= 0 && selectedBottom < kBottomTabs) {
        engine::UILabel* before = bottomTxt[static_cast<size_t>(selectedBottom)];
        before->SetColor(normalBottomTabColor);
        before->applyGradient = false;
    }
    selectedBottom = tab;
    engine::UILabel* chosen = bottomTxt[static_cast<size_t>(tab)];
    chosen->SetColor(engine::Color::white);
    chosen->applyGradient = true;
}
