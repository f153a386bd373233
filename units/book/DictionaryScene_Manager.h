// The collection book scene ("DictionaryScene"): its root finds the pages, builds the unit list and
// the team collection rows at start and answers the back key; the index switches between the two
// lists and shows how many of the listed units the player owns.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "units/book/BookRules.h"
#include "units/book/Dictionary_Char_Info_Ctr.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"
#include "units/book/RefItemDetailInfo.h"

struct MasterTables;
class Dictionary_Platoon_List_Ctr;
class RewardPopupCtr;

// The unit list: every playable master unit as a card, sorted by rarity or name.
class List01_Page_Ctr : public ScreenCtr<List01_Page_Ctr> {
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

  protected:
    // A cell for each playable unit, the cells' clicks, the sort popup and the sort button.
    void BindParts() override;

  private:
    void Fill();
    const MasterTables& Tables() const;

    std::vector<const r_unit*> list_;
    std::vector<engine::Ref<engine::GameObject>> cells_;
    int kind_ = 0;
    int selected_ = 0;
    engine::Ref<PF_Sort_Popup_Ctr> sortPopup_;
};

// The list of team collections, one row each in master order.
class List02_Page_Ctr : public engine::Component {
  public:
    void Init_List02Page();
    // The member card tapped last: its row and slot (0 to 3), through which the character page steps.
    void SetSelectedChar(Dictionary_Platoon_List_Ctr* row, int slot);
    // Move the selected slot back or on within the selected team and give its member; none without one.
    const r_unit* GetPrevUnitData();
    const r_unit* GetNextUnitData();

    const std::vector<engine::Ref<Dictionary_Platoon_List_Ctr>>& rows() const { return rows_; }
    Dictionary_Platoon_List_Ctr* selectedRow() const;
    int selectedSlot() const { return selectedSlot_; }
    const MasterTables* tables = nullptr;

  private:
    const r_unit* SelectedMember() const;

    std::vector<engine::Ref<Dictionary_Platoon_List_Ctr>> rows_;
    engine::Ref<Dictionary_Platoon_List_Ctr> selectedRow_;
    int selectedSlot_ = 0;
};

enum class DictionaryIndexTab : int { List01 = 0, List02 = 1 };

class Dictionary_Index_Page_Ctr : public ScreenCtr<Dictionary_Index_Page_Ctr> {
  public:
    void InitButtonState();
    void InitPageState();
    void OnTab(engine::GameObject* clicked);

    DictionaryIndexTab bState = DictionaryIndexTab::List01;
    book::OwnedCount counts() const { return counts_; }
    int helpNumber() const { return helpNumber_; }
    const MasterTables* tables = nullptr;

  protected:
    // The owned and total counts, the bar and the tabs' clicks.
    void BindParts() override;

  private:
    book::OwnedCount counts_;
    int helpNumber_ = 0;
};

class DictionaryScene_Manager : public ScreenCtr<DictionaryScene_Manager> {
  public:
    // The scene's manager while "DictionaryScene" is loaded; none elsewhere.
    static DictionaryScene_Manager* Ins();

    void Start() override;
    void OnDestroy() override;
    // The device back key of the scene: the character page's illustration view and skill sheet
    // first, then the unit detail page, then back to the lobby.
    void BackButtonEvent(engine::GameObject*);
    void OffSkillInfo();
    // The character page of the unit the book's unit page shows, stepping through the list it came from.
    void OpenCharInfo(const r_unit& unit);
    // A unit of the unit list: the unit detail page over the index, browsing the list.
    void OpenUnitInfo(const r_unit& unit);
    // A team member: the page browsing the team's shown members.
    void OpenUnitInfo(const r_unit& unit, const std::vector<const r_unit*>& browse);
    // The team's buff popup, the player's record looked up.
    void BuffInfoPopup(const r_team& team);
    // What a claim gave: its item steps from `first` to before `end`; code 2 opens the buff popup after.
    void InitRewardPopup(const r_team& team, int first, int end, int code);
    RewardPopupCtr* rewardPopup() const;
    void SetTitle(const std::string& text);
    std::string getIdName(int id, int value) const;
    // The small reward bubble: a step's item, or the team's buff; placed over a world point; a tap hides it.
    void SetRewardDataItem(const std::string& teamName, int id, int value);
    void SetRewardDataBuff(const std::string& teamName, const std::array<int, 3>& ids,
                           const std::array<int, 3>& values);
    void SetRewardPopUP(float x, float y, float z);
    void CloseReward(engine::GameObject* tapped);

    List01_Page_Ctr* list01_Page_Ctr() const { return list01_.get(); }
    List02_Page_Ctr* list02_Page_Ctr() const { return list02_.get(); }
    Dictionary_Index_Page_Ctr* dictionary_Index_Page_Ctr() const { return index_.get(); }
    Dictionary_UnitInfo_Ctr* dictionary_UnitInfo_Ctr() const { return unitInfo_.get(); }
    Dictionary_Char_Info_Ctr* dictionary_Char_Info_Ctr() const { return charInfo_.get(); }
    RefItemDetailInfo* refItemDetailInfo() const { return refItemDetailInfo_.get(); }
    engine::GameObject* sceneTitleObj() const { return title_.get(); }
    const MasterTables* tables = nullptr;

  private:
    engine::Ref<List01_Page_Ctr> list01_;
    engine::Ref<List02_Page_Ctr> list02_;
    engine::Ref<Dictionary_Index_Page_Ctr> index_;
    engine::Ref<Dictionary_UnitInfo_Ctr> unitInfo_;
    engine::Ref<Dictionary_Char_Info_Ctr> charInfo_;
    engine::Ref<RefItemDetailInfo> refItemDetailInfo_;
    engine::Ref<engine::GameObject> page_, rewardPopup_, title_;
};
