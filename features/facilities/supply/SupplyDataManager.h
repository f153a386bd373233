// The supply expeditions: the player's expedition list (held by UserDataManager), the finished ones
// that wait to be collected, the cleared areas, and the five calls of the area "Supply".
//
// A caller starts a call routine on a component of its own, waits for it to end and then reads the
// call's success flag. Every reply is read whole before anything held changes, so a refused call
// changes nothing; a lost or unreadable start or completion tells the player, reads the expeditions
// and the player data again, and succeeds when they say the server did it. One start, cancel or
// completion is on its way at a time: a second one asked for meanwhile is not sent and reports
// nothing done.
//
// The manager belongs to the scene it was first used in: after a scene change the next Ins() makes a
// fresh one with empty lists, while the expedition list itself stays with the account's data.
#pragma once

#include <map>
#include <vector>

#include "boot/RowList.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "features/facilities/supply/SupplyRecords.h"

struct p_supplyinfo;
struct p_unit;

// What one completion gave, worked out from its reply against what was held just before it.
struct SupplyGrant {
    int supply_id = 0;
    // unit_uid -> experience the unit gained (its new unit_exp less the one held before).
    std::map<int, int> unitExp;
    // item id -> how many more of it the player holds after the reply.
    std::map<int, int> items;
    // The largest experience gain of the expedition's units.
    int Experience() const;
    // How much of a reward item the completion gave; a currency reward (10001 gold, 10002 gems, 10003
    // power capsules) is what its account field gained.
    int Gained(int item) const;
};

class SupplyDataManager : public engine::Component {
  public:
    static constexpr const char* kGetSupplyPath = "api/Supply/Get_p_SupplyinfoEx";
    static constexpr const char* kGetAreaPath = "api/Supply/Get_p_SupplyAreainfoEx";
    static constexpr const char* kStartPath = "api/Supply/StartSupplyEx";
    static constexpr const char* kCancelPath = "api/Supply/CancelSupplyEx";
    static constexpr const char* kCompletePath = "api/Supply/CompleteSupplyEx";

    static SupplyDataManager* Ins();

    // The finished expeditions as of the last Set_data_p_Supplyinfo_List, latest end_time first.
    std::vector<p_supplyinfo> data_p_supplyDoneList;
    std::vector<p_supplyAreaInfo> data_p_Complete_Area_List;
    bool isStartSuccess = false;
    bool isCancelSuccess = false;
    bool isCompleteSuccess = false;
    // What the last accepted completion gave; empty before one.
    SupplyGrant lastGrant;

    // Refills UserDataManager::data_p_Supplyinfo_List from the rows and rebuilds the done list against
    // the server clock. Throws rows::RowError, with nothing changed, for a row that cannot be read.
    void Set_data_p_Supplyinfo_List(const rows::RowList& rows);
    // The same from records already read.
    void SetSupplyList(std::vector<p_supplyinfo> list);

    engine::Routine Get_p_Supply();
    engine::Routine Get_p_SupplyArea();
    engine::Routine StartSupply(int supplyId, int unit1, int unit2, int unit3, int unit4, int unit5);
    // Pads `units` with empty units (uid 0) up to five entries and sends the first five.
    engine::Routine StartSupply(int supplyId, std::vector<p_unit>& units);
    engine::Routine CancelSupply(int supplyId, int unit1, int unit2, int unit3, int unit4, int unit5);
    engine::Routine CompleteSupply(int supplyId, int unit1, int unit2, int unit3, int unit4, int unit5);

    bool GetStartSuccess() const { return isStartSuccess; }
    bool GetCancelSuccess() const { return isCancelSuccess; }
    bool GetCompleteSuccess() const { return isCompleteSuccess; }
    // A start, cancel or completion is on its way.
    bool busy() const { return busy_; }

  private:
    // After a lost or unreadable start or completion: the expeditions and the player data as the
    // server holds them.
    engine::Routine Reread();
    // Whether the held expeditions list the area.
    bool Holds(int supplyId) const;
    bool busy_ = false;
};
