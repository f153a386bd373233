// The collection book scene ("DictionaryScene"): its root finds the pages, builds the unit list and
// the team collection rows at start and answers the back key; the index switches between the two
// lists and shows how many of the listed units the player owns.
#pragma once

#include <vector>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "units/book/BookRules.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"

struct MasterTables;
class Dictionary_Platoon_List_Ctr;

// The unit list: every playable master unit as a card, sorted by rarity or name.
class List01_Page_Ctr : public engine::Component {
  public:
    void Init_List01_Page();
    void SortChange(int kind);
    void SortChange(int key, int direction);
    void SortList(int kind);
    void SetSelectedChar(const r_unit& unit);
    const r_unit* GetPrevUnitData() const;
    const r_unit* GetNextUnitData() const;

    const std::vector<const r_unit*>& ref_Unit_List() const { return list_; }
    int sortKind() const { return kind_; }
    const MasterTables* tables = nullptr;

  private:
    void Fill();
    const MasterTables& Tables() const;

    std::vector<const r_unit*> list_;
    std::vector<engine::Ref<engine::GameObject>> cells_;
    int kind_ = 0;
    int selected_ = 0;
    bool built_ = false;
};

// The list of team collections, one row each in master order.
class List02_Page_Ctr : public engine::Component {
  public:
    void Init_List02Page();
    const std::vector<engine::Ref<Dictionary_Platoon_List_Ctr>>& rows() const { return rows_; }
    const MasterTables* tables = nullptr;

  private:
    std::vector<engine::Ref<Dictionary_Platoon_List_Ctr>> rows_;
};

enum class DictionaryIndexTab : int { List01 = 0, List02 = 1 };

class Dictionary_Index_Page_Ctr : public engine::Component {
  public:
    // The owned and total counts and the bar, once.
    void Init();
    void InitButtonState();
    void InitPageState();
    void OnTab(engine::GameObject* clicked);

    DictionaryIndexTab bState = DictionaryIndexTab::List01;
    book::OwnedCount counts() const { return counts_; }
    int helpNumber() const { return helpNumber_; }
    const MasterTables* tables = nullptr;

  private:
    book::OwnedCount counts_;
    int helpNumber_ = 0;
    bool counted_ = false;
};

class DictionaryScene_Manager : public engine::Component {
  public:
    // The scene's manager while "DictionaryScene" is loaded; none elsewhere.
    static DictionaryScene_Manager* Ins();

    void Start() override;
    void OnDestroy() override;
    // The device back key of the scene: back to the lobby.
    void BackButtonEvent(engine::GameObject*);
    // A unit of the unit list: the unit detail page over the index, browsing the list.
    void OpenUnitInfo(const r_unit& unit);

    List01_Page_Ctr* list01_Page_Ctr() const { return list01_.get(); }
    List02_Page_Ctr* list02_Page_Ctr() const { return list02_.get(); }
    Dictionary_Index_Page_Ctr* dictionary_Index_Page_Ctr() const { return index_.get(); }
    Dictionary_UnitInfo_Ctr* dictionary_UnitInfo_Ctr() const { return unitInfo_.get(); }
    const MasterTables* tables = nullptr;

  private:
    engine::Ref<List01_Page_Ctr> list01_;
    engine::Ref<List02_Page_Ctr> list02_;
    engine::Ref<Dictionary_Index_Page_Ctr> index_;
    engine::Ref<Dictionary_UnitInfo_Ctr> unitInfo_;
    engine::Ref<engine::GameObject> page_;
};
