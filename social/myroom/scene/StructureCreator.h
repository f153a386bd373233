// The product creator: the product objects of the floor on screen, built from the room's records,
// and the room's harvest-all and store-all buttons.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomRecords.h"
#include "social/myroom/scene/BaseCreator.h"

class StructureCreator : public ScreenCtr<StructureCreator, BaseCreator> {
  public:
    // The back key's entry while a product is selected, carried or placed: it cancels that.
    static constexpr const char* kCancelBack = "CancelBtnFunc";

    std::vector<engine::Ref<StructureSelector>> structureList;
    // A collection of everything is on its way.
    bool harvestingAll = false;

    void InitStructure();
    void AllDeleteStructure();
    void AddStructure(StructureSelector* product);
    void DelSturcure(StructureSelector* product);
    // Starts placing the stored copy `uid` under the cursor.
    void InstantiateStructure(int uid);
    // Starts placing a new copy from the shop (not yet bought); floors, wall papers and backgrounds
    // show as previews and a theme shows its products in place of the floor's other products.
    void CreateStructure(const r_myroom_product& row);
    // 0 nothing being placed, 1 a stored copy, 2 a new copy from the shop.
    int gaguBatch = 0;
    void CancelBtnFunc(engine::GameObject* from);
    void TestReselect(StructureSelector* product);
    void ClearUsedStructure();
    void AllHarvest();
    void AllStorageBtn();
    // The placement menu's storage button: a theme being placed is bought into storage instead.
    void StorageBtn();
    // Puts the selected product back in storage.
    void StorageSelected();
    // Asks about the selected product's upgrade to its next level.
    void UpgradeSelected();

    // A product object from its record, placed at its cell when it stands on the floor.
    StructureSelector* MakeProduct(const ProductRef& record);
    StructureSelector* Find(int product_uid) const;
    std::vector<StructureSelector*> Products() const;

    // The floor built again from the room's records, after a reply that was lost or could not be read:
    // whatever the cursor holds is let go first, and the storage window lists the records too.
    void ShowServerRoom();
    // The object of copy `uid` brought in line with its record (after a refused save): back at its
    // cells, taken off the floor, or put on it.
    void ShowRecord(int uid);
    // Each placed product follows the last room load: it takes the record under its uid (the room's
    // lists and its objects share one record per copy), moves to the record's cells, and leaves the
    // floor when the load holds it elsewhere or not at all. A copy whose save is on its way only takes
    // the record; the selected one follows once its selection ends.
    void TakeRecords();

    void Placeski() override;
    // Buys a new copy where it stands; `done` hears how the purchase ended (a copy the server refused
    // leaves the floor). False: nothing was sent (no copy to buy, or one already on its way).
    bool BuyPlaced(StructureSelector* s, std::function<void(MyRoomDataManager::CallEnd)> done = {});

  protected:
    void SelectionEnded() override;

  private:
    // A load came while a product was selected: it follows when the selection ends.
    bool recordsPending_ = false;
    void DeleteExceptFuncProduct();
    void CreateProductList(const std::vector<p_myRoom_product>& list);
    void TakeBackPreviews(const r_myroom_product& row);
};
