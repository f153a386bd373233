/*
 * Runs the room's cursor: it selects a product or a character under the pointer, shows the menus
 * for the selected product, and carries it over floor or wall cells while tiles mark which cells
 * are taken. Update serves a product being carried (isMoving); LateUpdate serves presses while
 * none is carried and starts the coroutines that wait for a release or a long hold. They share
 * selectedStructure, touched and hold_. A move sets the product's cell first and redraws the check
 * tiles after it, because the tiles are read from that cell. InitializeComponents has to run
 * before the menus, pad or tiles can be shown.
 */
#include "social/myroom/scene/BaseCreator.h"
#include "engine/ui/ScreenKit.h"

#include "data/TextTranslator.h"

#include <algorithm>
#include <cstdlib>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/CameraController.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/RoomCharacter.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

// True while a press on a character is followed. LateUpdate sets it and CoHoldUnit clears it, so a
// second press cannot start another hold in between; being static, it is shared by every creator.
bool BaseCreator::touched = false;
engine::Vector3 BaseCreator::testPos;

namespace {

constexpr int kRefusedSound = 922007;

// A button of the cursor's menus; its press is ignored while buttons are held off.
void BindMenuButton(engine::GameObject* parent, const std::string& name, BaseCreator* owner,
                    void (*press)(BaseCreator&)) {
    engine::kit::OnButtonClick(myroom_parts::Made(parent, name),
                               engine::kit::WhileAlive(owner, [press](BaseCreator* c, engine::GameObject*) {
                                   if (!Relay::Delayed())
                                       press(*c);
                               }));
}

// The actions from here to StoreNew belong to StructureCreator; on another kind of creator the
// cast gives null and the press does nothing.
void Cancel(BaseCreator& c) {
    if (auto* room = dynamic_cast<StructureCreator*>(&c))
        room->CancelBtnFunc(nullptr);
}

void Store(BaseCreator& c) {
    if (auto* room = dynamic_cast<StructureCreator*>(&c))
        room->StorageSelected();
}

void Upgrade(BaseCreator& c) {
    if (auto* room = dynamic_cast<StructureCreator*>(&c))
        room->UpgradeSelected();
}

void StoreNew(BaseCreator& c) {
    if (auto* room = dynamic_cast<StructureCreator*>(&c))
        room->StorageBtn();
}

// The detail window takes the product row by reference, so a product whose row is absent opens
// nothing.
void Info(BaseCreator& c) {
    StructureSelector* s = c.selectedStructure.get();
    TestManager* scene = TestManager::instance();
    if (s && scene && s->productData)
        scene->OnDetailInfo(*s->productData, s->data.get());
}

// What the press at the pointer hits in the room, nearest first.
std::vector<engine::RaycastHit> HitsUnderPointer() {
    // Without a scene, a camera controller or a camera the list is empty, and callers see a press
    // that hit nothing in the room.
    TestManager* scene = TestManager::instance();
    CameraController* camera = scene ? scene->cameraController.get() : nullptr;
    engine::Camera* cam = camera ? camera->cam : nullptr;
    if (!cam)
        return {};
    return engine::Physics::HitTest(cam, engine::Input::mousePosition());
}

// Walks from the object up through its parents, the object itself included. A null object or a
// null root gives false, so a menu that has not been made is never counted as hit.
bool Under(engine::GameObject* go, const engine::GameObject* root) {
    for (engine::Transform* at = go ? go->transform() : nullptr; at && root; at = at->parent()) {
        if (at->gameObject() == root)
            return true;
    }
    return false;
}

// The menus' area: a collider named "Panel", or a widget of the cursor's own menus.
bool HitsPanel(const std::vector<engine::RaycastHit>& hits, const BaseCreator& creator) {
    for (const auto& hit : hits) {
        if (hit.gameObject() && hit.gameObject()->name() == "Panel")
            return true;
    }
    // The physics hits do not cover the cursor's own buttons, which are widgets, so the UI camera
    // is asked separately at the same point.
    const engine::Vector3 at = engine::Input::mousePosition();
    engine::GameObject* widget = engine::UICamera::Raycast({at.x, at.y});
    return Under(widget, creator.menuObj) || Under(widget, creator.storageUI);
}

// The collider that was hit may sit on a child, so the search climbs from it and returns the
// nearest component of the type, or null at the top.
template <class T>
T* Owner(engine::GameObject* go) {
    for (engine::Transform* at = go ? go->transform() : nullptr; at; at = at->parent()) {
        if (T* found = at->gameObject()->GetComponent<T>())
            return found;
    }
    return nullptr;
}

// The floor's rhombus around the world origin.
bool OnFloor(engine::Vector3 world) {
    // The allowed height shrinks evenly from 1024 at x = 0 to nothing at x = 2000 on either side.
    // At x = 1000 the limit is 512, so y = 500 is on the floor and y = 512 is not; past 2000 the
    // limit is negative and no point passes.
    return std::abs(world.y) < 1024.0f * (1.0f - std::abs(world.x) / 2000.0f);
}

bool PopupOpen() {
    SceneManager* sm = engine::Singleton<SceneManager>::Existing();
    return sm && sm->popupState != ScenePopupState::NONE;
}

void Turn(BaseCreator& c) {
    if (StructureSelector* s = c.selectedStructure.get())
        s->Reverse();
}

// One check tile from its template, hidden, at scale 1 under `parent`; a bare sprite when the
// template cannot be loaded.
engine::UISprite* MakeTile(const char* entry, const char* fallback_name, const char* sprite,
                           engine::GameObject* parent) {
    engine::GameObject* go = nullptr;
    if (PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry)))
        go = engine::Instantiate(*shape, parent->transform(), engine::Vector3::zero, engine::Vector3::one);
    if (!go)
        go = engine::GameObject::Create(fallback_name, parent->transform());
    go->transform()->SetLocalScale(engine::Vector3::one);
    engine::UISprite* tile = go->GetComponent<engine::UISprite>();
    // The sprite name is given only to a component added here; a template's own sprite keeps its
    // look until the check grid names it.
    if (!tile) {
        tile = go->AddComponent<engine::UISprite>();
        tile->SetSpriteName(sprite);
    }
    go->SetActive(false);
    return tile;
}

void ShowTile(engine::UISprite* tile, bool shown) {
    engine::kit::Show(tile ? tile->gameObject() : nullptr, shown);
}

}  // namespace

void BaseCreator::InitializeComponents() {
    engine::GameObject* self = gameObject();
    panelTransform = myroom_parts::Made(self, "MenuPanel");
    engine::GameObject* menu = myroom_parts::Made(panelTransform, "StructureMenu");
    structureMenu = menu->GetComponent<engine::UIWidget>();
    if (!structureMenu)
        structureMenu = menu->AddComponent<engine::UIWidget>();
    storageUI = myroom_parts::Made(self, "PlaceMenu");
    menuObj = myroom_parts::Made(self, "ProductMenu");
    engine::GameObject* label = myroom_parts::Made(menuObj, "Label");
    selected_structure_txt = label->GetComponent<engine::UILabel>();
    if (!selected_structure_txt)
        selected_structure_txt = label->AddComponent<engine::UILabel>();
    BindMenuButton(storageUI, "OK", this, [](BaseCreator& c) { c.OK(); });
    BindMenuButton(storageUI, "Rotate", this, Turn);
    BindMenuButton(storageUI, "Cancel", this, Cancel);
    BindMenuButton(storageUI, "Storage", this, StoreNew);
    BindMenuButton(menuObj, "Move", this, [](BaseCreator& c) { c.MoveBtn(); });
    BindMenuButton(menuObj, "Storage", this, Store);
    BindMenuButton(menuObj, "Upgrade", this, Upgrade);
    BindMenuButton(menuObj, "Info", this, Info);
    BindMenuButton(menuObj, "Close", this, Cancel);
    MovingPad = myroom_parts::Made(self, "MovingPad");
    engine::GameObject* tiles = myroom_parts::Made(MovingPad, "CheckGrid");
    // The first tile stands for the whole set: once it exists, a repeated call keeps both the
    // floor and the wall tiles instead of making them again.
    if (!checkGridObj[0][0]) {
        for (auto& line : checkGridObj) {
            for (engine::UISprite*& tile : line)
                tile = MakeTile("PF_MyRoom_Ok_Floor_Grid", "OkFloorGrid(Clone)", "floor_ok", tiles);
        }
        for (engine::UISprite*& tile : wallGridObj)
            tile = MakeTile("PF_MyRoom_Ok_Wall_Grid", "OkWallGrid(Clone)", "wall_ok", tiles);
    }
    BindMenuButton(MovingPad, "MoveNW", this, [](BaseCreator& c) { c.MoveNW(); });
    BindMenuButton(MovingPad, "MoveNE", this, [](BaseCreator& c) { c.MoveNE(); });
    BindMenuButton(MovingPad, "MoveSE", this, [](BaseCreator& c) { c.MoveSE(); });
    BindMenuButton(MovingPad, "MoveSW", this, [](BaseCreator& c) { c.MoveSW(); });
    // The menus and the pad start hidden; ShowStructureMenu brings up one menu at a time, and
    // ShowPad or CoHoldUnit brings up the pad.
    storageUI->SetActive(false);
    menuObj->SetActive(false);
    MovingPad->SetActive(false);
    initCreator = true;
}

// Kind 1 is the menu of a standing product; other kinds show the placing menu, where 2 is a
// product being moved and so has no Storage button. Nothing happens without a selection or before
// the menus are made.
void BaseCreator::ShowStructureMenu(int kind) {
    StructureSelector* s = selectedStructure.get();
    TestManager* scene = TestManager::instance();
    if (!s || !menuObj || !storageUI)
        return;
    selected_menu_num = kind;
    auto show = [](engine::GameObject* menu, const char* name, bool shown) {
        if (engine::GameObject* button = engine::kit::Child(menu, name))
            button->SetActive(shown);
    };
    // The buttons that depend on the case are switched off first, so none stays from the previous
    // product; the branches below turn on only what they need.
    for (const char* name : {"Move", "Storage", "Upgrade", "Info"})
        show(menuObj, name, false);
    for (const char* name : {"OK", "Rotate", "Storage"})
        show(storageUI, name, false);
    show(menuObj, "Close", true);
    show(storageUI, "Cancel", true);
    const r_myroom_product* row = s->productData ? &*s->productData : nullptr;
    if (kind == 1) {
        for (const char* name : {"Info", "Storage", "Move"})
            show(menuObj, name, true);
        if (selected_structure_txt) {
            // A product with is_function below 1 shows its name and comment. One with a higher
            // value, or with no product row, shows a running time instead: the upgrade's while it
            // upgrades, the resource's otherwise.
            if (row && row->is_function < 1) {
                selected_structure_txt->SetText("[b]" + TextTranslator::GetText(row->product_name_tk.view()) +
                                                "[/b]\n" + TextTranslator::GetText(row->comment_tk.view()));
            } else if (s->upgraded) {
                s->OnUpgradeTimeTxt(selected_structure_txt);
            } else {
                s->OnResourceTimeTxt(selected_structure_txt);
            }
            selected_structure_txt->gameObject()->SetActive(true);
        }
        // A product without an upgrade price cannot be upgraded; one upgrading is neither stored nor
        // upgraded.
        if (!scene || scene->GetUpgradeCost(s->data->product_id, 1) < 1) {
            // The width follows the number of buttons shown: 580 for Info, Storage, Move and
            // Close, 460 when Storage is dropped, 700 when Upgrade is added. FollowMenu and
            // MoveBtn read it back to keep the menu in range.
            menuWidth = 580;
        } else if (s->upgraded) {
            show(menuObj, "Storage", false);
            menuWidth = 460;
        } else {
            show(menuObj, "Upgrade", true);
            menuWidth = 700;
        }
        if (structureMenu)
            structureMenu->SetWidth(menuWidth);
        storageUI->SetActive(false);
        menuObj->SetActive(true);
        return;
    }
    show(storageUI, "OK", true);
    if (selected_structure_txt)
        selected_structure_txt->gameObject()->SetActive(false);
    // The time texts may still be writing to the label that was just hidden, so both are turned
    // off whichever one was running.
    s->OffRewourceTimeTxt();
    s->OffUpgradeTimeTxt();
    if (kind != 2)
        show(storageUI, "Storage", true);
    // Wall products and products of type 5 cannot be turned, so they lose Rotate and get a
    // narrower menu: for kind 2 the width is 460 with the button and 320 without, for other kinds
    // 580 and 460.
    const bool turns = !s->wallDeco && !(row && row->product_type == 5);
    show(storageUI, "Rotate", turns);
    menuWidth = kind == 2 ? (turns ? 460 : 320) : (turns ? 580 : 460);
    if (structureMenu)
        structureMenu->SetWidth(menuWidth);
    menuObj->SetActive(false);
    storageUI->SetActive(true);
}

// Clears the floor tiles and their taken flags only; callers that also want the wall tiles gone
// call HideWallTiles as well.
void BaseCreator::CloseGrid() {
    checkGridShown = false;
    for (auto& row : checkTaken)
        row.fill(false);
    for (const auto& line : checkGridObj) {
        for (engine::UISprite* tile : line)
            ShowTile(tile, false);
    }
}

// Redraws the tiles for the product's present cell, so SetGrid must have run before. Wall products
// are handed on to SetWallCheckGrid, and the two extents count only for floor products.
void BaseCreator::SetCheckGrid(int extent_x, int extent_y) {
    StructureSelector* s = selectedStructure.get();
    GridManager* grid = GridManager::instance();
    if (!s || !grid)
        return;
    HideWallTiles();
    if (s->wallDeco) {
        SetWallCheckGrid(*s, *grid);
        return;
    }
    // There are 4 by 4 floor tiles, so a larger footprint returns here before tiles, flags or
    // blink are touched.
    if (extent_x > 4 || extent_y > 4)
        return;
    checkGridShown = true;
    bool anyTaken = false;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            bool taken = false;
            engine::UISprite* tile = checkGridObj[j][i];
            const bool inFootprint = i < extent_x && j < extent_y;
            // The anchor cell has the footprint's highest row and lowest column: j goes down the
            // rows and i goes up the columns. With iRow 5, jCol 3 and extents 2 by 3, the cells
            // are rows 5, 4 and 3 in columns 3 and 4.
            const int row = s->iRow - j, column = s->jCol + i;
            const bool onFloor = grid->InFloor(row, column);
            if (inFootprint) {
                // A rug is tested against a table of its own, so what structureNodes holds does
                // not block it.
                const auto& table = s->IsRug() ? grid->rugAble : grid->structureNodes;
                // The floor test must come first: a cell off the floor counts as taken and is
                // never used as an index into the table.
                taken = !onFloor || table[row][column];
            }
            // The flags have the column offset first, while the tile array above has the row
            // offset first; keep the two apart when changing either.
            checkTaken[i][j] = taken;
            anyTaken = anyTaken || taken;
            // A cell off the floor has no place to show its tile; the product's blink tells it.
            ShowTile(tile, inFootprint && onFloor);
            if (tile && inFootprint && onFloor) {
                tile->transform()->SetPosition(grid->nodes[row][column]);
                tile->SetSpriteName(taken ? "floor_b" : "floor_ok");
            }
        }
    }
    // The blink is decided from the whole footprint, so one taken cell is enough to start it, and
    // it stops once the product has moved to free cells.
    if (anyTaken) {
        s->StartRedBlink();
    } else {
        s->StopBlick();
    }
}

void BaseCreator::HideWallTiles() {
    for (engine::UISprite* tile : wallGridObj)
        ShowTile(tile, false);
}

// The caller has already hidden the wall tiles, so those shown afterwards belong to this footprint
// alone; the floor tiles are cleared here in case a floor product used them last.
void BaseCreator::SetWallCheckGrid(StructureSelector& s, const GridManager& grid) {
    CloseGrid();
    const bool right = s.data->is_rotate == 1;
    bool anyTaken = false;
    for (int r = 0; r < s.size_y; ++r) {
        for (int c = 0; c < s.size_x; ++c) {
            // The cells the confirm checks: a cell off the wall counts as taken.
            const int column = s.jCol + s.data->is_rotate + c, row = s.iRow + r;
            // The wall table is indexed column first, and a column outside the wall is stopped
            // before it can index it. On the right wall is_rotate moves the range by one: jCol 18
            // with size_x 2 checks columns 19 and 20.
            const bool taken = !GridManager::InWall(column, row) || grid.wallAble[column][row];
            anyTaken = anyTaken || taken;
            const int n = r * s.size_x + c;
            // A cell without a tile is not drawn, but it has already counted towards the blink.
            if (n >= kWallTiles || !wallGridObj[n])
                continue;
            engine::UISprite* tile = wallGridObj[n];
            tile->SetSpriteName(taken ? "wall_b" : "wall_ok");
            engine::Transform* at = tile->transform();
            // Each column shifts the tile 128 across and 63 along the wall's slope, and each row
            // lifts it 154. For c = 2 and r = 1, x is 256 and y is 154 - 126 = 28 on the right
            // wall, or 154 + 126 = 280 on the left.
            const float x = 128.0f * static_cast<float>(c), y = 154.0f * static_cast<float>(r);
            const float slope = 63.0f * static_cast<float>(c);
            // The left wall uses the same sprite mirrored by a negative x scale, to match its
            // opposite slope.
            at->SetLocalScale({right ? 1.0f : -1.0f, 1.0f, 1.0f});
            at->SetLocalPosition({x, right ? y - slope : y + slope, 0.0f});
            ShowTile(tile, true);
        }
    }
    // A wall product on taken cells blinks as a floor product does, so the refusal of its confirm is
    // seen before it is pressed.
    if (anyTaken) {
        s.StartRedBlink();
    } else {
        s.StopBlick();
    }
}

// Places the panel and both menus for the selected product. It has to run again after the product
// moves or the menu's width changes, since both enter the result.
void BaseCreator::SetMenuPos() {
    StructureSelector* s = selectedStructure.get();
    TestManager* scene = TestManager::instance();
    if (!s || !menuObj)
        return;
    const float zoom = scene && scene->cameraController.get() ? scene->cameraController->zoom : 0.0f;
    // The scale grows with the zoom, from 1 at zoom 0 to 2 at zoom 0.5, and must be set before
    // FollowMenu, which works its margin out from it.
    if (panelTransform)
        panelTransform->transform()->SetLocalScale({zoom * 2.0f + 1.0f, zoom * 2.0f + 1.0f, 1.0f});
    FollowMenu();
    engine::Vector3 at = s->GetMenuPos(zoom);
    // The menus stand where the panel was let go, so a product at the room's edge keeps its menu in view.
    if (panelTransform)
        at.x = panelTransform->transform()->position().x;
    at.z = -10.0f;
    menuObj->transform()->SetPosition(at);
    // Both menus get the same place, so it does not matter which one is showing.
    if (storageUI)
        storageUI->transform()->SetPosition(at);
}

// How far the panel may stand from x = 0 with the menu still inside 2140 on either side: half the
// scaled width and the menu's scaled offset are taken off. Width 580 without an offset leaves 1850
// at scale 1, and 2140 - 580 = 1560 at scale 2.
float BaseCreator::MenuMargin(float panel_scale_x, float menu_width, float menu_local_x) {
    return 2140.0f - std::abs(panel_scale_x * menu_width) / 2.0f - std::abs(menu_local_x * panel_scale_x);
}

// Here the offset keeps its sign, so a menu standing left of its panel widens the margin. At scale
// 1, width 460 and offset -100 give 2140 - 230 + 100 = 2010, where MenuMargin gives 1810.
float BaseCreator::SignedMenuMargin(float panel_scale_x, float menu_width, float menu_local_x) {
    return 2140.0f - panel_scale_x * menu_width / 2.0f - menu_local_x * panel_scale_x;
}

namespace {

// std::clamp needs its lower bound not to exceed the upper one, which a negative margin would
// break, so that case leaves first. With margin 1850, x = 2000 becomes 1850 and x = -2000 becomes
// -1850.
float Clamped(float x, float margin) {
    // A margin below zero leaves no room to either side: the panel stays in the middle.
    if (margin < 0.0f)
        return 0.0f;
    return std::clamp(x, -margin, margin);
}

}  // namespace

// Brings the panel to the product, limited sideways by the margin; its height is not limited.
void BaseCreator::FollowMenu() {
    StructureSelector* s = selectedStructure.get();
    if (!s || !panelTransform || !structureMenu)
        return;
    engine::GameObject* menu = structureMenu->gameObject();
    const float scale_x = panelTransform->transform()->localScale().x;
    const float margin =
        MenuMargin(scale_x, static_cast<float>(structureMenu->width()), menu->transform()->localPosition().x);
    const engine::Vector3 at = s->transform()->position();
    panelTransform->transform()->SetLocalPosition({Clamped(at.x, margin), at.y, -10.0f});
    // The menu returns to the panel's middle only after its old offset has gone into the margin,
    // so from the next call on the margin depends on scale and width alone.
    menu->transform()->SetLocalPosition({0.0f, menu->transform()->localPosition().y, 0.0f});
}

// Lifts a standing product from its menu. It is refused while a carry is running, the room is
// paused or input is delayed.
void BaseCreator::MoveBtn() {
    StructureSelector* s = selectedStructure.get();
    if (!s || isMoving || Relay::Paused() || Relay::Delayed())
        return;
    // This uses the width of the menu that was open until now; StartMoving places the panel again
    // once the moving menu has set its own width.
    if (panelTransform && structureMenu) {
        const float scale_x = panelTransform->transform()->localScale().x;
        const float margin = SignedMenuMargin(scale_x, static_cast<float>(structureMenu->width()),
                                              structureMenu->transform()->localPosition().x);
        const engine::Vector3 at = s->transform()->position();
        panelTransform->transform()->SetPosition({Clamped(at.x, margin), at.y, -10.0f});
    }
    if (TestManager* scene = TestManager::instance()) {
        // Characters using the product get up before it is lifted.
        if (s->data->product_uid > 0)
            scene->OffStructureAnimation(s->data->product_uid);
    }
    StartMoving();
}

void BaseCreator::OK() {
    StructureSelector* s = selectedStructure.get();
    if (!s)
        return;
    // CheckNodes returns true when the product cannot stand on its cells. The press then only
    // sounds the refusal, and the product stays in hand to be moved on.
    if (s->CheckNodes()) {
        MyRoomEnvironment::Ins().Sound(kRefusedSound);
        return;
    }
    Placeski();
}

void BaseCreator::Placeski() {}

// Starts the carry of a product that already stands in the room; an upgrading product stays where
// it is. From the moment isMoving is set, Update takes the presses and LateUpdate no longer
// deselects.
void BaseCreator::StartMoving() {
    StructureSelector* s = selectedStructure.get();
    if (!s || isMoving || s->upgraded)
        return;
    // This goes before SetCheckGrid, which reads the grid tables as this call leaves them.
    s->SetNodes(false);
    s->MoveStart();
    isMoving = true;
    HideCharacters();
    ShowPad();
    // The menu is chosen before SetMenuPos because it sets the width that the position is worked
    // out from.
    ShowStructureMenu(2);
    SetCheckGrid(s->size_x, s->size_y);
    SetMenuPos();
}

void BaseCreator::ShowPad() {
    StructureSelector* s = selectedStructure.get();
    if (!s || !MovingPad)
        return;
    // The check tiles hang under the pad, so it is placed and made active before StartMoving asks
    // for them.
    MovingPad->transform()->SetPosition(s->transform()->position());
    MovingPad->SetActive(true);
}

void BaseCreator::MovePad(int direction) {
    Relay* relay = Relay::instance();
    if (!MovingPad || (relay && (relay->pauseMovement || relay->delay)))
        return;
    // Half a cell along the room's diagonals.
    static constexpr engine::Vector3 kSteps[] = {
        {-128.0f, 64.0f, 0.0f}, {128.0f, 64.0f, 0.0f}, {128.0f, -64.0f, 0.0f}, {-128.0f, -64.0f, 0.0f}};
    // The steps run clockwise from the upper left: 0 is (-128, 64) and 2 is (128, -64). A
    // direction outside 0 to 3 gives a zero step instead of reading past the table.
    const engine::Vector3 step = direction >= 0 && direction < 4 ? kSteps[direction] : engine::Vector3{};
    engine::Transform* pad = MovingPad->transform();
    pad->SetPosition(pad->position() + step);
    // Only what hangs under the pad goes along: a carried wall product, or a floor product while the
    // finger holds it.
    StructureSelector* s = selectedStructure.get();
    if (s && isMoving && (s->wallDeco || hold_ == Hold::Product)) {
        // The position changes first because SetGrid, called without a cell, takes the cell from
        // where the product now stands; the tiles then follow that cell.
        s->transform()->SetPosition(s->transform()->position() + step);
        s->SetGrid();
        SetCheckGrid(s->size_x, s->size_y);
    }
    FollowMenu();
}

void BaseCreator::MoveSelectedTo(int row, int column) {
    StructureSelector* s = selectedStructure.get();
    if (!s || s->wallDeco)
        return;
    // The footprint stays inside the floor.
    column = std::clamp(column, 0, std::max(0, 16 - s->size_x));
    // Rows reach downwards from the anchor, so it cannot be lower than size_y - 1. A product 3
    // wide and 2 deep asked to row 0, column 15 lands on row 1, column 13. The inner min and max
    // keep the bounds in order for sizes above 16.
    row = std::clamp(row, std::min(15, s->size_y - 1), 15);
    s->SetGrid(row, column);
    SetCheckGrid(s->size_x, s->size_y);
    SetMenuPos();
}

// Looks for the nearest place where a floor product fits, in square rings around its cell.
// CheckNodes tests the cell the product is on, so each try really sets it there. A product that
// already fits is not touched.
void BaseCreator::MoveSelectedToFreeCells() {
    StructureSelector* s = selectedStructure.get();
    if (!s || s->wallDeco || !s->CheckNodes())
        return;
    const int row0 = s->iRow, column0 = s->jCol;
    for (int distance = 1; distance < 16; ++distance) {
        for (int dr = -distance; dr <= distance; ++dr) {
            for (int dc = -distance; dc <= distance; ++dc) {
                // Only the rim of the ring is tried, as the inner cells had their turn at a
                // smaller distance: at distance 2, offset (1, 1) is skipped and (2, 0) is tried.
                if (std::max(std::abs(dr), std::abs(dc)) != distance)
                    continue;
                const int row = row0 + dr, column = column0 + dc;
                // Anchors from which the footprint would leave the floor are passed over; these
                // are the limits MoveSelectedTo clamps to, so it keeps the cell found here.
                if (row < s->size_y - 1 || row > 15 || column < 0 || column > 16 - s->size_x)
                    continue;
                s->SetGrid(row, column);
                if (!s->CheckNodes()) {
                    MoveSelectedTo(row, column);
                    return;
                }
            }
        }
    }
    // No cell was free, so the product goes back from the last one tried to where it began, and
    // the tiles there show it as taken.
    MoveSelectedTo(row0, column0);
}

// Follows the finger while a product is carried. When the carry is over or cannot go on, the hold
// is ended each frame, so no edge scroll is left running. A pause does not stop the carry while
// carryHoldsPause is set.
void BaseCreator::Update() {
    StructureSelector* s = selectedStructure.get();
    if (!isMoving || !s) {
        EndHold();
        return;
    }
    TestManager* scene = TestManager::instance();
    // A pause or a popup that comes while the finger holds the product ends the hold, and its scroll.
    if ((Relay::Paused() && !carryHoldsPause) || PopupOpen() || !scene || !GridManager::instance() ||
        !scene->cameraController.get()) {
        EndHold();
        return;
    }
    const engine::Vector3 world = scene->cameraController->GetInputPos(engine::Input::mousePosition());
    // Press, drag and release are tested in this order, so a press and release within one frame
    // still works: the press sets hold_ and the release reads it.
    if (engine::Input::GetMouseButtonDown(0))
        PressCarried(*s, world);
    if (hold_ == Hold::Product && engine::Input::GetMouseButton(0))
        DragCarried(*s, world);
    if (engine::Input::GetMouseButtonUp(0)) {
        if (hold_ == Hold::Elsewhere)
            TapCarried(*s, world);
        EndHold();
    }
}

// Decides what the press holds: nothing on the menus, the product when it is hit, or Elsewhere,
// which may become a tap on release. Update has already checked the scene, camera and grid, so
// they are used here without a test.
void BaseCreator::PressCarried(StructureSelector& s, engine::Vector3 world) {
    GridManager* grid = GridManager::instance();
    CameraController* camera = TestManager::instance()->cameraController.get();
    // TapCarried compares this with the camera's place at release to tell a tap from a pan.
    pressCamera_ = camera->transform()->position();
    const std::vector<engine::RaycastHit> hits = HitsUnderPointer();
    // A press on the cursor's menus is the menus'.
    if (HitsPanel(hits, *this)) {
        hold_ = Hold::None;
        return;
    }
    bool on = false;
    for (const auto& hit : hits)
        on = on || Under(hit.gameObject(), s.gameObject());
    if (s.wallDeco) {
        // The last wall cell starts as the product's own, so a finger that leaves the wall at once
        // does not send the product elsewhere.
        lastWallCol_ = s.jCol;
        lastWallRow_ = s.iRow;
        const auto [c, r] = grid->TestGetWallPos(world);
        const int column = static_cast<int>(c), row = static_cast<int>(r);
        // A point on a wall cell within the footprint also counts as a hold, even if no collider
        // of the product was hit; a column of kNoWallCell or more means that the point is on no
        // wall.
        on = on || (c < GridManager::kNoWallCell && s.jCol <= column && column < s.jCol + s.size_x &&
                    s.iRow <= row && row < s.iRow + s.size_y);
        colOffset_ = rowOffset_ = 0;
    } else {
        const auto [c, r] = grid->GetMinColRow(world);
        const int column = static_cast<int>(c), row = static_cast<int>(r);
        on = on || (OnFloor(world) && s.CheckChar(column, row));
        // Where the finger took hold, from the anchor: the product keeps it under the finger.
        colOffset_ = column - s.jCol;
        // With the anchor at row 5, column 3 and the finger on row 4, column 4, the offsets are -1
        // and 1; a drag to row 8, column 9 then puts the anchor at row 9, column 8.
        rowOffset_ = row - s.iRow;
    }
    if (!on) {
        hold_ = Hold::Elsewhere;
        return;
    }
    hold_ = Hold::Product;
    // A glide under way keeps the camera; the edge scroll is this hold's only when it started it.
    edgeScrolling_ = !camera->cameraMoved;
    // This stays after the test above, which has to see whether the camera was moving before this
    // hold.
    camera->StartCameraMove();
}

// Returns the wall cell under the point, or the last one known when the point is on no wall, so a
// drag past the edge keeps the product in place.
std::pair<int, int> BaseCreator::WallCellUnder(const StructureSelector& s, engine::Vector3 world) {
    const auto [c, r] = GridManager::instance()->TestGetWallPos(world);
    if (c < GridManager::kNoWallCell) {
        lastWallCol_ = static_cast<int>(c);
        lastWallRow_ = static_cast<int>(r);
    }
    int row = lastWallRow_;
    // Products with type_detail 20 stay in row 0; only the returned row changes, while the
    // remembered one keeps the finger's row.
    if (s.productData && s.productData->type_detail == 20)
        row = 0;
    return {lastWallCol_, row};
}

// Moves the held product under the finger, on every frame of the hold. A floor product keeps the
// offset from the press and is limited by MoveSelectedTo; a wall product puts its own cell under
// the finger.
void BaseCreator::DragCarried(StructureSelector& s, engine::Vector3 world) {
    GridManager* grid = GridManager::instance();
    if (!s.wallDeco) {
        const auto [c, r] = grid->GetMinColRow(world);
        MoveSelectedTo(static_cast<int>(r) - rowOffset_, static_cast<int>(c) - colOffset_);
        return;
    }
    auto [column, row] = WallCellUnder(s, world);
    // The footprint stays on the wall the product hangs on, or takes the other wall's side.
    row = std::clamp(row, 0, std::max(0, 4 - s.size_y));
    // With is_rotate 1 the cells in use begin one column after the anchor, so the limit is one
    // lower and the last cell is kWallColumns - 1. On the left wall width 3 stops at column 13; a
    // column above 15 passes unchanged, and PutOnWall then turns the product.
    if (s.data->is_rotate == 1)
        column = std::min(column, GridManager::kWallColumns - 1 - s.size_x);
    else if (column <= 15)
        column = std::min(column, 16 - s.size_x);
    column = std::max(column, 0);
    PutOnWall(s, column, row);
}

// Column and row index wallNodes directly, so the callers limit or test them first.
void BaseCreator::PutOnWall(StructureSelector& s, int column, int row) {
    s.transform()->SetPosition(GridManager::instance()->wallNodes[column][row]);
    // The product takes the side of the wall its column is on; its cell is read again from where it
    // hangs, as a turn leaves it for a floor footprint.
    s.SetRot();
    s.SetGrid();
    SetCheckGrid(s.size_x, s.size_y);
    SetMenuPos();
}

// A tap beside the carried product sends it to the tapped cell; it runs on release, for presses
// that began off both the product and the menus.
void BaseCreator::TapCarried(StructureSelector& s, engine::Vector3 world) {
    GridManager* grid = GridManager::instance();
    CameraController* camera = TestManager::instance()->cameraController.get();
    if (!s.wallDeco) {
        // The finger panned the camera: no tap.
        if (engine::Vector3::Distance(camera->transform()->position(), pressCamera_) > 5.0f)
            return;
        const auto [c, r] = grid->GetMinColRow(world);
        const int column = static_cast<int>(c), row = static_cast<int>(r);
        // These are the limits of MoveSelectedTo, but a tap outside them is ignored rather than
        // clamped. A 2 by 2 product accepts columns 0 to 14 and rows 1 to 15.
        if (OnFloor(world) && 0 <= column && column < 17 - s.size_x && s.size_y - 2 < row && row <= 15)
            MoveSelectedTo(row, column);
        return;
    }
    const auto [column, row] = WallCellUnder(s, world);
    const bool left = 0 <= column && column < 17 - s.size_x && 0 <= row && row < 6 - s.size_y;
    // The right side begins at column 17. For a product 2 wide and 1 high it takes columns 17 to
    // 30 and rows 0 to 3; column 16 belongs to neither side.
    const bool right = 16 < column && column < 33 - s.size_x && 0 <= row && row < 5 - s.size_y;
    // A cell that cannot hold the product is ignored.
    if (!left && !right)
        return;
    PutOnWall(s, column, row);
}

// May be called with nothing held. The camera is stopped only if this hold started its scroll, so
// a glide that was under way goes on.
void BaseCreator::EndHold() {
    if (hold_ == Hold::Product && edgeScrolling_) {
        if (TestManager* scene = TestManager::instance(); scene && scene->cameraController.get())
            scene->cameraController->StopCameraMove();
    }
    hold_ = Hold::None;
    edgeScrolling_ = false;
}

void BaseCreator::HideCharacters() {
    TestManager* scene = TestManager::instance();
    // The flag makes hiding and showing a pair: a second call does nothing, and CloseCursor shows
    // the characters again only if they were hidden here.
    if (!scene || charactersHidden)
        return;
    charactersHidden = true;
    scene->SetCharacterOnOFF(false);
}

// Puts the cursor back to rest whatever it was doing: characters, tiles, hold, flags and menus,
// with SelectionEnded called last, when the state is already cleared.
void BaseCreator::CloseCursor() {
    if (charactersHidden) {
        charactersHidden = false;
        if (TestManager* scene = TestManager::instance())
            scene->SetCharacterOnOFF(true);
    }
    CloseGrid();
    HideWallTiles();
    EndHold();
    carryHoldsPause = false;
    selectedStructure = nullptr;
    touched = false;
    isMoving = false;
    placingUid = 0;
    // The pad stays if a character is on it; CoHoldUnit hides it when that character is let go.
    if (MovingPad && !touchedUnit.get())
        MovingPad->SetActive(false);
    if (storageUI)
        storageUI->SetActive(false);
    if (menuObj)
        menuObj->SetActive(false);
    SelectionEnded();
}

// Starts a selection or ends one. A popup, a moving camera, or a delay with the pad shown blocks
// both; a pause blocks only new presses on characters, as it is tested after the part for a
// selected product.
void BaseCreator::LateUpdate() {
    TestManager* scene = TestManager::instance();
    CameraController* camera = scene ? scene->cameraController.get() : nullptr;
    const bool padShown = MovingPad && MovingPad->activeSelf();
    if (PopupOpen() || (padShown && Relay::Delayed()) || (camera && camera->cameraMoved))
        return;
    if (selectedStructure.get()) {
        if (!isMoving && !padShown && engine::Input::GetMouseButtonDown(0) &&
            !HitsPanel(HitsUnderPointer(), *this)) {
            // A new press replaces the waiting coroutine, so a single release is not handled
            // twice.
            if (waitDeselect_)
                StopCoroutine(waitDeselect_);
            waitDeselect_ = StartCoroutine(CoWaitDeselect());
        }
        return;
    }
    if (Relay::Paused())
        return;
    if (engine::Input::GetMouseButtonDown(0) && !touched && placingUid == 0) {
        RoomCharacter* unit = nullptr;
        for (const auto& hit : HitsUnderPointer()) {
            // Only the first hit with the tag counts, so a character behind another one is not
            // picked.
            if (hit.gameObject() && hit.gameObject()->tag() == "Unit") {
                unit = Owner<RoomCharacter>(hit.gameObject());
                break;
            }
        }
        if (unit) {
            touched = true;
            touchedUnit = unit;
            StartCoroutine(CoHoldUnit());
        } else {
            // A press that meets no character leaves its screen position here.
            testPos = engine::Input::mousePosition();
        }
    }
    // Clears a touch whose character is gone, which would otherwise keep new presses out.
    if (touched && !touchedUnit.get() && engine::Input::GetMouseButtonUp(0))
        touched = false;
}

// Waits for the release of a press made beside the menus. If the camera starts to move, the room
// is paused or the product is lifted meanwhile, it ends without deselecting, so panning the room
// keeps the selection.
engine::Routine BaseCreator::CoWaitDeselect() {
    while (true) {
        co_await engine::NextFrame{};
        TestManager* scene = TestManager::instance();
        CameraController* camera = scene ? scene->cameraController.get() : nullptr;
        if ((camera && !camera->isCameraStop) || Relay::Paused() || !selectedStructure.get() || isMoving)
            co_return;
        if (!engine::Input::GetMouseButtonUp(0))
            continue;
        // The hits are taken before Deselect hides the menu, so a release on a menu button is
        // still known as one; the coroutine then waits for the next release.
        const std::vector<engine::RaycastHit> hits = HitsUnderPointer();
        if (HitsPanel(hits, *this))
            continue;
        Deselect();
        for (const auto& hit : hits) {
            if (!hit.gameObject() || hit.gameObject()->tag() != "Structure")
                continue;
            if (StructureSelector* other = Owner<StructureSelector>(hit.gameObject())) {
                testPos = engine::Input::mousePosition();
                // The new choice comes after Deselect, which would otherwise clear it. A release
                // on the same product selects it again.
                other->ReSelect();
            }
            break;
        }
        co_return;
    }
}

// Ends the selection of a standing product: stops its texts, lifts the pause and brings the room's
// buttons back. Unlike CloseCursor it leaves the pad, the tiles and isMoving alone.
void BaseCreator::Deselect() {
    StructureSelector* s = selectedStructure.get();
    if (selected_structure_txt)
        selected_structure_txt->gameObject()->SetActive(false);
    if (s) {
        if (s->upgraded) {
            s->OffUpgradeTimeTxt();
        } else {
            s->OffRewourceTimeTxt();
        }
        s->OffHarvestTimer();
    }
    if (menuObj)
        menuObj->SetActive(false);
    selectedStructure = nullptr;
    touched = false;
    Relay::SetPause(false);
    isReselect = false;
    if (TestManager* scene = TestManager::instance())
        scene->OnUIBtn();
    SelectionEnded();
}

// In the player's own room the tap goes to the character, unless isOpenSki is set. In another room
// it only starts the input delay, and not while one is already running.
void BaseCreator::ShortTap(RoomCharacter* unit, bool own) {
    if (own) {
        if (!MenuMain::isOpenSki && unit)
            unit->ClickUnit();
    } else if (Relay* relay = Relay::instance(); relay && !relay->delay) {
        relay->DelayInput();
    }
}

// Gives the same short tap to callers that have the character at hand. The guards match those of
// LateUpdate, so a tap is ignored while a press is already being followed.
void BaseCreator::TapUnit(RoomCharacter* unit) {
    TestManager* scene = TestManager::instance();
    if (!unit || !scene || PopupOpen() || selectedStructure.get() || Relay::Paused() || touched ||
        placingUid != 0)
        return;
    ShortTap(unit, scene->CheckMyRoom());
}

// Tells a tap from a long hold and, for a long hold in the player's own room, carries the
// character on the pad until the finger is lifted. Every way out clears touched and touchedUnit,
// or later presses would be blocked.
engine::Routine BaseCreator::CoHoldUnit() {
    isReselect = false;
    float held = 0.0f;
    while (engine::Input::GetMouseButton(0) && held < kHoldSeconds) {
        co_await engine::NextFrame{};
        held += engine::Time::deltaTime();
    }
    // Read after the waiting, as the scene or the character may have gone in the meantime.
    TestManager* scene = TestManager::instance();
    const bool own = scene && scene->CheckMyRoom();
    RoomCharacter* unit = touchedUnit.get();
    if (held < kHoldSeconds) {
        // The touch is cleared before the tap is passed on, so whatever the tap starts finds the
        // cursor free.
        touched = false;
        touchedUnit = nullptr;
        ShortTap(unit, own);
        co_return;
    }
    if (MenuMain::isOpenSki || !own || !unit || !MovingPad) {
        touched = false;
        touchedUnit = nullptr;
        co_return;
    }
    GridManager* grid = GridManager::instance();
    CameraController* camera = scene->cameraController.get();
    // Clamps to rows and columns 0 to 15, so a finger off the floor still gives a cell on its edge
    // and the index stays in range. It uses grid without a test, so each call stands behind a
    // check of it.
    auto cell_under_finger = [grid, camera]() {
        const engine::Vector3 world =
            camera ? camera->GetInputPos(engine::Input::mousePosition()) : engine::Vector3{};
        const auto [c, r] = grid->GetMinColRow(world);
        const int column = std::clamp(static_cast<int>(c), 0, 15),
                  row = std::clamp(static_cast<int>(r), 0, 15);
        return grid->nodes[row][column];
    };
    if (grid) {
        engine::Vector3 at = cell_under_finger();
        at.z = -6.0f;
        MovingPad->transform()->SetPosition(at);
    }
    // The character takes the pad's place: the world position is not kept, and the local one is
    // set to zero so that it stands at the centre.
    unit->transform()->SetParent(MovingPad->transform(), false);
    unit->transform()->SetLocalPosition({});
    MovingPad->SetActive(true);
    unit->UserMove();
    // The pause keeps LateUpdate from starting another press on a character; it is lifted after
    // the loop, however the loop ends.
    Relay::SetPause(true);
    scene->OffUIBtn();
    CloseGrid();
    HideWallTiles();
    // One tile under the carried character, at the pad's centre.
    engine::UISprite* under = checkGridObj[0][0];
    if (under) {
        // The tile is borrowed from the floor check, which sets its position and sprite again
        // before using it.
        under->transform()->SetLocalPosition({});
        under->SetSpriteName("floor_ok");
        ShowTile(under, true);
    }
    while (engine::Input::GetMouseButton(0)) {
        co_await engine::NextFrame{};
        if (!grid || !touchedUnit.get())
            break;
        const engine::Vector3 at = MovingPad->transform()->position();
        engine::Vector3 target = cell_under_finger();
        // Keeps the pad at its own depth, as the cell's z would otherwise pull it back.
        target.z = at.z;
        // The pad glides towards the cell: a frame of 0.02 seconds covers a fifth of the remaining
        // way, and one of 0.1 seconds or longer covers it in full without overshooting.
        MovingPad->transform()->SetPosition(
            engine::Vector3::Lerp(at, target, std::min(1.0f, engine::Time::deltaTime() * 10.0f)));
        touchedUnit->GetPos();
    }
    scene = TestManager::instance();
    if (scene)
        scene->OnUIBtn();
    Relay::SetPause(false);
    if (RoomCharacter* held_unit = touchedUnit.get()) {
        // The character leaves the pad before the pad is hidden, or it would vanish with it; this
        // time the world position is kept, so it stays where it was let go.
        held_unit->UserMoveFin();
        held_unit->transform()->SetParent(nullptr, true);
    }
    MovingPad->SetActive(false);
    ShowTile(checkGridObj[0][0], false);
    touched = false;
    touchedUnit = nullptr;
    selectedStructure = nullptr;
}
