// The placement cursor: the product it has selected, moves or places, its menu, the 4 x 4 check
// tiles under a carried floor product, and the confirm that lands the product and saves its place.
#pragma once

#include <array>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine
class StructureSelector;
class RoomCharacter;
class GridManager;

class BaseCreator : public engine::Component {
  public:
    // A room character is held, or a product is selected.
    static bool touched;
    // Where the last touch began (screen units).
    static engine::Vector3 testPos;

    // The selected product, or none.
    engine::Ref<StructureSelector> selectedStructure;
    engine::UILabel* selected_structure_txt = nullptr;
    engine::GameObject* menuObj = nullptr;    // the product menu (move, turn, store, upgrade, info)
    engine::GameObject* storageUI = nullptr;  // the placement menu (confirm, turn, cancel)
    bool initCreator = false;
    bool isReselect = false;
    // A carried product: the cursor's drag moves it and the confirm lands it.
    bool isMoving = false;
    // The stored copy being placed (0: none); a failed save puts it back in storage.
    int placingUid = 0;
    // The room's input is paused for the carry of a new copy alone: the finger still drags it. Cleared
    // once the copy is put down for its purchase, so that nothing moves under the purchase popups.
    bool carryHoldsPause = false;

    // Check tiles: shown, and whether each of the 4 x 4 cells under the product is taken.
    bool checkGridShown = false;
    std::array<std::array<bool, 4>, 4> checkTaken{};
    // The tiles under the pad's child "CheckGrid": 4 x 4 floor tiles [row offset][column offset] and
    // the wall tiles, one for each cell of a wall product's footprint.
    static constexpr int kWallTiles = 25;
    std::array<std::array<engine::UISprite*, 4>, 4> checkGridObj{};
    std::array<engine::UISprite*, kWallTiles> wallGridObj{};

    // The menu shown for the selected product: 1 a placed product (info, storage, move, upgrade),
    // 2 a product being moved (confirm, turn), 3 a new copy (confirm, turn, storage); the buttons of
    // the kind shown, the label, and the menu's width.
    int selected_menu_num = 0;
    int menuWidth = 0;
    void ShowStructureMenu(int kind);

    void InitializeComponents();
    // Hides the floor tiles.
    void CloseGrid();
    // The tiles of the selected product's footprint: free cells green, taken ones red, and the
    // product blinks red while any cell is taken. Larger floor footprints than 4 x 4 show no tiles.
    void SetCheckGrid(int extent_x, int extent_y);
    void RefreshCheckGrid(int extent_x, int extent_y) { SetCheckGrid(extent_x, extent_y); }
    void SetMenuPos();
    // The panel that carries the menus along the selected product, and its child "StructureMenu",
    // the menu widget measured to keep the menu on screen.
    engine::GameObject* panelTransform = nullptr;
    engine::UIWidget* structureMenu = nullptr;
    // How far the panel may follow a product to either side before the menu would leave the room's view.
    static float MenuMargin(float panel_scale_x, float menu_width, float menu_local_x);
    // The same bound with the signed values, as the move button places the panel.
    static float SignedMenuMargin(float panel_scale_x, float menu_width, float menu_local_x);
    void FollowMenu();
    // The menu's move button: the selected product leaves its cells for a carry.
    void MoveBtn();
    // The confirm button: refuses while a footprint cell is taken.
    void OK();
    // Lands the selected product and saves its place.
    virtual void Placeski();
    // Moves the carried product's anchor to (row, column), kept inside the grid.
    void MoveSelectedTo(int row, int column);
    // A floor product coming into the room (from storage or the shop) whose cells are taken moves to
    // the nearest anchor where it fits, nearer rows and columns first, so the confirm can put it
    // down; with none free it stays and blinks.
    void MoveSelectedToFreeCells();
    void StartMoving();
    // The pad's arrows: one half cell toward the room's north-west, north-east, south-east, south-west.
    void MoveNW() { MovePad(0); }
    void MoveNE() { MovePad(1); }
    void MoveSE() { MovePad(2); }
    void MoveSW() { MovePad(3); }
    void MovePad(int direction);

    // A short touch on a room character: its click in the own room (unless the menu is busy), only the
    // input delay in a visited room. Ignored while the room takes no touch or something is held.
    void TapUnit(RoomCharacter* unit);
    // The room character held by the finger, and the pad that carries it.
    engine::Ref<RoomCharacter> touchedUnit;
    engine::GameObject* MovingPad = nullptr;
    static constexpr float kHoldSeconds = 0.2f;

    void Update() override;
    // The room's presses: a tap elsewhere deselects (a tap on another product selects that one), a
    // press on a character taps or carries it.
    void LateUpdate() override;

  protected:
    void CloseCursor();
    // After the selected product was let go (put down, cancelled, stored or tapped away).
    virtual void SelectionEnded() {}
    // The pad stands under a product entering move mode, so its arrows are at hand.
    void ShowPad();
    // The room characters step aside while a product is carried and come back when the cursor closes.
    void HideCharacters();
    bool charactersHidden = false;
    // The finger lets go of the carried product (the edge scroll ends with it).
    void EndHold();

  private:
    void SetWallCheckGrid(StructureSelector& s, const GridManager& grid);
    void HideWallTiles();
    // The finger on a carried product: it drags the product, keeping where it took hold, while the
    // camera scrolls at the screen's edge; a press elsewhere pans the camera, and a tap there (the
    // camera left where it was) puts the product on the tapped cell.
    enum class Hold { None, Product, Elsewhere };
    void PressCarried(StructureSelector& s, engine::Vector3 world);
    void DragCarried(StructureSelector& s, engine::Vector3 world);
    void TapCarried(StructureSelector& s, engine::Vector3 world);
    void PutOnWall(StructureSelector& s, int column, int row);
    // The wall cell under the point, or the last one the finger was on when there is none.
    std::pair<int, int> WallCellUnder(const StructureSelector& s, engine::Vector3 world);
    Hold hold_ = Hold::None;
    int colOffset_ = 0, rowOffset_ = 0;
    int lastWallCol_ = 0, lastWallRow_ = 0;
    engine::Vector3 pressCamera_;
    bool edgeScrolling_ = false;

    engine::Routine CoWaitDeselect();
    engine::Routine CoHoldUnit();
    void ShortTap(RoomCharacter* unit, bool own);
    void Deselect();
    engine::Coroutine waitDeselect_;
};
