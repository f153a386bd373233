/*
 * Lists players on three tabs in one shared pool of rows that is refilled on a tab change.
 * InitData builds the rows and leaves the window hidden; activating it later runs OnEnable, which
 * selects the first tab and refills through TypeChange and ShowList. Tab taps take the same path
 * from OnTabClick. OnEnable sets the menu's flag and pauses Relay, and CloseBtn hands the closing
 * to MenuMain or, without one, undoes both itself.
 */
#include "social/myroom/windows/VisitWindowCtr.h"

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "social/guild/GuildDataManager.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/Relay.h"

namespace {

constexpr int kTabSound = 922001;

// Two digits keep text order equal to number order for up to 100 rows: 7 gives "07", so it sorts
// before "12".
std::string RowName(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

}  // namespace

void VisitWindowCtr::Awake() {
    engine::GameObject* go = gameObject();
    if (!scrollView.get())
        scrollView = engine::kit::Widget<engine::UIScrollView>(go, "Scroll View");
    if (!grid.get())
        grid = engine::kit::Widget<engine::UIGrid>(go, "Scroll View/Grid");
    if (!non_txt.get())
        non_txt = engine::kit::Widget<engine::UILabel>(go, "non_txt");
    if (!selected_tab.get())
        selected_tab = engine::kit::Child(go, "Tabs/selected_tab");
    if (tab_menu.empty()) {
        for (const char* name : {"Tabs/Recommend", "Tabs/Guild", "Tabs/Visitor"}) {
            engine::GameObject* tab = engine::kit::Child(go, name);
            if (!tab)
                continue;
            // Both lists grow in the same step, so that label i belongs to tab i, as TypeChange
            // expects when it compares i with selectedTab.
            tab_menu.emplace_back(tab);
            tab_label.emplace_back(engine::kit::Widget<engine::UILabel>(tab, "Label"));
        }
    }
    engine::Ref<VisitWindowCtr> me = this;
    if (auto* close = engine::kit::Widget<engine::UIButton>(go, "CloseBtn")) {
        engine::EventDelegate::Set(close->onClick, [me](engine::GameObject* from) {
            if (VisitWindowCtr* w = me.get())
                w->CloseBtn(from);
        });
    }
}

void VisitWindowCtr::BindParts() {
    engine::Ref<VisitWindowCtr> me = this;
    for (const engine::Ref<engine::GameObject>& tab : tab_menu) {
        auto* button = tab.get() ? tab->GetComponent<engine::UIButton>() : nullptr;
        if (!button)
            continue;
        engine::EventDelegate::Set(button->onClick, [me](engine::GameObject* from) {
            if (VisitWindowCtr* w = me.get())
                w->OnTabClick(from);
        });
    }
    transform()->SetLocalPosition(engine::Vector3::zero);
}

// Can run again: the old rows are destroyed and the list is emptied before new ones are made, so
// rows do not pile up. Without a grid or template the list stays empty, and the fill loops,
// bounded by its size, do nothing.
void VisitWindowCtr::InitData() {
    Parts();
    for (const engine::Ref<FriendItemScript>& row : itemList) {
        if (FriendItemScript* r = row.get())
            engine::Object::Destroy(r->gameObject());
    }
    itemList.clear();
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MyRoom_Visit_F_List"));
    if (grid.get() && shape) {
        for (int i = 0; i < kRows; ++i) {
            engine::GameObject* row =
                engine::Instantiate(*shape, grid->transform(), engine::Vector3::zero, engine::Vector3::one);
            if (!row)
                break;
            row->SetName(RowName(i));
            auto* item = row->GetComponent<FriendItemScript>();
            itemList.emplace_back(item ? item : row->AddComponent<FriendItemScript>());
        }
    }
    // Set before the window is first hidden, so that the next activation gets past the check in
    // OnEnable.
    initialized = true;
    ShowList(0);
    gameObject()->SetActive(false);
}

void VisitWindowCtr::OnEnable() {
    if (!initialized)
        return;  // the scene's own activation, before the window is built
    // TypeChange plays the tab sound when this is on; it stays off while the window opens, so just
    // later tab changes are heard.
    tabSoundOn = false;
    selectedTab = 0;
    MenuMain::isOpenSki = true;
    Relay::SetPause(true);
    if (selected_tab.get() && !tab_menu.empty() && tab_menu[0].get()) {
        selected_tab->transform()->SetLocalPosition(tab_menu[0]->transform()->localPosition());
    }
    TypeChange();
    BackOn("CloseBtn", &VisitWindowCtr::CloseBtn);
    tabSoundOn = true;
}

void VisitWindowCtr::OnTabClick(engine::GameObject* tab) {
    for (size_t i = 0; i < tab_menu.size(); ++i) {
        if (tab_menu[i].get() != tab)
            continue;
        // A tap on the tab already shown neither plays the sound nor refills the rows.
        if (static_cast<int>(i) == selectedTab)
            return;
        selectedTab = static_cast<int>(i);
        if (selected_tab.get())
            selected_tab->transform()->SetLocalPosition(tab->transform()->localPosition());
        TypeChange();
        return;
    }
}

void VisitWindowCtr::TypeChange() {
    if (!initialized)
        return;
    if (tabSoundOn)
        MyRoomEnvironment::Ins().Sound(kTabSound);
    for (size_t i = 0; i < tab_label.size(); ++i) {
        engine::UILabel* label = tab_label[i].get();
        if (static_cast<int>(i) == selectedTab) {
            SetLabelColor(label, selectedTabColor, normalOutCol);
        } else {
            SetLabelColor(label, tabColor);
        }
    }
    ShowList(selectedTab);
}

void VisitWindowCtr::HideFrom(size_t first) {
    for (size_t i = first; i < itemList.size(); ++i) {
        if (FriendItemScript* row = itemList[i].get())
            row->gameObject()->SetActive(false);
    }
}

// Rows past the last entry may still show players of the previous tab, so they are hidden. With 3
// entries rows 0 to 2 are filled and HideFrom(3) hides the rest; with 60 entries the loop stops
// after 50 rows and none is left to hide.
void VisitWindowCtr::FillRows(const FriendList& rows) {
    size_t i = 0;
    for (const p_myRoom_friend& entry : rows) {
        if (i >= itemList.size())
            break;
        if (FriendItemScript* row = itemList[i].get()) {
            row->SetData(entry);
            row->gameObject()->SetActive(true);
        }
        ++i;
    }
    HideFrom(i);
}

void VisitWindowCtr::ShowList(int tab) {
    engine::UILabel* empty = non_txt.get();
    if (empty)
        empty->gameObject()->SetActive(false);
    auto showEmpty = [empty](const char* key) {
        if (!empty)
            return;
        empty->SetText(TextTranslator::GetText(key));
        empty->gameObject()->SetActive(true);
    };
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (tab == 0) {
        if (manager)
            FillRows(manager->p_recommend_info_List);
    } else if (tab == 1) {
        const GuildDataManager* guild = engine::Singleton<GuildDataManager>::Existing();
        const std::vector<p_guild_member>* members =
            guild && guild->data_p_guild_member_List ? &*guild->data_p_guild_member_List : nullptr;
        // No guild manager, no member list and an empty one all end here; the loop then takes no
        // step and HideFrom(0) hides the rows.
        if (!members || members->empty())
            showEmpty("MYROOM_NO_GUILD");
        size_t i = 0;
        const int own = MyRoomEnvironment::Ins().PlayerUid();
        for (; members && i < members->size() && i < itemList.size(); ++i) {
            FriendItemScript* row = itemList[i].get();
            if (!row)
                continue;
            // The player's own entry takes its slot and shows nothing.
            const p_guild_member& member = (*members)[i];
            if (member.guild_member_uid == own) {
                row->gameObject()->SetActive(false);
                continue;
            }
            row->SetData(member);
            row->gameObject()->SetActive(true);
        }
        // i counts members, not visible rows: with 5 members and the player at index 2, rows 0, 1,
        // 3 and 4 show, and hiding starts at 5.
        HideFrom(i);
    } else {
        if (!manager || manager->p_visit_info_List.empty())
            showEmpty("MYROOM_NO_VISITOR");
        if (manager)
            FillRows(manager->p_visit_info_List);
    }
    RepositionList();
}

void VisitWindowCtr::CloseBtn(engine::GameObject*) {
    // Takes back the entry that OnEnable registered under the same name.
    BackOff("CloseBtn");
    MenuMain* menu = menuMain.get();
    if (!menu)
        menu = engine::GameObject::FindObjectOfType<MenuMain>(true);
    if (menu) {
        menu->OffVisit(gameObject());
    } else {
        // With no menu to do the closing, the two settings made in OnEnable are reversed here
        // before the window hides.
        MenuMain::isOpenSki = false;
        Relay::SetPause(false);
        gameObject()->SetActive(false);
    }
}
