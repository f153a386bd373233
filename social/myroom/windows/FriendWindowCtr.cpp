/*
 * Moves the friend window between its five pages and keeps its tab labels in step. Awake gives all
 * buttons one handler, OnClick, which tells them apart by object name and records the current
 * place in `page`; the back button reads `page` to decide where to go. The tabs report through
 * TypeChange, which is ignored until Start has set `initialized`. Rows on display belong to the
 * shared object pool, so they are handed back through ReturnRows whenever the window is enabled, a
 * tab is switched on or a search begins.
 */
#include "social/myroom/windows/FriendWindowCtr.h"

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIToggle.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/MyRoomObjectPool.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/TestManager.h"

void FriendWindowCtr::Awake() {
    initialized = false;
    itemList.clear();
    engine::Ref<FriendWindowCtr> me = this;
    engine::GameObject* go = gameObject();
    std::vector<engine::GameObject*> buttons;
    for (const char* path : {"Default/FollowBtn", "Default/FollowerBtn", "Default/FriendSearchBtn", "BackBtn",
                             "Search/IDBtn", "Search/RankBtn"}) {
        buttons.push_back(engine::kit::Child(go, path));
    }
    if (searchPageObj.get()) {
        buttons.push_back(engine::kit::Child(searchPageObj.get(), "Search_Back_Spr/Search_Btn_Spr"));
    }
    // A path that is not found, or a child without a UIButton, is passed over, so a layout lacking
    // one of these buttons still works with the rest.
    for (engine::GameObject* button : buttons) {
        auto* b = button ? button->GetComponent<engine::UIButton>() : nullptr;
        if (!b)
            continue;
        engine::EventDelegate::Set(b->onClick, [me](engine::GameObject* from) {
            if (FriendWindowCtr* w = me.get())
                w->OnClick(from);
        });
    }
}

// The window hides itself once it has started. Toggle changes reported before this point are
// dropped by TypeChange, so the toggles' first settling neither plays a sound nor touches the
// list.
void FriendWindowCtr::Start() {
    itemList.clear();
    gameObject()->SetActive(false);
    initialized = true;
}

// Pauses Relay while the window is up and raises the flag that marks a window as open.
void FriendWindowCtr::OnEnable() {
    MenuMain::isOpenSki = true;
    Relay::SetPause(true);
    ReturnRows();
}

// Gives the rows back to the pool and then forgets them. The list is cleared even when no pool is
// found, so a row cannot be pushed twice from here.
void FriendWindowCtr::ReturnRows() {
    if (MyRoomObjectPool* pool = engine::GameObject::FindObjectOfType<MyRoomObjectPool>(true)) {
        for (const engine::Ref<engine::GameObject>& row : itemList) {
            if (row.get())
                pool->PushFListObj(row.get());
        }
    }
    itemList.clear();
}

void FriendWindowCtr::ShowTab(int n) {
    // The cast turns a negative index into a huge one, so the single comparison rejects both ends
    // of the range; an empty toggle slot is refused as well.
    if (static_cast<size_t>(n) >= toggleMenu.size() || !toggleMenu[static_cast<size_t>(n)].get())
        return;
    engine::UIToggle* toggle = toggleMenu[static_cast<size_t>(n)].get();
    toggle->Set(true, false);
    // The label is coloured here directly, so its look does not depend on the toggle reporting the
    // change to TypeChange.
    SetSelectedLabel(engine::kit::Widget<engine::UILabel>(toggle->gameObject(), "txt"));
}

// One click starts an input delay, and further clicks are dropped while it lasts, so a double tap
// on the back button cannot step back two pages. The names compared are the last parts of the
// paths bound in Awake; renaming a child means changing both places.
void FriendWindowCtr::OnClick(engine::GameObject* button) {
    if (Relay::Delayed() || !button)
        return;
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    const std::string& name = button->name();
    auto show = [](const engine::Ref<engine::GameObject>& go, bool shown) {
        if (go.get())
            go->SetActive(shown);
    };
    if (name == "FollowBtn" || name == "FollowerBtn") {
        page = name == "FollowBtn" ? FriendPage::FOLLOW : FriendPage::FOLLOWER;
        show(defaultObj, false);
        show(followObj, true);
        ShowTab(name == "FollowBtn" ? 0 : 1);
    } else if (name == "FriendSearchBtn") {
        page = FriendPage::SEARCH;
        show(defaultObj, false);
        show(searchObj, true);
    } else if (name == "IDBtn" || name == "RankBtn") {
        page = FriendPage::SEARCHPAGE;
        searchByRank = name == "RankBtn";
        show(searchObj, false);
        show(searchPageObj, true);
        // Written as they stand: these titles have no text rows.
        if (engine::UILabel* title = searchPageObjTitle.get()) {
            title->SetText(searchByRank ? "RANK 검색" : "ID 번호 검색");
        }
    } else if (name == "BackBtn") {
        // Back goes one level up: from the start page it closes the window, from the search page
        // it returns to the choice of search, and from any other page it returns to the start
        // page. Both followObj and searchObj are hidden in that last case, so it need not know
        // which one was showing.
        if (page == FriendPage::DEFAULT) {
            CloseBtn();
        } else if (page == FriendPage::SEARCHPAGE) {
            page = FriendPage::SEARCH;
            show(searchPageObj, false);
            show(searchObj, true);
        } else {
            page = FriendPage::DEFAULT;
            show(followObj, false);
            show(searchObj, false);
            show(defaultObj, true);
        }
    } else if (name == "Search_Btn_Spr") {
        SearchRoutine();
    }
}

void FriendWindowCtr::TypeChange(engine::UIToggle* toggle) {
    if (!initialized || !toggle)
        return;
    engine::UILabel* label = engine::kit::Widget<engine::UILabel>(toggle->gameObject(), "txt");
    // Switching tabs can report twice, once for the toggle going off and once for the one coming
    // on. The one going off only gets its normal label back; the list work is left to the other.
    if (!toggle->value()) {
        SetNormalLabel(label);
        return;
    }
    ReturnRows();
    selectedToggle = toggle;
    SetSelectedLabel(label);
    const std::string& name = toggle->gameObject()->name();
    if (name == "Follow" || name == "Follower") {
        if (TestManager* scene = TestManager::instance())
            scene->PlayBtnSound();
    }
    RepositionList();
}

// The old rows go back before the text is checked, so an empty or overlong search also leaves the
// list cleared.
void FriendWindowCtr::SearchRoutine() {
    ReturnRows();
    engine::UIInput* field = input.get();
    if (!field || field->value().empty())
        return;
    // Counts UTF-16 units, not bytes: a Hangul syllable is one unit though it takes three bytes in
    // UTF-8. Nine units pass, and ten empty the field and end the search.
    if (engine::Utf16Length(field->value()) > static_cast<size_t>(kSearchUnits)) {
        field->SetValue("");
        return;
    }
    if (engine::UIGrid* list = searchGrid.get()) {
        list->SetRepositionNow(true);
        engine::Ref<engine::UIScrollView> view = searchScrollView;
        // Set before Reposition is called, so that the scroll position is reset for this layout
        // and not just for later ones.
        list->onReposition = [view] {
            if (engine::UIScrollView* v = view.get())
                v->ResetPosition();
        };
        list->Reposition();
    }
}

void FriendWindowCtr::CloseBtn() {
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    MenuMain* menu = menuMain.get();
    if (!menu)
        menu = engine::GameObject::FindObjectOfType<MenuMain>(true);
    if (menu)
        menu->OnCloseWindow(gameObject());
}
