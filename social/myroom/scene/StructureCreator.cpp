#include "social/myroom/scene/StructureCreator.h"

#include <algorithm>
#include <utility>

#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/MyRoomObjectPool.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/scene/UpgradePopUp.h"
#include "social/myroom/windows/BuyPopUp.h"
#include "social/myroom/windows/InventoryCtr.h"
#include "social/myroom/windows/MyRoomShopManager.h"
#include "social/myroom/windows/MyRoomThemeBuyPopupCtr.h"

namespace {

constexpr int kLandSound = 922016;

bool IsSurface(const r_myroom_product* row) {
    return row && row->type_detail >= 13 && row->type_detail <= 15;
}

// The object's place for its record's anchor: a floor node, or a wall node for a wall decoration.
void PutAtAnchor(StructureSelector& s, const p_myRoom_product& record) {
    GridManager* grid = GridManager::instance();
    if (!grid)
        return;
    if (s.wallDeco) {
        if (GridManager::InWall(record.product_x, record.product_y)) {
            s.transform()->SetPosition(grid->wallNodes[record.product_x][record.product_y]);
        }
        s.SetGrid();
    } else {
        s.SetGrid(record.product_y, record.product_x);
    }
}

// Back to the pool, which clears its data; without a pool the object goes.
void GiveBack(StructureSelector* s) {
    if (MyRoomObjectPool* pool = MyRoomObjectPool::instance()) {
        pool->PushObj(s->gameObject(), MyRoomObjectPool::kProduct);
        return;
    }
    s->DeleteData();
    engine::Object::Destroy(s->gameObject());
}

}  // namespace

StructureSelector* StructureCreator::MakeProduct(const ProductRef& record) {
    MyRoomObjectPool* pool = MyRoomObjectPool::instance();
    engine::GameObject* go = pool ? pool->PopObj(gameObject(), MyRoomObjectPool::kProduct) : nullptr;
    if (!go)
        go = engine::GameObject::Create("Product", transform());
    go->SetName("Product_" + std::to_string(record->product_uid));
    StructureSelector* s = go->GetComponent<StructureSelector>();
    if (!s)
        s = go->AddComponent<StructureSelector>();
    s->SetData(record);
    return s;
}

StructureSelector* StructureCreator::Find(int product_uid) const {
    for (const auto& ref : structureList) {
        if (StructureSelector* s = ref.get(); s && s->data->product_uid == product_uid)
            return s;
    }
    return nullptr;
}

std::vector<StructureSelector*> StructureCreator::Products() const {
    std::vector<StructureSelector*> out;
    for (const auto& ref : structureList) {
        if (StructureSelector* s = ref.get(); s && !s->destroyPending())
            out.push_back(s);
    }
    return out;
}

void StructureCreator::InitStructure() {
    structureList.clear();
    if (GridManager* grid = GridManager::instance())
        grid->ClearGrid();
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    for (const auto& [uid, record] : scene->room_product_List) {
        if (record->is_location != scene->floor)
            continue;
        const r_myroom_product* row = scene->MasterRow(record->product_id);
        if (!row)
            continue;  // the master table must hold every product the server sends
        if (IsSurface(row)) {
            if (row->type_detail == 13)
                scene->floor_id = scene->origin_floor_id = record->product_id;
            if (row->type_detail == 14)
                scene->wall_id = scene->origin_wall_id = record->product_id;
            if (row->type_detail == 15)
                scene->bg_id = scene->origin_bg_id = record->product_id;
            continue;
        }
        StructureSelector* s = MakeProduct(record);
        PutAtAnchor(*s, *record);
        s->SetNodes(true);
        if (scene->CheckMyRoom())
            s->OnResource();
        structureList.push_back(s);
    }
    scene->SetFloor(scene->floor_id);
    scene->SetWall(scene->wall_id);
    scene->ChangeBG();
}

void StructureCreator::ShowServerRoom() {
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    if (selectedStructure.get())
        CancelBtnFunc(gameObject());
    gaguBatch = 0;
    harvestingAll = false;
    AllDeleteStructure();
    InitStructure();
    if (InventoryCtr* storage = scene->inventoryCtr.get(); storage && storage->gameObject()->activeSelf()) {
        storage->InitData();
        storage->RefreshListNew();
    }
}

void StructureCreator::ShowRecord(int uid) {
    TestManager* scene = TestManager::instance();
    if (!scene || uid == 0)
        return;
    StructureSelector* s = Find(uid);
    if (s && s == selectedStructure.get())
        CloseCursor();
    auto found = scene->room_product_List.find(uid);
    const ProductRef record = found == scene->room_product_List.end() ? nullptr : found->second;
    const r_myroom_product* row = record ? scene->MasterRow(record->product_id) : nullptr;
    const bool here = row && !IsSurface(row) && record->is_location == scene->floor;
    if (s) {
        s->SetNodes(false);
        if (!here) {
            DelSturcure(s);
            return;
        }
    }
    if (!here)
        return;
    if (!s) {
        s = MakeProduct(record);
        structureList.push_back(s);
    } else {
        s->SetData(record);
    }
    s->busy = false;
    PutAtAnchor(*s, *record);
    s->SetNodes(true);
    // Production counts again from the record, so the bubble shows what it holds at once.
    s->OffResource();
    s->OnResource();
}

void StructureCreator::TakeRecords() {
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    for (StructureSelector* s : Products()) {
        const int uid = s->data->product_uid;
        if (uid == 0)
            continue;  // a new copy, not bought yet
        if (s == selectedStructure.get()) {
            // A carried copy keeps its turn and its cells until it is let go.
            recordsPending_ = true;
            continue;
        }
        auto found = scene->room_product_List.find(uid);
        const ProductRef record = found == scene->room_product_List.end() ? nullptr : found->second;
        if (s->busy) {
            // Its save's own reply says where it goes.
            if (record)
                s->data = record;
            continue;
        }
        const r_myroom_product* row = record ? scene->MasterRow(record->product_id) : nullptr;
        if (!row || IsSurface(row) || record->is_location != scene->floor) {
            // Stored, on another floor, or gone: whoever uses it gets up, and it leaves the floor.
            scene->OffStructureAnimation(uid);
            DelSturcure(s);
            continue;
        }
        const bool moved = record->product_x != s->data->product_x ||
                           record->product_y != s->data->product_y || record->is_rotate != s->data->is_rotate;
        s->data = record;
        if (moved)
            ShowRecord(uid);
    }
}

void StructureCreator::SelectionEnded() {
    BackOff(kCancelBack);
    if (!std::exchange(recordsPending_, false))
        return;
    TakeRecords();
}

void StructureCreator::AllDeleteStructure() {
    for (StructureSelector* s : Products())
        GiveBack(s);
    structureList.clear();
}

void StructureCreator::AddStructure(StructureSelector* product) {
    if (!product || Find(product->data->product_uid))
        return;
    structureList.push_back(product);
}

void StructureCreator::DelSturcure(StructureSelector* product) {
    for (auto it = structureList.begin(); it != structureList.end(); ++it) {
        if (it->get() == product) {
            structureList.erase(it);
            product->SetNodes(false);
            GiveBack(product);
            return;
        }
    }
}

void StructureCreator::InstantiateStructure(int uid) {
    if (placingUid != 0 || selectedStructure.get())
        return;
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    auto found = scene->room_product_List.find(uid);
    if (found == scene->room_product_List.end())
        return;
    placingUid = uid;
    // The storage window steps aside while its copy is placed.
    if (InventoryCtr* storage = scene->inventoryCtr.get())
        storage->gameObject()->SetActive(false);
    StructureSelector* s = MakeProduct(found->second);
    s->InitTime();
    s->savedData = *found->second;
    s->savedData.is_location = 0;
    s->SetGrid(8, 8);
    selectedStructure = s;
    touched = true;
    BackOn(kCancelBack, &StructureCreator::CancelBtnFunc);
    HideCharacters();
    s->MoveStart();
    isMoving = true;
    ShowPad();
    ShowStructureMenu(2);
    MoveSelectedTo(8, 8);
    MoveSelectedToFreeCells();
    if (s->wallDeco)
        SetCheckGrid(s->size_x, s->size_y);
}

void StructureCreator::CreateStructure(const r_myroom_product& row) {
    if (gaguBatch != 0 || placingUid != 0 || selectedStructure.get())
        return;
    TestManager* scene = TestManager::instance();
    GridManager* grid = GridManager::instance();
    if (!scene || !grid)
        return;
    gaguBatch = 2;
    if (row.type_detail == 15) {
        scene->bg_id = row.product_id;
        scene->ChangeBG();
    } else if (row.type_detail == 14) {
        scene->SetWall(row.product_id);
    } else if (row.type_detail == 13) {
        scene->SetFloor(row.product_id);
    }
    MyRoomObjectPool* pool = MyRoomObjectPool::instance();
    engine::GameObject* go = pool ? pool->PopObj(gameObject(), MyRoomObjectPool::kProduct) : nullptr;
    if (!go)
        go = engine::GameObject::Create("Product", transform());
    go->SetName("Product_new");
    StructureSelector* s = go->GetComponent<StructureSelector>();
    if (!s)
        s = go->AddComponent<StructureSelector>();
    s->SetData(row);
    if (s->wallDeco) {
        const int column = std::max(0, 15 - s->size_x);
        s->transform()->SetPosition(grid->wallNodes[column][0]);
        s->SetGrid();
    } else {
        s->SetGrid(8, 8);
    }
    s->savedData = *s->data;
    selectedStructure = s;
    touched = true;
    BackOn(kCancelBack, &StructureCreator::CancelBtnFunc);
    HideCharacters();
    s->MoveStart();
    isMoving = true;
    ShowPad();
    ShowStructureMenu(3);
    Relay::SetPause(true);
    carryHoldsPause = true;
    scene->OffUIBtn();
    if (!s->wallDeco) {
        MoveSelectedTo(8, 8);
        MoveSelectedToFreeCells();
    } else {
        SetCheckGrid(s->size_x, s->size_y);
        SetMenuPos();
    }
    if (row.product_type == 5) {
        // The theme's own products stand in for the floor's others until it is bought or cancelled.
        DeleteExceptFuncProduct();
        std::vector<p_myRoom_product> list;
        if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
            for (const r_myroom_product_theme& part : master->RefMyRoomProductTheme) {
                if (part.theme_id != row.product_id)
                    continue;
                p_myRoom_product copy =
                    p_myRoom_product::NewCopy(part.product_id, MyRoomEnvironment::Ins().ServerTime());
                copy.product_x = part.product_x;
                copy.product_y = part.product_y;
                copy.is_rotate = part.is_rotate;
                copy.is_location = scene->floor;
                list.push_back(copy);
            }
        }
        CreateProductList(list);
    }
    structureList.push_back(s);
}

void StructureCreator::DeleteExceptFuncProduct() {
    TestManager* scene = TestManager::instance();
    for (StructureSelector* s : Products()) {
        const r_myroom_product* row = scene ? scene->MasterRow(s->data->product_id) : nullptr;
        if (row && row->is_function >= 1)
            continue;
        std::erase_if(structureList,
                      [s](const engine::Ref<StructureSelector>& ref) { return ref.get() == s; });
        GiveBack(s);
    }
}

// Shown only: the preview takes no cells and produces nothing.
void StructureCreator::CreateProductList(const std::vector<p_myRoom_product>& list) {
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    for (const p_myRoom_product& record : list) {
        if (record.is_location != scene->floor)
            continue;
        const r_myroom_product* row = scene->MasterRow(record.product_id);
        if (!row)
            continue;
        if (IsSurface(row)) {
            if (row->type_detail == 13)
                scene->floor_id = record.product_id;
            if (row->type_detail == 14)
                scene->wall_id = record.product_id;
            if (row->type_detail == 15)
                scene->bg_id = record.product_id;
            continue;
        }
        StructureSelector* s = MakeProduct(std::make_shared<p_myRoom_product>(record));
        PutAtAnchor(*s, record);
        structureList.push_back(s);
    }
    scene->SetFloor(scene->floor_id);
    scene->SetWall(scene->wall_id);
    scene->ChangeBG();
}

void StructureCreator::TakeBackPreviews(const r_myroom_product& row) {
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    if (row.type_detail == 13)
        scene->SetFloor(-1);
    if (row.type_detail == 14)
        scene->SetWall(-1);
    if (row.type_detail == 15) {
        scene->bg_id = scene->origin_bg_id;
        scene->ChangeBG();
    }
}

void StructureCreator::CancelBtnFunc(engine::GameObject* from) {
    BackOff(kCancelBack);
    TestManager* scene = TestManager::instance();
    if (!from && scene)
        scene->PlayBtnSound();
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    StructureSelector* s = selectedStructure.get();
    if (s) {
        s->OffUpgradeTimeTxt();
        s->OffRewourceTimeTxt();
        s->OffHarvestTimer();
        s->StopBlick();
        if (gaguBatch == 2 && s->data->product_uid == 0) {
            // A new copy from the shop: its previews are taken back, a theme's floor is rebuilt.
            const std::optional<r_myroom_product> row = s->productData;
            s->StopBlick();
            DelSturcure(s);
            gaguBatch = 0;
            if (row)
                TakeBackPreviews(*row);
            if (row && row->product_type == 5) {
                AllDeleteStructure();
                InitStructure();
            }
            // The player's cancel of a shop copy leads back to the shop it came from, which holds the
            // room until it closes.
            MyRoomShopManager* shop = scene ? scene->shopCtr.get() : nullptr;
            if (!from && shop && row && row->product_type != 5) {
                Relay::SetPause(true);
                scene->OffUIBtn();
                shop->init();
            } else {
                Relay::SetPause(false);
                if (scene)
                    scene->OnUIBtn();
            }
        } else if (placingUid != 0 && s->data->product_uid == placingUid) {
            // A stored copy whose placement was cancelled goes back to storage as it was.
            *s->data = s->savedData;
            const int uid = s->data->product_uid;
            const int id = s->data->product_id;
            GiveBack(s);
            // Back on its stack before the window shows again: the opening rebuilds the stacks from the
            // room's records, so the copy is listed once.
            if (InventoryCtr* storage = scene ? scene->inventoryCtr.get() : nullptr) {
                storage->StorageItem(uid, id);
                storage->gameObject()->SetActive(true);
            }
        } else if (isMoving) {
            s->CancelMove();
        }
    }
    CloseCursor();
}

void StructureCreator::TestReselect(StructureSelector* product) {
    if (touched || !product)
        return;
    touched = true;
    selectedStructure = product;
    BackOn(kCancelBack, &StructureCreator::CancelBtnFunc);
    ShowStructureMenu(1);
    SetMenuPos();
}

void StructureCreator::StorageBtn() {
    StructureSelector* s = selectedStructure.get();
    TestManager* scene = TestManager::instance();
    if (!s || !scene || !s->productData || s->productData->product_type != 5)
        return;
    // A theme taken from the shop is bought into storage instead of being put down.
    const int theme_id = s->productData->product_id;
    CancelBtnFunc(nullptr);
    scene->OnBuyThemePopup(theme_id, true);
}

void StructureCreator::ClearUsedStructure() {
    for (StructureSelector* s : Products())
        s->ClearUsed();
}

void StructureCreator::Placeski() {
    StructureSelector* s = selectedStructure.get();
    TestManager* scene = TestManager::instance();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!s || !scene || !manager)
        return;
    if (s->wallDeco) {
        s->SetGrid();
    } else {
        s->SetGrid(s->iRow, s->jCol);
    }
    if (s->data->product_uid == 0) {
        EndHold();
        carryHoldsPause = false;
        if (s->productData && s->productData->product_type == 5) {
            // A theme is bought through its purchase list; its preview stays until that list closes.
            if (MyRoomThemeBuyPopupCtr* popup = scene->themeBuyPopup.get()) {
                popup->BuyListPopupOpen(s->productData->product_id, false, nullptr);
                popup->OnPopup();
            } else {
                CancelBtnFunc(nullptr);
            }
            return;
        }
        // The quantity buy popup in its placement form buys the copy where it stands.
        if (scene->buyPopUp.get()) {
            scene->OnLotateBuyPopUp(s);
        } else {
            BuyPlaced(s);
        }
        return;
    }
    if (s->productData && s->productData->product_type == 5) {
        // An owned theme put down is applied to the floor: its own object gives way to its products.
        const int theme_id = s->productData->product_id;
        structureList.erase(
            std::remove(structureList.begin(), structureList.end(), engine::Ref<StructureSelector>(s)),
            structureList.end());
        GiveBack(s);
        CloseCursor();
        scene->StartCoroutine(scene->ChangeTheme(theme_id));
        return;
    }
    const p_myRoom_product& record = *s->data;
    const bool fromStorage = placingUid != 0 && record.product_uid == placingUid;
    engine::Ref<StructureCreator> me = this;
    const int uid = record.product_uid;
    if (fromStorage)
        structureList.push_back(s);
    // The copy takes no tap while its place is on its way. A refusal puts it back where the server
    // keeps it, a lost reply rebuilds the floor from the server's records.
    s->busy = true;
    manager->RequestSetPlayerMyRoomShopData(uid, record.product_id, record.product_level, s->jCol, s->iRow,
                                            scene->floor, record.is_rotate, {},
                                            [me, uid, fromStorage](MyRoomDataManager::CallEnd end) {
                                                StructureCreator* c = me.get();
                                                if (!c)
                                                    return;
                                                if (StructureSelector* placed = c->Find(uid);
                                                    placed && end == MyRoomDataManager::CallEnd::Accepted)
                                                    placed->busy = false;
                                                // The storage window the copy came from takes over again,
                                                // listing what the server holds.
                                                TestManager* room = TestManager::instance();
                                                if (fromStorage && room && room->inventoryCtr.get())
                                                    room->inventoryCtr->gameObject()->SetActive(true);
                                            });
    s->data->product_x = s->jCol;
    s->data->product_y = s->iRow;
    s->data->is_location = scene->floor;
    s->SetNodes(true);
    s->OnResource();
    s->LandEffect();
    MyRoomEnvironment::Ins().Sound(kLandSound);
    CloseCursor();
    if (!fromStorage) {
        Relay::SetPause(false);
        scene->OnUIBtn();
    }
}

void StructureCreator::StorageSelected() {
    StructureSelector* s = selectedStructure.get();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!s || !manager || s->upgraded)
        return;
    const p_myRoom_product record = *s->data;
    engine::Ref<StructureCreator> me = this;
    // The copy takes no tap while it is on its way to storage.
    s->busy = true;
    CloseCursor();
    // The product leaves the floor once the server has it in storage.
    manager->RequestSetPlayerMyRoomShopData(
        record.product_uid, record.product_id, record.product_level, 0, 0, 0, record.is_rotate, {},
        [me, record](bool accepted) {
            StructureCreator* c = me.get();
            StructureSelector* stored = c ? c->Find(record.product_uid) : nullptr;
            if (!accepted || !stored)
                return;
            TestManager* room = TestManager::instance();
            // Whoever sits on it gets up before it leaves the floor.
            if (room)
                room->OffStructureAnimation(record.product_uid);
            c->DelSturcure(stored);
            if (InventoryCtr* storage = room ? room->inventoryCtr.get() : nullptr) {
                storage->StorageItem(record.product_uid, record.product_id);
            }
        });
}

void StructureCreator::UpgradeSelected() {
    StructureSelector* s = selectedStructure.get();
    TestManager* scene = TestManager::instance();
    if (!s || !scene || s->upgraded || !s->IsProducer())
        return;
    const r_myroom_product_level* current = scene->GetReward(s->data->product_id, s->data->product_level);
    if (!current) {
        scene->OkPopUP(13);
        return;
    }
    if (!scene->GetReward(s->data->product_id, s->data->product_level + 1)) {
        scene->OkPopUP(19);
        return;
    }
    if (UpgradePopUp* popup = scene->upgradePopUp.get())
        popup->InitData(*s->data, *current);
}

void StructureCreator::AllHarvest() {
    TestManager* scene = TestManager::instance();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!scene || !manager || harvestingAll)
        return;
    std::vector<StructureSelector*> products = Products();
    if (products.empty()) {
        scene->OkPopUP(4);
        return;
    }
    std::map<int, int> gathered;
    std::vector<engine::Ref<StructureSelector>> gave;
    for (StructureSelector* s : products) {
        const int amount = s->GetItemHarvest();
        if (amount <= 0 || !s->resData)
            continue;
        gathered[s->resData->reward] += amount;
        gave.emplace_back(s);
    }
    // The counters start over only once the server has granted the collection.
    harvestingAll = true;
    engine::Ref<StructureCreator> me = this;
    manager->StartCoroutine(manager->CoGetResourcesAll(gathered, [gave, me](bool accepted) {
        if (StructureCreator* c = me.get())
            c->harvestingAll = false;
        if (!accepted)
            return;
        for (const auto& ref : gave) {
            if (StructureSelector* s = ref.get()) {
                s->PlayHarvestEffect();  // the bubble bounces and goes
                s->SuccessGetResource();
            }
        }
    }));
}

void StructureCreator::AllStorageBtn() {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if (!env.yesNoPopup)
        return;
    Relay::SetPause(true);
    engine::Ref<StructureCreator> me = this;
    env.yesNoPopup(TextTranslator::GetText("MYROOM_ALL_STORAGE_BTN_TXT"),
                   [me](bool yes, bool with_producers) {
                       StructureCreator* c = me.get();
                       MyRoomDataManager* manager = MyRoomDataManager::Ins();
                       if (!yes || !c || !manager) {
                           if (Relay* relay = Relay::instance())
                               relay->DelayInput();
                           Relay::SetPause(false);
                           return;
                       }
                       manager->is_all_storage = with_producers ? 1 : 0;
                       c->CancelBtnFunc(c->gameObject());
                       // The floor is rebuilt from the server's records once it has stored them; a refusal
                       // leaves it as it stands.
                       manager->StartCoroutine(manager->CoAllStorageInventory([](bool accepted) {
                           if (!accepted)
                               Relay::SetPause(false);
                       }));
                   });
}

// A new copy put down is bought where it stands: it takes its cells and counts as the player's only
// once the server has accepted; a refused one leaves the floor and the previews are taken back; after a
// lost reply the floor shows what the server holds.
bool StructureCreator::BuyPlaced(StructureSelector* s, std::function<void(MyRoomDataManager::CallEnd)> done) {
    TestManager* scene = TestManager::instance();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!scene || !manager || !s || !s->productData || s->busy)
        return false;
    s->busy = true;
    Relay::SetPause(true);
    const r_myroom_product row = *s->productData;
    engine::Ref<StructureSelector> placed = s;
    engine::Ref<StructureCreator> me = this;
    CloseCursor();
    manager->StartCoroutine(manager->SetPlayerMyRoomShopData(
        0, row.product_id, 1, s->jCol, s->iRow, scene->floor, s->data->is_rotate, s,
        [placed, me, row, done](MyRoomDataManager::CallEnd end) {
            StructureCreator* c = me.get();
            if (!c)
                return;
            c->gaguBatch = 0;
            Relay::SetPause(false);
            // After a lost reply the object may stand for another copy now: the rebuilt floor holds
            // the server's.
            StructureSelector* p = end.kind == MyRoomDataManager::CallEnd::Lost ? nullptr : placed.get();
            if (p)
                p->busy = false;
            if (end && p && p->data->product_uid != 0) {
                // Named by its uid like every owned copy (the room's objects are found by it).
                p->gameObject()->SetName("Product_" + std::to_string(p->data->product_uid));
                p->SetNodes(true);
                p->LandEffect();
                MyRoomEnvironment::Ins().Sound(kLandSound);
            } else if (end.kind == MyRoomDataManager::CallEnd::Refused) {
                if (p)
                    c->DelSturcure(p);
                c->TakeBackPreviews(row);
            }
            if (TestManager* room = TestManager::instance())
                room->OnUIBtn();
            if (done)
                done(end);
        }));
    return true;
}
