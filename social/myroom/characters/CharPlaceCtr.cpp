/*
 * Drives the window in which the player picks units for the floor on screen. Opening copies the
 * player's units, takes the room's slots over as the current choice and lays the filtered list out
 * on a fixed pool of cards. Picks change selectUid alone until OK sends them; after the save the
 * choice is read back from the room and the window closes. The unit lists point into ownedRows_,
 * so that vector must not change while they are in use. InitList has to have filled the pool
 * before scrolling recycles cards, because the card of a list position is its index modulo the
 * pool size.
 */
#include "social/myroom/characters/CharPlaceCtr.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/characters/TestIconScript.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/TestManager.h"
#include "units/UnitDataManager.h"

namespace {

constexpr int kButtonSound = 922001;
constexpr const char* kClose = "CloseWindow";

SceneManager* Scenes() {
    return engine::Singleton<SceneManager>::Existing();
}

// Without a scene the floor counts as 1, which is above the 0 that marks an unplaced unit.
int FloorOnScreen() {
    const TestManager* scene = TestManager::instance();
    return scene ? scene->floor : 1;
}

// When the template cannot be loaded or instantiated a bare object takes its place, and InitList
// then adds the card script to it, so the pool reaches its full size either way.
engine::GameObject* MakeItem(engine::Transform* parent) {
    if (PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MyRoom_Char_List"))) {
        if (engine::GameObject* made =
                engine::Instantiate(*shape, parent, engine::Vector3::zero, engine::Vector3::one)) {
            return made;
        }
    }
    return engine::GameObject::Create("CharItem(Clone)", parent);
}

}  // namespace

void CharPlaceCtr::InitList() {
    // A filled pool means the set-up has been done; a second run would add another 50 cards to it
    // and reset the toggles.
    if (!iconList.empty())
        return;
    branchOn = {true, true, true};
    attributeOn = {true, true, true};
    selCol = {0.87f, 0.24f, 0.39f, 1.0f};
    selOutCol = {1, 1, 1, 1};
    normalCol = {0.92f, 0.76f, 0.73f, 1.0f};
    // The sort popup belongs to the scene's popups: with them standing it is set up with the window.
    if (Scenes())
        MakeSortPopup();
    engine::UIGrid* list = grid.get();
    engine::Transform* parent = list ? list->transform() : transform();
    for (int i = 0; i < kPool; ++i) {
        engine::GameObject* item = MakeItem(parent);
        TestIconScript* icon = item->GetComponent<TestIconScript>();
        if (!icon)
            icon = item->AddComponent<TestIconScript>();
        icon->window = this;
        item->transform()->SetLocalScale({1.4f, 1.4f, 1.4f});
        item->SetActive(false);
        iconList.push_back(icon);
    }
}

void CharPlaceCtr::MakeSortPopup() {
    if (sortPopupCtr.get())
        return;
    // The character sort popup, made once under the window: its stored choices are the popup's own.
    engine::GameObject* popup = engine::kit::Child(gameObject(), "PF_Sort_Popup");
    if (!popup) {
        if (PrefabRef shape = PrefabManager::LoadTemplate("Prefab/PopUp/PF_Sort_Popup"))
            popup = engine::Instantiate(*shape, transform(), engine::Vector3::zero, engine::Vector3::one);
    }
    if (!popup)
        return;
    popup->SetName("PF_Sort_Popup");
    popup->SetActive(false);
    sortPopupCtr = engine::kit::EnsureWidget<PF_Sort_Popup_Ctr>(popup, "");
    // The popup keeps this callback, so it holds a Ref and looks the window up at each call
    // instead of keeping a bare pointer.
    engine::Ref<CharPlaceCtr> me = this;
    sortPopupCtr->InitPopup(SortPopupKind::CHAR, [me](int key, int order) {
        if (CharPlaceCtr* w = me.get())
            w->OnSortChosen(key, order);
    });
}

void CharPlaceCtr::SetDeck(const std::array<int, kSlots>& uids) {
    selectUid = uids;
}

bool CharPlaceCtr::IsSelected(int uid) const {
    return uid != 0 && std::find(selectUid.begin(), selectUid.end(), uid) != selectUid.end();
}

void CharPlaceCtr::SelectItem(int uid) {
    if (IsSelected(uid))
        return;  // never in two slots
    // The uid goes into the first free slot, which need not be the last one: with {7, 0, 9, 0, 0}
    // a new unit takes the second. With the five slots taken nothing changes, the count included.
    for (int& slot : selectUid) {
        if (slot == 0) {
            slot = uid;
            ++currentMember;
            return;
        }
    }
}

void CharPlaceCtr::DeselectItem(int uid) {
    for (int& slot : selectUid) {
        if (slot == uid) {
            slot = 0;
            --currentMember;
            return;
        }
    }
}

void CharPlaceCtr::SetUnitFloor(int uid, int floor) {
    // The lookup goes through showList, so the unit has to be in the list at that moment. A uid
    // that is not found there leaves both records as they were.
    for (p_unit* unit : showList) {
        if (unit->unit_uid == uid) {
            unit->myroom_locate = floor;
            // The player's own record follows the window's copy, as the room reads it.
            if (UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing())
                if (p_unit* held = units->FindUnit(uid))
                    held->myroom_locate = floor;
            return;
        }
    }
}

void CharPlaceCtr::CopyRoomUid(const std::array<int, kSlots>& from, std::array<int, kSlots>& to) {
    to = from;
    TestManager* scene = TestManager::instance();
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    if (!scene)
        return;
    // The ids are worked out from the scene's uids, not from `from`. When `to` is the scene's own
    // array the copy above has already changed those uids, so the ids follow the new units. An
    // empty slot gets id 0.
    for (size_t i = 0; i < kSlots; ++i) {
        scene->room_unit_id[i] =
            units && scene->room_unit_uid[i] != 0 ? units->GetUnitId(scene->room_unit_uid[i]) : 0;
    }
}

void CharPlaceCtr::OnEnable() {
    BackOn(kClose, &CharPlaceCtr::CloseWindow);
    // The pointers are dropped before ownedRows_ is replaced, since the assignment may free the
    // rows they point to. They are taken again once the vector has its final size.
    unitList.clear();
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    ownedRows_ = units ? units->p_Unit_List : std::vector<p_unit>{};
    for (p_unit& unit : ownedRows_)
        unitList.push_back(&unit);
    // This puts the whole of unitList into showList, where SetUnitFloor looks for the units whose
    // floors RefreshList sets. FilterAndSort comes last, so the window opens with the toggles'
    // list and not with the stored filter's.
    InitialSort();
    RefreshList();
    FilterAndSort();
    ShowList();
}

void CharPlaceCtr::OnDisable() {
    if (scrollRoutine)
        StopCoroutine(scrollRoutine);
    scrollRoutine = {};
}

void CharPlaceCtr::RefreshList() {
    TestManager* scene = TestManager::instance();
    // The old choice is taken off its floor before selectUid is overwritten; afterwards its uids
    // would be gone and units no longer in the room would still count as placed. Picks that were
    // not saved are lost here.
    for (int uid : selectUid)
        SetUnitFloor(uid, 0);
    if (scene)
        CopyRoomUid(scene->room_unit_uid, selectUid);
    for (int uid : selectUid)
        SetUnitFloor(uid, FloorOnScreen());
    currentMember =
        static_cast<int>(std::count_if(selectUid.begin(), selectUid.end(), [](int uid) { return uid != 0; }));
    // The floors are set by now, which the sort needs to put placed units first. The filter starts
    // again from unitList, so it has to run before the sort or it would undo it. With nothing
    // stored, 0 keeps every rarity and sorts by rarity ascending.
    ApplyStoredFilter(engine::PlayerPrefs::GetInt("Filtermyroomchar", 0));
    ApplyStoredSort(engine::PlayerPrefs::GetInt("Sortmyroomchar", 0));
    ShowList();
}

int CharPlaceCtr::ChangeCode(const std::array<int, kSlots>& room, const std::array<int, kSlots>& chosen) {
    const auto empty_room = std::count(room.begin(), room.end(), 0);
    const auto empty_chosen = std::count(chosen.begin(), chosen.end(), 0);
    // With two units in the room, a choice of three gives 0, a choice of one gives 2 and a choice
    // of two gives 3, before the loop below looks for a replacement.
    int code = empty_room < empty_chosen ? 2 : (empty_room == empty_chosen ? 3 : 0);
    for (size_t i = 0; i < room.size(); ++i) {
        // A room unit that is missing from the choice while its slot holds another one makes the
        // code 1, whatever the counts said. Room {11, 12, 0, 0, 0} and choice {11, 13, 0, 0, 0}
        // give 1; {12, 11, 0, 0, 0} keeps 3, as both are still chosen; {11, 0, 0, 0, 0} keeps 2,
        // as the slot of 12 is empty.
        if (chosen[i] != 0 && room[i] != 0 &&
            std::find(chosen.begin(), chosen.end(), room[i]) == chosen.end()) {
            engine::Debug::LogDebug("CharPlaceCtr: unit " + std::to_string(room[i]) +
                                    " in the room was not chosen");
            code = 1;
            break;
        }
    }
    return code;
}

bool CharPlaceCtr::CheckChangeDeck() const {
    const TestManager* scene = TestManager::instance();
    if (!scene)
        return false;
    const auto& room = scene->room_unit_uid;
    // True means the choice and the room hold the same units, in whatever slots. The sums catch
    // what the loop cannot: a choice of {5} against a room of {5, 6} passes the loop, but 5 is not
    // 11.
    if (std::accumulate(selectUid.begin(), selectUid.end(), 0) !=
        std::accumulate(room.begin(), room.end(), 0)) {
        return false;
    }
    for (int uid : selectUid) {
        if (uid == 0)
            continue;
        const bool there = std::find(room.begin(), room.end(), uid) != room.end();
        engine::Debug::LogDebug("CharPlaceCtr: chosen unit " + std::to_string(uid) +
                                (there ? " is" : " is not") + " in the room");
        if (!there)
            return false;
    }
    return true;
}

void CharPlaceCtr::OKBtn() {
    if (saving)
        return;
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    MyRoomEnvironment::Ins().Sound(kButtonSound);
    if (SceneManager* scenes = Scenes())
        scenes->WaitSpr_On_Off(true, true);
    // The flag goes up before the coroutine starts, so a second press finds it set. The change
    // code is worked out now, against the room as it stands before the save.
    saving = true;
    StartCoroutine(CoSaveUnits(ChangeCode(scene->room_unit_uid, selectUid)));
}

engine::Routine CharPlaceCtr::CoSaveUnits(int changeCode) {
    if (MyRoomDataManager* manager = MyRoomDataManager::Ins()) {
        engine::Routine save = manager->SetMyRoomUnit(selectUid, changeCode);
        co_await std::move(save);
    }
    // The steps from here on also run when there was no data manager to save with, so the waiting
    // mark goes away and OK works again. RefreshList then takes the choice from the room's slots,
    // and the player stays in the room.
    saving = false;
    if (SceneManager* scenes = Scenes())
        scenes->WaitSpr_On_Off(false, false);
    RefreshList();
    Close(false);
}

void CharPlaceCtr::RefreshRoomUID() {
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    // This is RefreshList the other way round: the choice goes into the room. The units standing
    // there lose their floor before the copy overwrites their uids, and TestSetChar comes last so
    // that it finds the new uids and ids.
    for (int uid : scene->room_unit_uid)
        SetUnitFloor(uid, 0);
    CopyRoomUid(selectUid, scene->room_unit_uid);
    for (int uid : selectUid)
        SetUnitFloor(uid, FloorOnScreen());
    scene->TestSetChar();
}

void CharPlaceCtr::CloseWindow(engine::GameObject*) {
    Close(true);
}

void CharPlaceCtr::Close(bool byPlayer) {
    // The window's own back action goes first, so that it does not count when the list is tested
    // for being empty below.
    BackOff(kClose);
    if (SceneManager* scenes = Scenes()) {
        // The back key with nothing left under the window leaves the room; a save that closes the
        // window keeps the player in it.
        if (byPlayer && scenes->BackButtonList.empty())
            scenes->LoadScene("MainScene");
    }
    Relay::SetPause(false);
    if (TestManager* scene = TestManager::instance())
        scene->OnUIBtn();
    gameObject()->SetActive(false);
}

void CharPlaceCtr::OnBranchBtn(engine::GameObject* clicked) {
    static const char* on[] = {"type_icon1", "type_icon2", "type_icon3"};
    const std::string name = clicked ? clicked->name() : "";
    if (name == "1" || name == "2" || name == "3") {
        // Button names "1" to "3" become indexes 0 to 2. A name outside these flips no toggle,
        // though the list is still rebuilt and scrolled to its top.
        const size_t i = static_cast<size_t>(name[0] - '1');
        branchOn[i] = !branchOn[i];
        if (branchSpr[i])
            branchSpr[i]->SetSpriteName(std::string(on[i]) + (branchOn[i] ? "" : "_b"));
    }
    FilterAndSort();
    ShowList();
}

void CharPlaceCtr::OnAttributeBtn(engine::GameObject* clicked) {
    static const char* on[] = {"type_1_L", "type_2_L", "type_3_L"};
    const std::string name = clicked ? clicked->name() : "";
    if (name == "1" || name == "2" || name == "3") {
        const size_t i = static_cast<size_t>(name[0] - '1');
        attributeOn[i] = !attributeOn[i];
        if (attributeSpr[i])
            attributeSpr[i]->SetSpriteName(std::string(on[i]) + (attributeOn[i] ? "" : "_b"));
    }
    FilterAndSort();
    ShowList();
}

void CharPlaceCtr::OnSortChosen(int sort, int order) {
    if (sortBtnIcon)
        sortBtnIcon->SetSpriteName(order < 1 ? "sort_icon2" : "sort_icon");
    // An index outside the six texts leaves the label alone, while the sort is still taken over
    // below; FilterAndSort then keeps the toggles' order for it.
    if (sortBtnTxt && sort >= 0 && sort < static_cast<int>(sortKeyTexts.size())) {
        sortBtnTxt->SetText(TextTranslator::GetText(sortKeyTexts[static_cast<size_t>(sort)]));
    }
    sortType = sort;
    sortOrder = order;
    FilterAndSort();
    ShowList();
}

void CharPlaceCtr::OnSortBtn() {
    MakeSortPopup();
    if (PF_Sort_Popup_Ctr* sort = sortPopupCtr.get())
        sort->OpenPopup();
}

void CharPlaceCtr::SortPopUpActive() {
    if (!sortPopUpObj)
        return;
    sortPopUpObj->SetActive(!sortPopUpObj->activeSelf());
    // The list is pushed 10000 aside while the object shows and brought back when it hides. The
    // shift is relative, so each push needs its matching return: another place that switches the
    // object would leave the list displaced.
    if (engine::UIScrollView* view = scrollView.get()) {
        engine::Transform* t = view->transform();
        t->SetPosition(t->position() +
                       engine::Vector3{sortPopUpObj->activeSelf() ? 10000.0f : -10000.0f, 0, 0});
    }
}

float CharPlaceCtr::RowHeight() const {
    const engine::UIGrid* list = grid.get();
    return list ? list->cellHeight : 200.0f;
}

void CharPlaceCtr::ShowList() {
    for (auto& icon : iconList) {
        if (TestIconScript* item = icon.get())
            item->gameObject()->SetActive(false);
    }
    // Card i shows unit i here, which agrees with the modulo rule SetSlotData uses later. Cards
    // beyond the end of a short list stay switched off from the loop above.
    for (size_t i = 0; i < iconList.size() && i < showList.size(); ++i) {
        if (TestIconScript* item = iconList[i].get()) {
            item->gameObject()->SetActive(true);
            item->SetData(showList[i], state);
        }
    }
    topRow = 1;
    if (engine::UIScrollView* view = scrollView.get()) {
        if (engine::UIPanel* panel = view->panel())
            panel->SetClipOffset({0, 0});
        view->transform()->SetLocalPosition({});
    }
    RepositionList();
    // The running routine counted the rows of the previous list, so it is replaced by one that
    // counts the new list. It is started only when the window is active in the hierarchy.
    if (scrollRoutine)
        StopCoroutine(scrollRoutine);
    scrollRoutine = {};
    if (gameObject()->activeInHierarchy())
        scrollRoutine = StartCoroutine(CoRecycleScroll());
}

void CharPlaceCtr::SetSlotData(int index) {
    if (iconList.empty() || index < 0)
        return;
    // Cards are reused in a ring: unit 57 is drawn by card 7. A position past the end of the list
    // hides its card, which happens in a last row that is not full.
    TestIconScript* item = iconList[static_cast<size_t>(index % kPool)].get();
    if (!item)
        return;
    if (index >= static_cast<int>(showList.size())) {
        item->gameObject()->SetActive(false);
        return;
    }
    item->gameObject()->SetActive(true);
    item->SetData(showList[static_cast<size_t>(index)], state);
}

void CharPlaceCtr::ForwardStep() {
    // With topRow 1, cards 0 to 4 drop by ten rows, 2000 units at a row height of 200, and take
    // units 50 to 54. That is the row right below the 50 units the pool was showing.
    const int r = topRow;
    for (int k = 0; k < kPerRow; ++k) {
        TestIconScript* item = iconList[static_cast<size_t>(((r - 1) * kPerRow + k) % kPool)].get();
        if (item) {
            engine::Transform* t = item->transform();
            t->SetLocalPosition(t->localPosition() - engine::Vector3{0, RowHeight() * 10.0f, 0});
        }
        SetSlotData((r + 9) * kPerRow + k);
    }
    topRow = r + 1;
}

void CharPlaceCtr::BackwardStep() {
    // The exact undoing of ForwardStep: with topRow 2, cards 0 to 4 rise by ten rows and show
    // units 0 to 4 again. topRow must be above 1, or the card index turns negative; the callers
    // test this.
    const int r = topRow;
    for (int k = 0; k < kPerRow; ++k) {
        TestIconScript* item = iconList[static_cast<size_t>(((r - 2) * kPerRow + k) % kPool)].get();
        if (item) {
            engine::Transform* t = item->transform();
            t->SetLocalPosition(t->localPosition() + engine::Vector3{0, RowHeight() * 10.0f, 0});
        }
        SetSlotData((r - 2) * kPerRow + k);
    }
    topRow = r - 1;
}

engine::Routine CharPlaceCtr::CoRecycleScroll() {
    // Stands for "no touch yet" and must be larger than any pointer position, since the backward
    // coasting test below compares it with the pointer.
    constexpr float kUnset = 65536.0f;
    bool forward = false, backward = false;
    float touchStart = 0.0f;
    topRow = 1;
    // A row that is not full counts as well: 52 units make 11 rows.
    const int rows = static_cast<int>(std::ceil(static_cast<double>(showList.size()) / kPerRow));
    const float height = RowHeight();
    for (;;) {
        engine::UIScrollView* view = scrollView.get();
        const float y = view ? view->transform()->localPosition().y : 0.0f;
        const float pointer = engine::Input::mousePosition().y;
        const bool held = engine::Input::GetMouseButton(0);
        const bool dragging = view && view->isDragging();
        // A function rather than a value, because each step changes topRow and with it the limit.
        // At a row height of 200 the limit is 600 for topRow 1 and 800 for topRow 2.
        auto threshold = [this, height] { return height * static_cast<float>(topRow + 2); };
        if (held) {
            if (touchStart == kUnset)
                touchStart = pointer;
            if (dragging) {
                if (pointer > touchStart) {
                    if (y >= threshold() && topRow < rows) {
                        ForwardStep();
                        forward = true;
                        backward = false;
                    }
                } else if (pointer < touchStart) {
                    if (topRow > 1 && y <= threshold()) {
                        BackwardStep();
                        backward = true;
                        forward = false;
                    }
                }
            }
        } else if (!dragging) {
            touchStart = kUnset;
        }
        // The direction of the last step made under the finger stays set after the release, so the
        // cards keep up while the list coasts. For the backward case touchStart is then kUnset,
        // which is above the pointer and lets the test pass. During a drag this can add a second
        // step in the same frame.
        if (forward) {
            if (y >= threshold() && topRow < rows)
                ForwardStep();
        } else if (backward && touchStart > pointer) {
            if (topRow > 1 && y <= threshold())
                BackwardStep();
        }
        co_await engine::NextFrame{};
    }
}
