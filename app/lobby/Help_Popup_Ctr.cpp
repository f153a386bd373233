/*
 * Builds the help popup from the master's help rows and cuts their texts into titled paragraphs.
 * Control runs down the levels: InitPopup collects the major topic's rows, SetMidleTap narrows
 * them to one middle topic and fills the buttons, and SetMinorTap picks one row and shows its
 * picture and text. Tab and arrow touches come back in at SetMidleTap, after the TabPager has
 * turned a slot into a topic. Buttons and text rows are pools grown by copying their first element
 * and are reused from topic to topic.
 */
#include "app/lobby/Help_Popup_Ctr.h"

#include <algorithm>

#include "app/lobby/LobbyServices.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialize.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

namespace help {

// Scans once and starts a new piece at either mark, so "x[A]\nB" gives "x", "A", "B". A "]"
// without a line break after it is ordinary text and stays in the piece. Even an empty text
// returns one piece, which HelpParagraphs relies on.
std::vector<std::string> SplitHelpText(std::string_view text) {
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            pieces.push_back(std::move(piece));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // piece is collected.
            piece.clear();
            ++i;
        } else if (text.compare(i, 2, "]\n") == 0) {
            pieces.push_back(std::move(piece));
            piece.clear();
            i += 2;
        } else {
            piece.push_back(text[i++]);
        }
    }
    pieces.push_back(std::move(piece));
    return pieces;
}

// Piece 0 is the text before the first "["; after it, pieces pair up as title and body.
// "x[A]\nB[C]\nD" has 5 pieces, so n = 2 with the pairs (1, 2) and (3, 4). There is at least one
// piece, so the subtraction cannot wrap, and a last title without a body is dropped by the
// division.
std::vector<Paragraph> HelpParagraphs(std::string_view text) {
    const std::vector<std::string> pieces = SplitHelpText(text);
    const size_t n = (pieces.size() - 1) / 2;
    std::vector<Paragraph> out;
    out.reserve(n);
    for (size_t r = 0; r < n; ++r)
        out.push_back({pieces[2 * r + 1], pieces[2 * r + 2]});
    return out;
}

// Goes to the page that holds the topic. With 7 topics and the one at index 4, the page is 4 / 3 =
// 1, the left arrow shows, and the right one does too because 1 * 3 + 3 = 6 is below 7. Indexes 0
// to 2, and a topic not in the list (-1), stay on page 0.
void TabPager::Open(int middle) {
    middlePage = 0;
    leftShown = false;
    rightShown = middleCount() > 3;
    const auto at = std::find(numbers.begin(), numbers.end(), middle);
    const int i = at == numbers.end() ? -1 : static_cast<int>(at - numbers.begin());
    if (i > 2) {
        middlePage = i / 3;
        leftShown = true;
        rightShown = middlePage * 3 + 3 < middleCount();
    }
}

// Does not test for the last page itself: the right arrow is hidden there, so call it only while
// rightShown is set.
void TabPager::Next() {
    ++middlePage;
    leftShown = true;
    rightShown = middlePage * 3 + 3 < middleCount();
}

// The counterpart of Next, to be called only while leftShown is set; stepping back means there is
// a page to the right.
void TabPager::Previous() {
    --middlePage;
    rightShown = true;
    leftShown = middlePage != 0;
}

// On page 1 of 5 topics, slots 0 and 1 give 3 and 4, while slot 2 gives 5, which is past the end
// and becomes -1.
int TabPager::TabIndex(int i) const {
    const int k = middlePage * 3 + i;
    return k >= 0 && k < middleCount() ? k : -1;
}

}  // namespace help

namespace {

using engine::GameObject;

void PlainClick(GameObject* go) {
    if (auto& hook = lobby::Services().clickEffect)
        hook(go, false);
}

}  // namespace

// The button has one label for its normal look and one under "Active"; both get the text so that
// it reads the same when SetMinorTap switches the highlight.
void Help_Popup_Ctr::minor_Button_Ctr::SetText(const std::string& text) const {
    engine::kit::SetLabel(goButton, "Label", text);
    engine::kit::SetLabel(goButton, "Active/Label", text);
}

// The title belongs to the label on the row object itself, the body to its child "Label".
void Help_Popup_Ctr::help_Text_Ctr::Set(const help::Paragraph& paragraph) const {
    if (auto* label = row->GetComponent<engine::UILabel>())
        label->SetText(paragraph.title);
    engine::kit::SetLabel(row, "Label", paragraph.body);
}

// Has to run before anything else in the popup, since the other methods work on the objects found
// here. Parts the prefab lacks are tested for where they are used.
void Help_Popup_Ctr::InitUI() {
    popup_ = engine::kit::Child(gameObject(), "popup");
    title_ = engine::kit::Child(popup_, "Title");
    tabRoot_ = engine::kit::Child(popup_, "Tap");
    left_ = engine::kit::Child(popup_, "Tap/Left");
    right_ = engine::kit::Child(popup_, "Tap/Right");
    image_ = engine::kit::Child(popup_, "Help_Img");
    grid_ = engine::kit::Child(popup_, "Minor_List/Scroll View/Grid");
    table_ = engine::kit::Child(popup_, "TextBox/Scroll View/Table");
    minorScroll_ = engine::kit::Widget<engine::UIScrollView>(popup_, "Minor_List/Scroll View");
    textScroll_ = engine::kit::Widget<engine::UIScrollView>(popup_, "TextBox/Scroll View");
    // Run here and dropped: each click it binds reaches this only while it stands.
    const auto bind = [this](GameObject* go, void (Help_Popup_Ctr::*fn)(GameObject*)) {
        engine::kit::BindClick(go, this, fn);
    };
    for (int i = 0; tabRoot_ && i < 3 && i < tabRoot_->transform()->childCount(); ++i) {
        bind(tabRoot_->transform()->GetChild(i)->gameObject(), &Help_Popup_Ctr::ClickMiddleTab);
    }
    bind(left_, &Help_Popup_Ctr::ClickPageArrow);
    bind(right_, &Help_Popup_Ctr::ClickPageArrow);
    bind(engine::kit::Child(gameObject(), "BGsprite"), &Help_Popup_Ctr::ClosePopup);
    minorButtons_.clear();
    textRows_.clear();
    // The grid's first child becomes element 0 of the pool and the pattern for further buttons.
    // Without it the pool stays empty, and SetMidleTap neither copies nor shows a button. The text
    // table below works the same way.
    if (grid_ && grid_->transform()->childCount() > 0) {
        minorButtons_.push_back({0, grid_->transform()->GetChild(0)->gameObject(), nullptr, {}});
        minorButtons_.back().active = engine::kit::Child(minorButtons_.back().goButton, "Active");
    }
    if (table_ && table_->transform()->childCount() > 0) {
        textRows_.push_back({table_->transform()->GetChild(0)->gameObject()});
    }
}

// Major 0 means topic 1, and middle 0 means the lowest middle_num among the rows found, wherever
// it stands in the list.
void Help_Popup_Ctr::InitPopup(int major, int middle) {
    InitUI();
    BackOn("ClosePopup", [](Help_Popup_Ctr* me, GameObject* go) { me->ClosePopup(go); });
    majorNum = major == 0 ? 1 : major;
    middleNum = middle;
    majorRows_.clear();
    if (InitGameManager* master = InitGameManager::Ins()) {
        // Pointers into the master's list are kept, not copies, so that list must stay in place
        // for as long as the popup uses them.
        for (const r_help_text& row : master->Ref_Help_Text_List) {
            if (row.major_num == majorNum)
                majorRows_.push_back(&row);
        }
    }
    // A major topic without rows shows an empty popup.
    if (majorRows_.empty())
        return;
    if (auto* label = title_ ? title_->GetComponent<engine::UILabel>() : nullptr) {
        label->SetText(TextTranslator::GetText(majorRows_.front()->major_num_tk));
    }
    if (middleNum == 0) {
        middleNum = (*std::min_element(majorRows_.begin(), majorRows_.end(), [](auto* a, auto* b) {
                        return a->middle_num < b->middle_num;
                    }))->middle_num;
    }
    tabs = {};
    for (const r_help_text* row : majorRows_) {
        if (std::find(tabs.numbers.begin(), tabs.numbers.end(), row->middle_num) == tabs.numbers.end()) {
            tabs.numbers.push_back(row->middle_num);
        }
        if (std::find(tabs.labels.begin(), tabs.labels.end(), row->middle_num_tk) == tabs.labels.end()) {
            tabs.labels.push_back(row->middle_num_tk);
        }
    }
    // The pager is set first because SetMidleTap redraws the tabs from its page and arrow flags
    // and does not move the page itself.
    tabs.Open(middleNum);
    SetMidleTap(middleNum);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(popup_, 0.7f);
}

// Draws the tabs from the pager's state and middleNum, so both must be up to date before the call.
void Help_Popup_Ctr::RefreshMiddleTabs() {
    engine::kit::Show(left_, tabs.leftShown);
    engine::kit::Show(right_, tabs.rightShown);
    for (int i = 0; tabRoot_ && i < 3 && i < tabRoot_->transform()->childCount(); ++i) {
        GameObject* tab = tabRoot_->transform()->GetChild(i)->gameObject();
        const int k = tabs.TabIndex(i);
        tab->SetActive(k >= 0);
        if (k < 0)
            continue;
        const std::string label =
            k < static_cast<int>(tabs.labels.size()) ? TextTranslator::GetText(tabs.labels[k]) : "";
        engine::kit::SetLabel(tab, "Label", label);
        engine::kit::SetLabel(tab, "Active/Label", label);
        engine::kit::Show(engine::kit::Child(tab, "Active"), tabs.numbers[k] == middleNum);
    }
}

// Also the way in for tab and arrow touches. It rebuilds the middle topic's rows, redraws the
// tabs, refills the buttons and ends by choosing the first minor topic.
void Help_Popup_Ctr::SetMidleTap(int middle) {
    middleNum = middle;
    middleRows_.clear();
    for (const r_help_text* row : majorRows_) {
        if (row->middle_num == middle)
            middleRows_.push_back(row);
    }
    RefreshMiddleTabs();
    // The pool grows to the largest topic seen and never shrinks: after a topic with 6 rows, one
    // with 4 uses buttons 0 to 3 and the loop below hides the other two.
    while (!minorButtons_.empty() && minorButtons_.size() < middleRows_.size()) {
        GameObject* copy = engine::Instantiate(minorButtons_.front().goButton, grid_->transform());
        copy->transform()->SetLocalScale(engine::Vector3::one);
        minorButtons_.push_back({0, copy, engine::kit::Child(copy, "Active"), {}});
    }
    engine::Ref<Help_Popup_Ctr> self(this);
    for (size_t j = 0; j < minorButtons_.size(); ++j) {
        minor_Button_Ctr& button = minorButtons_[j];
        const bool used = j < middleRows_.size();
        button.goButton->SetActive(used);
        if (!used)
            continue;
        button.minorNum = middleRows_[j]->minor_num;
        button.SetText(TextTranslator::GetText(middleRows_[j]->minor_num_tk));
        button.callback =
            engine::kit::WhileAlive(this, [](Help_Popup_Ctr* me, int minor) { me->SetMinorTap(minor); });
        const int minor = button.minorNum;
        // Buttons are reused, so the handler is replaced each time with the minor number of the
        // row now shown. It holds a Ref to the popup, checked at the touch.
        engine::UIEventListener::Get(button.goButton)->onClick = [self, minor](GameObject* go) {
            PlainClick(go);
            if (auto* me = self.get())
                me->SetMinorTap(minor);
        };
    }
    if (grid_) {
        if (auto* grid = grid_->GetComponent<engine::UIGrid>())
            grid->Reposition();
    }
    // A new topic's buttons are read from the top.
    if (minorScroll_)
        minorScroll_->ResetPosition();
    // Selecting the first row fills the picture and the text, which would otherwise still belong
    // to the topic before.
    if (!middleRows_.empty())
        SetMinorTap(middleRows_.front()->minor_num);
}

// Searches only the current middle topic's rows; if two share a minor number, the first one is
// shown.
void Help_Popup_Ctr::SetMinorTap(int minor) {
    currentRow = nullptr;
    for (const r_help_text* row : middleRows_) {
        if (row->minor_num == minor) {
            currentRow = row;
            break;
        }
    }
    // A minor topic missing from the middle's rows shows nothing new.
    if (!currentRow)
        return;
    if (SceneManager* scenes = SceneManager::Ins(); scenes && image_) {
        scenes->LoadNormalSprBundle(SceneManager::SprBundleKind::HELP, currentRow->help_image,
                                    image_->GetComponent<engine::UISprite>(), false);
    }
    for (const minor_Button_Ctr& button : minorButtons_)
        engine::kit::Show(button.active, button.minorNum == minor);
    const std::vector<help::Paragraph> paragraphs =
        help::HelpParagraphs(TextTranslator::GetText(currentRow->help_text_tk));
    while (!textRows_.empty() && textRows_.size() < paragraphs.size()) {
        GameObject* copy = engine::Instantiate(textRows_.front().row, table_->transform());
        copy->transform()->SetLocalScale(engine::Vector3::one);
        textRows_.push_back({copy});
    }
    // All rows are hidden before the needed ones are filled, so a text with 2 paragraphs after one
    // with 5 leaves no old paragraph standing.
    for (const help_Text_Ctr& row : textRows_)
        row.row->SetActive(false);
    for (size_t r = 0; r < paragraphs.size() && r < textRows_.size(); ++r) {
        textRows_[r].Set(paragraphs[r]);
        textRows_[r].row->SetActive(true);
    }
    // The layout runs after the rows have their texts and visibility, and the scroll is reset
    // last, once the content has its new arrangement.
    if (table_) {
        if (auto* table = table_->GetComponent<engine::UITable>())
            table->Reposition();
    }
    if (textScroll_)
        textScroll_->ResetPosition();
}

// The touched object is matched to its slot, and the pager turns the slot into a topic for the
// current page: slot 1 on page 2 is index 7.
void Help_Popup_Ctr::ClickMiddleTab(GameObject* tab) {
    PlainClick(tab);
    for (int i = 0; tabRoot_ && i < 3 && i < tabRoot_->transform()->childCount(); ++i) {
        if (tabRoot_->transform()->GetChild(i)->gameObject() != tab)
            continue;
        if (const int k = tabs.TabIndex(i); k >= 0)
            SetMidleTap(tabs.numbers[k]);
        return;
    }
}

// Anything other than the right arrow counts as the left one. After turning the page, its first
// topic is selected, which also redraws tabs and arrows.
void Help_Popup_Ctr::ClickPageArrow(GameObject* arrow) {
    PlainClick(arrow);
    if (arrow == right_) {
        tabs.Next();
    } else {
        tabs.Previous();
    }
    if (const int k = tabs.TabIndex(0); k >= 0)
        SetMidleTap(tabs.numbers[k]);
}

// Reached from the background touch and from the back key; closing_ lets only the first call
// through while the closing effect is still playing.
void Help_Popup_Ctr::ClosePopup(GameObject*) {
    if (closing_)
        return;
    closing_ = true;
    BackOff("ClosePopup");
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(922001, 1.0f));
    engine::Ref<GameObject> self(gameObject());
    auto destroy = [self] {
        if (GameObject* go = self.get())
            engine::Object::Destroy(go);
    };
    // The manager runs the effect and receives the destruction as its callback, so the popup stays
    // until the effect calls it. Without a manager the popup is destroyed at once.
    if (PopUpManager* popups = PopUpManager::Instance()) {
        popups->StartCoroutine(popups->PopupCloseEffect(popup_, destroy));
    } else {
        destroy();
    }
}

void Help_Button_Ctr::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "major_num", major_num);
    engine::ReadField(fields, "midle_num", midle_num);
}

void Help_Button_Ctr::Start() {
    engine::UIEventListener::Get(gameObject())->onClick =
        engine::kit::WhileAlive(this, [](Help_Button_Ctr* me, GameObject* go) { me->OnClickButton(go); });
}

Help_Popup_Ctr* Help_Button_Ctr::OnClickButton(GameObject* button) {
    PlainClick(button);
    PrefabManager* prefabs = PrefabManager::Ins();
    SceneManager* scenes = SceneManager::Ins();
    if (!prefabs || !scenes)
        return nullptr;
    // The template is loaded at the first touch and kept in the PrefabManager for later ones. A
    // failed load leaves it empty, so the next touch tries again.
    if (!prefabs->PF_Help_Popup)
        prefabs->PF_Help_Popup = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Help_Popup"));
    if (!prefabs->PF_Help_Popup)
        return nullptr;
    GameObject* parent = scenes->topPanel.get();
    GameObject* popup = engine::Instantiate(*prefabs->PF_Help_Popup, parent ? parent->transform() : nullptr,
                                            engine::Vector3::zero, engine::Vector3::one);
    // The prefab may come without the controller; it is then added here, before InitPopup looks
    // for the popup's parts.
    auto* ctr = popup->GetComponent<Help_Popup_Ctr>();
    if (!ctr)
        ctr = popup->AddComponent<Help_Popup_Ctr>();
    ctr->InitPopup(major_num, midle_num);
    return ctr;
}
