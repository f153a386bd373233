#include "social/myroom/scene/BaseCreator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/CameraController.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"

bool BaseCreator::touched = false;
engine::Vector3 BaseCreator::testPos;

namespace {

constexpr int kRefusedSound = 922007;

engine::GameObject* Made(engine::GameObject* parent, const std::string& name) {
    if (engine::GameObject* found = engine::FindChild(parent, name)) return found;
    return engine::GameObject::Create(name, parent->transform());
}

// A button of the cursor's menus; its press is ignored while buttons are held off.
void Bind(engine::GameObject* parent, const std::string& name, BaseCreator* owner, void (*press)(BaseCreator&)) {
    engine::GameObject* go = Made(parent, name);
    engine::UIButton* button = go->GetComponent<engine::UIButton>();
    if (!button) button = go->AddComponent<engine::UIButton>();
    engine::Ref<BaseCreator> me(owner);
    engine::EventDelegate::Set(button->onClick, [me, press](engine::GameObject*) {
        BaseCreator* c = me.get();
        if (!c || Relay::Delayed()) return;
        press(*c);
    });
}

void Cancel(BaseCreator& c) {
    if (auto* room = dynamic_cast<StructureCreator*>(&c)) room->CancelBtnFunc(nullptr);
}

void Store(BaseCreator& c) {
    if (auto* room = dynamic_cast<StructureCreator*>(&c)) room->StorageSelected();
}

void Upgrade(BaseCreator& c) {
    if (auto* room = dynamic_cast<StructureCreator*>(&c)) room->UpgradeSelected();
}

void Info(BaseCreator& c) {
    StructureSelector* s = c.selectedStructure.get();
    TestManager* scene = TestManager::instance();
    if (s && scene && s->productData) scene->OnDetailInfo(*s->productData, s->data.get());
}

void Turn(BaseCreator& c) {
    if (StructureSelector* s = c.selectedStructure.get()) s->Reverse();
}

}  // namespace

void BaseCreator::InitializeComponents() {
    engine::GameObject* self = gameObject();
    storageUI = Made(self, "PlaceMenu");
    menuObj = Made(self, "ProductMenu");
    engine::GameObject* label = Made(menuObj, "Label");
    selected_structure_txt = label->GetComponent<engine::UILabel>();
    if (!selected_structure_txt) selected_structure_txt = label->AddComponent<engine::UILabel>();
    Bind(storageUI, "OK", this, [](BaseCreator& c) { c.OK(); });
    Bind(storageUI, "Rotate", this, Turn);
    Bind(storageUI, "Cancel", this, Cancel);
    Bind(menuObj, "Move", this, [](BaseCreator& c) { c.StartMoving(); });
    Bind(menuObj, "Storage", this, Store);
    Bind(menuObj, "Upgrade", this, Upgrade);
    Bind(menuObj, "Info", this, Info);
    Bind(menuObj, "Close", this, Cancel);
    storageUI->SetActive(false);
    menuObj->SetActive(false);
    initCreator = true;
}

void BaseCreator::CloseGrid() {
    checkGridShown = false;
    for (auto& row : checkTaken) row.fill(false);
}

void BaseCreator::SetCheckGrid(int extent_x, int extent_y) {
    StructureSelector* s = selectedStructure.get();
    if (!s || s->wallDeco || extent_x > 4 || extent_y > 4) return;
    GridManager* grid = GridManager::instance();
    if (!grid) return;
    checkGridShown = true;
    bool anyTaken = false;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            bool taken = false;
            if (i < extent_x && j < extent_y) {
                const int row = s->iRow - j, column = s->jCol + i;
                const auto& table = s->IsRug() ? grid->rugAble : grid->structureNodes;
                taken = !grid->InFloor(row, column) || table[row][column];
            }
            checkTaken[i][j] = taken;
            anyTaken = anyTaken || taken;
        }
    }
    if (anyTaken) {
        s->StartRedBlink();
    } else {
        s->StopBlick();
    }
}

void BaseCreator::SetMenuPos() {
    StructureSelector* s = selectedStructure.get();
    TestManager* scene = TestManager::instance();
    if (!s || !menuObj) return;
    const float zoom = scene && scene->cameraController.get() ? scene->cameraController->zoom : 0.0f;
    menuObj->transform()->SetPosition(s->GetMenuPos(zoom));
}

void BaseCreator::OK() {
    StructureSelector* s = selectedStructure.get();
    if (!s) return;
    if (s->CheckNodes()) {
        MyRoomEnvironment::Ins().Sound(kRefusedSound);
        return;
    }
    Placeski();
}

void BaseCreator::Placeski() {}

void BaseCreator::StartMoving() {
    StructureSelector* s = selectedStructure.get();
    if (!s || isMoving || s->upgraded) return;
    s->SetNodes(false);
    s->MoveStart();
    isMoving = true;
    if (menuObj) menuObj->SetActive(false);
    if (storageUI) storageUI->SetActive(true);
    SetCheckGrid(s->size_x, s->size_y);
}

void BaseCreator::MoveSelectedTo(int row, int column) {
    StructureSelector* s = selectedStructure.get();
    if (!s || s->wallDeco) return;
    // The footprint stays inside the floor.
    column = std::clamp(column, 0, std::max(0, 16 - s->size_x));
    row = std::clamp(row, std::min(15, s->size_y - 1), 15);
    s->SetGrid(row, column);
    SetCheckGrid(s->size_x, s->size_y);
}

void BaseCreator::Update() {
    if (!isMoving || Relay::Paused() || !engine::Input::GetMouseButton(0)) return;
    TestManager* scene = TestManager::instance();
    GridManager* grid = GridManager::instance();
    if (!scene || !grid || !scene->cameraController.get()) return;
    const engine::Vector3 world = scene->cameraController->GetInputPos(engine::Input::mousePosition());
    const auto [column, row] = grid->GetMinColRow(world);
    MoveSelectedTo(static_cast<int>(row), static_cast<int>(column));
}

void BaseCreator::CloseCursor() {
    CloseGrid();
    selectedStructure = nullptr;
    touched = false;
    isMoving = false;
    placingUid = 0;
    if (storageUI) storageUI->SetActive(false);
    if (menuObj) menuObj->SetActive(false);
}
