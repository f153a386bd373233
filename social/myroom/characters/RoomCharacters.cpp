// The scene manager's side of the room characters: the five character objects, seating the floor's
// units on free cells, showing, hiding, muting them, their gauges, the sixth-unit notice and the
// story a gift unlocks.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/characters/AffinityLevel.h"
#include "social/myroom/characters/CharPlaceCtr.h"
#include "social/myroom/characters/GiftCtr.h"
#include "social/myroom/characters/TestChar.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/MyRoomMenuCtr.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/InventoryCtr.h"

namespace {

// OpenCharPopup registers the popup's back action under this key and OffCharPopup takes it off
// again, so both must use the same string.
constexpr const char* kCharPopupBack = "OffCharPopup";

// On the device's first visit these units start on fixed cells (row, column).
struct FirstCell {
    int unit_id, row, column;
};
// TestSetChar applies these after its random draw, so they replace the drawn cell: unit 111010
// ends on nodes[5][4] whatever was drawn.
constexpr FirstCell kFirstCells[] = {{111010, 5, 4}, {111065, 10, 8}, {111069, 6, 9}};

// When the prefab cannot be loaded or instantiated, a bare object stands in for it. That is
// enough, because MakeRoomChars adds a TestChar where one is lacking and TestChar builds its own
// missing children.
engine::GameObject* MakeCharObject(engine::Transform* parent) {
    if (PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MyRoom_Char"))) {
        if (engine::GameObject* made =
                engine::Instantiate(*shape, parent, engine::Vector3::zero, engine::Vector3::one)) {
            return made;
        }
    }
    return engine::GameObject::Create("MyRoomChar(Clone)", parent);
}

// In structureNodes false means free and true means covered. TestSetChar redraws until it hits a
// free cell, so this check has to pass first or that loop would have no way out.
bool AnyFreeCell(const GridManager& grid) {
    for (const auto& line : grid.structureNodes) {
        if (std::find(line.begin(), line.end(), false) != line.end())
            return true;
    }
    return false;
}

// The placement window's list controls: the sort button with its icon and text, which opens the
// character sort popup (made with the window's set-up), and the three branch and three attribute
// toggles, each on at first.
void MakeListControls(CharPlaceCtr& window) {
    engine::GameObject* place = window.gameObject();
    // The button handlers below outlive this call, so they hold a Ref and look the window up at
    // each press instead of keeping the raw reference.
    engine::Ref<CharPlaceCtr> me = &window;
    engine::GameObject* top = engine::kit::Child(place, "Common/TopMenu");
    if (!top) {
        engine::GameObject* common = engine::kit::Child(place, "Common");
        top = engine::GameObject::Create("TopMenu", (common ? common : place)->transform());
    }
    // Finds a child by name or creates it, so a partly built menu is completed without doubling
    // what it already has.
    auto made = [](engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::kit::Child(parent, name);
        return go ? go : engine::GameObject::Create(name, parent->transform());
    };
    engine::GameObject* sort = made(top, "SortBtn");
    engine::EventDelegate::Set(engine::kit::EnsureWidget<engine::UIButton>(sort, "")->onClick,
                               [me](engine::GameObject*) {
                                   if (CharPlaceCtr* w = me.get())
                                       w->OnSortBtn();
                               });
    window.sortBtnIcon = engine::kit::EnsureWidget<engine::UISprite>(made(sort, "Icon"), "");
    window.sortBtnTxt = engine::kit::EnsureWidget<engine::UILabel>(made(sort, "Label"), "");
    // Each entry ties one row of toggles to the window's sprite array it fills, the sprite names
    // for the on state and the method that answers a press, so one loop builds both rows.
    const struct {
        const char* group;
        std::array<engine::UISprite*, 3>* sprites;
        std::array<const char*, 3> on;
        void (CharPlaceCtr::*toggle)(engine::GameObject*);
    } groups[] = {
        {"Branch", &window.branchSpr, {"type_icon1", "type_icon2", "type_icon3"}, &CharPlaceCtr::OnBranchBtn},
        {"Attribute",
         &window.attributeSpr,
         {"type_1_L", "type_2_L", "type_3_L"},
         &CharPlaceCtr::OnAttributeBtn}};
    for (const auto& g : groups) {
        engine::GameObject* row = made(top, g.group);
        for (size_t i = 0; i < 3; ++i) {
            // The objects are named from 1 while the arrays count from 0: toggle "1" takes on[0]
            // and fills slot 0 of the window's sprite array.
            engine::GameObject* toggle = made(row, std::to_string(i + 1).c_str());
            engine::UISprite* sprite = engine::kit::EnsureWidget<engine::UISprite>(toggle, "");
            sprite->SetSpriteName(g.on[i]);
            (*g.sprites)[i] = sprite;
            // The method pointer is copied into the handler, because the groups table is a local
            // that is gone by the time a button is pressed.
            engine::EventDelegate::Set(engine::kit::EnsureWidget<engine::UIButton>(toggle, "")->onClick,
                                       [me, toggle = g.toggle](engine::GameObject* clicked) {
                                           if (CharPlaceCtr* w = me.get())
                                               (w->*toggle)(clicked);
                                       });
        }
    }
}

}  // namespace

namespace {

// The room's windows for its characters, made when the scene has none of its own: the placement
// window, the gift window and the present popup under "Window", bound to the room menu's buttons.
void MakeCharWindows(TestManager& scene) {
    // The windows go under the scene's "Window" object; without one it is made under "UI Root",
    // and failing that under the scene manager itself.
    engine::GameObject* window = engine::GameObject::Find("Window");
    if (!window) {
        engine::GameObject* ui = engine::GameObject::Find("UI Root");
        window = engine::GameObject::Create("Window", ui ? ui->transform() : scene.transform());
    }
    if (!engine::kit::Child(window, "Gift")) {
        engine::GameObject* gift = engine::GameObject::Create("Gift", window->transform());
        gift->AddComponent<GiftCtr>();
        gift->SetActive(false);
    }
    if (!engine::kit::Child(window, "GiftPop")) {
        engine::GameObject* popup = engine::GameObject::Create("GiftPop", window->transform());
        popup->AddComponent<GiftPopupCtr>();
        popup->SetActive(false);
    }
    // A placement window already in the scene is preferred, and one is built only when the search
    // finds none.
    if (!scene.charCtr.get())
        scene.charCtr = engine::GameObject::FindObjectOfType<CharPlaceCtr>(true);
    if (!scene.charCtr.get()) {
        engine::GameObject* place = engine::GameObject::Create("CharPlace", window->transform());
        place->SetActive(false);
        CharPlaceCtr* ctr = place->AddComponent<CharPlaceCtr>();
        engine::GameObject* view = engine::GameObject::Create("Scroll View", place->transform());
        ctr->scrollView = view->AddComponent<engine::UIScrollView>();
        engine::GameObject* grid = engine::GameObject::Create("Grid", view->transform());
        ctr->grid = grid->AddComponent<engine::UIGrid>();
        ctr->grid->maxPerLine = CharPlaceCtr::kPerRow;
        engine::GameObject* ok = engine::GameObject::Create("Common", place->transform());
        engine::GameObject* btn = engine::GameObject::Create("Btn", ok->transform());
        engine::Ref<CharPlaceCtr> me = ctr;
        engine::EventDelegate::Set(btn->AddComponent<engine::UIButton>()->onClick, [me](engine::GameObject*) {
            if (CharPlaceCtr* w = me.get())
                w->OKBtn();
        });
        scene.charCtr = ctr;
    }
    // The sort button serves as the mark that the list controls exist. A window that came with the
    // scene but lacks them gets them too, and a second call does not build them again.
    if (CharPlaceCtr* ctr = scene.charCtr.get();
        ctr && !engine::kit::Child(ctr->gameObject(), "Common/TopMenu/SortBtn"))
        MakeListControls(*ctr);
    // Each menu binding is filled only while it is empty, so one that was set earlier is kept.
    if (MyRoomMenuCtr* menu = engine::GameObject::FindObjectOfType<MyRoomMenuCtr>(true)) {
        // The step above has either found or built the placement window, so charCtr is set here
        // and place is used without a check. Keep this block after it.
        engine::Ref<CharPlaceCtr> place = scene.charCtr;
        if (!menu->characterWindow.get())
            menu->characterWindow = place->gameObject();
        if (!menu->characterWindowReset) {
            menu->characterWindowReset = [place] {
                if (CharPlaceCtr* w = place.get())
                    w->SetState(0);
            };
        }
        if (!menu->giftWindowInit) {
            // The lookup relies on the "Gift" object having been ensured under this same window at
            // the top of the function.
            engine::Ref<GiftCtr> gift = engine::kit::Widget<GiftCtr>(window, "Gift");
            menu->giftWindowInit = [gift] {
                if (GiftCtr* g = gift.get())
                    g->Init();
            };
        }
    }
}

}  // namespace

// Builds the windows first because each TestChar looks for "Gift" under "Window" when it wakes;
// characters made earlier would find no gift window and could not be picked as receivers. Every
// part is created only if absent, so the call can be repeated.
void TestManager::MakeRoomChars() {
    MakeCharWindows(*this);
    if (CharPlaceCtr* window = charCtr.get())
        window->InitList();
    if (!charPopup.get()) {
        engine::GameObject* popup = engine::GameObject::Create("CharPopup", transform());
        // The backdrop is itself the close button: a press on it runs OffCharPopup, which also
        // takes off the back action.
        engine::GameObject* black = engine::GameObject::Create("BlackBG", popup->transform());
        engine::UIButton* close = black->AddComponent<engine::UIButton>();
        engine::Ref<TestManager> me = this;
        engine::EventDelegate::Set(close->onClick, [me](engine::GameObject* from) {
            if (TestManager* m = me.get())
                m->OffCharPopup(from);
        });
        popup->SetActive(false);
        charPopup = popup;
    }
    // A repeated call keeps the existing characters, so the list does not grow past the first
    // roomCharCount objects.
    if (!_myRoomCharObj.empty())
        return;
    engine::GameObject* ui = engine::GameObject::Find("UI Root");
    for (int i = 0; i < roomCharCount; ++i) {
        engine::GameObject* go = MakeCharObject(ui ? ui->transform() : transform());
        TestChar* character = go->GetComponent<TestChar>();
        if (!character)
            character = go->AddComponent<TestChar>();
        // The objects wait hidden until TestSetChar or SetChar has given them a unit and a cell.
        go->SetActive(false);
        _myRoomCharObj.push_back(character);
    }
}

// Reseats the whole floor: it empties all slots and hides their characters, then walks the room's
// unit list and gives each unit of this floor the next slot, a character object and a free cell.
// Slot numbers are shared by room_unit_uid, room_unit_id and _myRoomCharObj.
void TestManager::TestSetChar() {
    // The key carries the player's uid, so two players on one device each get their own first
    // visit. A missing key reads as 0 and counts as first.
    const std::string firstKey = "MyRoomFirst" + std::to_string(MyRoomEnvironment::Ins().PlayerUid());
    const bool first = engine::PlayerPrefs::GetInt(firstKey, 0) < 1;
    for (size_t i = 0; i < room_unit_uid.size(); ++i) {
        // The ids are cleared even for a slot without a character object, since SetDeck receives
        // the whole array and a zero there stands for an empty place.
        room_unit_uid[i] = room_unit_id[i] = 0;
        if (i >= _myRoomCharObj.size())
            continue;
        if (TestChar* character = _myRoomCharObj[i].get()) {
            character->StopAllCoroutines();
            character->StopVoiceTxt();
            character->gameObject()->SetActive(false);
        }
    }
    GridManager* grid = GridManager::instance();
    const MyRoomDataManager* manager = engine::Singleton<MyRoomDataManager>::Existing();
    size_t slot = 0;
    if (manager && grid) {
        for (const auto& [uid, unit] : manager->unit_list) {
            // The list spans the floors: with floor at 2, units whose myroom_lotate is 1 or 3 are
            // passed over and use no slot.
            if (unit.myroom_lotate != floor)
                continue;
            // A floor holds five characters; a longer list from the server seats the first five.
            if (slot >= room_unit_uid.size())
                break;
            room_unit_uid[slot] = unit.unit_uid;
            room_unit_id[slot] = unit.unit_id;
            TestChar* character = slot < _myRoomCharObj.size() ? _myRoomCharObj[slot].get() : nullptr;
            // The slot is taken before the checks below, so a unit that cannot be shown still
            // counts as placed and appears in the deck, and later units keep matching indexes.
            ++slot;
            if (!character)
                continue;
            // A floor covered wall to wall has no cell to stand on: the character stays hidden rather
            // than the draw going on for ever.
            if (!AnyFreeCell(*grid))
                continue;
            int i = 0, j = 0;
            do {
                // Draws a row and a column from 0 to 15 and tries again while the cell is covered.
                i = TestChar::Draws().Range(0, 16);
                j = TestChar::Draws().Range(0, 16);
            } while (grid->structureNodes[static_cast<size_t>(i)][static_cast<size_t>(j)]);
            // SetData must come before SetAffinity, which finds the unit by the id stored here,
            // and SetPosition before GetPos, which works out the cell from the position.
            character->SetData(unit.unit_uid, unit.unit_id);
            character->transform()->SetPosition(grid->nodes[static_cast<size_t>(i)][static_cast<size_t>(j)]);
            character->GetPos();
            character->SetAffinity();
            if (first) {
                for (const FirstCell& cell : kFirstCells) {
                    if (cell.unit_id != unit.unit_id)
                        continue;
                    character->transform()->SetPosition(
                        grid->nodes[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)]);
                    // The position has changed again, so the cell and the drawing order must be
                    // worked out anew.
                    character->GetPos();
                }
            }
            // Activation comes last because OnEnable starts the behaviour loop, which needs the
            // unit and the cell in place.
            character->gameObject()->SetActive(true);
        }
    }
    if (first)
        engine::PlayerPrefs::SetInt(firstKey, 1);
    // Runs even when nothing was seated, so the placement window also learns of an emptied floor.
    if (CharPlaceCtr* window = charCtr.get())
        window->SetDeck(room_unit_uid);
}

// Both arrays are taken by value because the routine goes on a frame later, when the caller's own
// arrays may be gone.
engine::Routine TestManager::SetChar(std::array<int, 5> uids, std::array<int, 5> ids) {
    co_await engine::NextFrame{};
    GridManager* grid = GridManager::instance();
    for (size_t i = 0; i < uids.size() && i < _myRoomCharObj.size(); ++i) {
        TestChar* character = _myRoomCharObj[i].get();
        if (!character)
            continue;
        // Switching off and on again makes OnEnable run, so the behaviour starts afresh for the
        // new unit. A slot with uid 0 stops here and stays hidden.
        character->gameObject()->SetActive(false);
        if (uids[i] == 0 || !grid)
            continue;
        character->SetData(uids[i], ids[i]);
        const size_t row = static_cast<size_t>(TestChar::Draws().Range(0, 16));
        const size_t column = static_cast<size_t>(TestChar::Draws().Range(0, 16));
        character->transform()->SetPosition(grid->nodes[row][column]);
        character->GetPos();
        character->OnTouchMark(false);
        character->gameObject()->SetActive(true);
    }
}

void TestManager::SetCharacterOnOFF(bool on) {
    for (auto& ref : _myRoomCharObj) {
        TestChar* character = ref.get();
        // A uid of 0 means SetData has not given this object a unit yet, so there is nobody to
        // show.
        if (!character || character->unitUid == 0)
            continue;
        if (on) {
            character->gameObject()->SetActive(true);
            character->PlayRandomVoice(-1);
        } else {
            character->StopVoiceTxt();
            character->gameObject()->SetActive(false);
        }
    }
}

void TestManager::OffStructureAnimation(int product_uid) {
    for (auto& ref : _myRoomCharObj) {
        TestChar* character = ref.get();
        // Every visible character is told, but StopStructureAnimation returns at once unless that
        // character is using this very product, so the others carry on undisturbed.
        if (character && character->gameObject()->activeSelf())
            character->StopStructureAnimation(product_uid);
    }
}

void TestManager::OnFriendInfoTest() {
    for (auto& ref : _myRoomCharObj) {
        if (TestChar* character = ref.get())
            character->OnTouchMark(false);
    }
    if (engine::GameObject* panel = test02.get())
        panel->SetActive(false);
}

void TestManager::GiveGift(int item_id, engine::GameObject* item) {
    // The item id is stored before the click is passed on, so it is already set while the storage
    // window handles it.
    giftItemId = item_id;
    if (InventoryCtr* storage = inventoryCtr.get())
        storage->GiftItemClick(item);
}

// Only hides the objects: their units and room_unit_uid stay as they are, so
// SetCharacterOnOFF(true) can bring the characters back.
void TestManager::CharOff() {
    for (auto& ref : _myRoomCharObj) {
        if (TestChar* character = ref.get())
            character->gameObject()->SetActive(false);
    }
}

// Shows or hides the gauges as they stand; the level and fill are written by
// TestChar::SetAffinity.
void TestManager::SetAffinity(bool on) {
    for (auto& ref : _myRoomCharObj) {
        if (TestChar* character = ref.get(); character && character->affinityRoot)
            character->affinityRoot->SetActive(on);
    }
}

void TestManager::CharacterMute(bool mute) {
    if (mute) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->DestroyVoice();
    }
    for (auto& ref : _myRoomCharObj) {
        TestChar* character = ref.get();
        // A hidden character is skipped: OnEnable starts its behaviour when it is shown again.
        if (!character || !character->gameObject()->activeSelf())
            continue;
        if (mute) {
            // Stops the walk loop together with any gauge or bubble routine. Unmuting starts only
            // the behaviour again, from idle.
            character->StopAllCoroutines();
        } else {
            character->RestartBehaviour();
        }
    }
}

void TestManager::ReleaseCharacters(int product_uid) {
    for (auto& ref : _myRoomCharObj) {
        if (TestChar* character = ref.get(); character && character->gameObject()->activeSelf()) {
            character->StopStructureAnimation(product_uid);
        }
    }
}

void TestManager::OpenCharPopup() {
    if (engine::GameObject* popup = charPopup.get())
        popup->SetActive(true);
    BackOn(kCharPopupBack, &TestManager::OffCharPopup);
}

void TestManager::OffCharPopup(engine::GameObject*) {
    // The back action needs the scene manager, but the popup is hidden whether or not one exists.
    if (engine::Singleton<SceneManager>::Existing())
        BackOff(kCharPopupBack);
    if (engine::GameObject* popup = charPopup.get())
        popup->SetActive(false);
}

void TestManager::CharacterStoryOpen(int unit_id, int affinity) {
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    if (!master)
        return;
    // The affinity passed in is a score, and the master rows turn it into the level that the
    // stories are keyed by.
    const int level = AffinityLevel::Of(affinity, master->r_unit_affinity_list).current.affinity_level;
    for (const r_character_story& story : master->data_r_character_story) {
        // The level must match exactly: a score at level 3 opens the story whose condition is 3,
        // not one for level 2.
        if (story.unit_id != unit_id || story.condition_unit_level != level)
            continue;
        if (PopUpManager* popups = PopUpManager::Instance())
            StartCoroutine(popups->CharacterStoryOpenPopupNew(story));
        // The first match ends the search, so a call opens at most one story popup.
        return;
    }
}
