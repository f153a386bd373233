// The sort popup of the unit, equipment and item lists: a row of sort keys and a pair of order
// buttons. Each list kind keeps its last choices in the stored settings under keys of its own; a
// choice is stored the moment it is clicked, and the list is told only on confirm.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

enum class SortPopupKind : int32_t { EQUIP = 0, CHAR = 1, DICTIONARY = 2, CHARSTORY = 3, EQUIP_SELL = 4 };

// The values of SceneManager::listTopState / listBottomState that choose the stored keys.
enum class SortListKind : int32_t {
    SortcardinvenList = 0,
    Sortcardinvenenhance = 1,
    Sortcardinvenlink = 2,
    Sortcardinvenlimit = 3,
    Sortcardinvendeck = 4,
    Sortcampaigndeck = 5,
    Sortdungeondeck = 6,
    Sortrealdungeondeck = 7,
    Sortlibrarydeck = 8,
    Sortsimulatordeck = 9,
    Sortprofilelist = 10,
    Sortdictionarylist = 11,
    Sortcharstorydeck = 12,
    Sortraiddeck = 13,
    Sortguildmanagerlist = 14,
    Sortguildmemberlist = 15,
    Sortguildgvedeck = 16,
    Sortinventorylist = 17,
    Sortmyroomchar = 18,
    Sortcardinvenequip = 19,
    Sortstorydeck = 20,
    Sortarenaattackdeck = 21,
    Sortarenadefensedeck = 22,
    Sortsupplylist = 23,
    Sortcharstorylist = 24,
};

class PF_Sort_Popup_Ctr : public ScreenCtr<PF_Sort_Popup_Ctr> {
  public:
    int topIndex = 0;
    int bottomIndex = 0;
    int topCount = 0;
    // Found under "BG/Top" and "BG/Bottom" of the template when not set.
    std::vector<engine::Ref<engine::GameObject>> topItems;
    std::vector<engine::Ref<engine::UILabel>> topItemsName;
    std::vector<engine::Ref<engine::UISprite>> topItemsSpr;
    std::vector<engine::Ref<engine::GameObject>> bottomItems;
    std::vector<engine::Ref<engine::UISprite>> bottomItemsSpr;
    std::function<void(int key, int order)> onConfirm;

    void InitPopup(SortPopupKind kind, std::function<void(int key, int order)> confirm);
    void OpenPopup();
    void InitPopUpValue();

    void OnClickTopItem(engine::GameObject* item);
    void OnClickBottomItem(engine::GameObject* item);
    void OnClickConfirm(engine::GameObject* clicked);
    void OnClickClose(engine::GameObject* clicked);

    // The stored keys of a list kind ("TopSortsupply", "BottomSortsupply"); empty for a kind that
    // stores nothing. `defaultValue` is the value read when nothing is stored.
    struct StoredKeys {
        std::string top, bottom;
        int defaultValue = 0;
    };
    static StoredKeys KeysOf(int listKind);

  private:
    void FindItems();
    void SaveTopChoice();
    void SaveBottomChoice();
    void Mark(engine::UISprite* sprite, bool on);
    void RegisterBack();
    void RemoveBack();
};
