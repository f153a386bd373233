// The MyRoom calls: the room load, saving a product's place (which also buys into the room or into
// storage), the sale, themes, storing, production and upgrades. Each call runs the one server road
// and changes the room's records only from a reply the server accepted; the room it reloads after a
// change replaces the records wholesale. A refusal shows the server's reason; a reply that was lost
// or could not be read tells the player and reads the room again, so the room shows what the server
// holds whatever became of the call.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <stack>
#include <string_view>
#include <vector>

#include "boot/ServerCall.h"
#include "engine/core/Component.h"
#include "social/myroom/characters/MyRoomUnitRecords.h"
#include "social/myroom/data/MyRoomRecords.h"
#include "social/myroom/data/MyRoomVisitRecords.h"

class StructureSelector;
class StructureCreator;

class MyRoomDataManager : public engine::Component {
  public:
    static MyRoomDataManager* Ins();

    // Stored copies' uids per product id, newest on top (the storage window fills them).
    std::map<int, std::stack<int>> haveStructureList;

    // Whether the last storing call should store the producing products too.
    int is_all_storage = 0;
    // The copy that the last save's reply carried (0: none), so that a purchase can tell what the
    // server granted.
    int savedProductUid = 0;

    // How a call ended, for the screen that made it. After a lost or unreadable reply the room has
    // been read again and its floor rebuilt: a product object the screen held may stand for another
    // copy now, so it is not touched.
    struct CallEnd {
        enum Kind { Accepted, Refused, Lost };
        Kind kind = Lost;
        CallEnd(Kind k) : kind(k) {}  // NOLINT: a kind is an end
        bool operator==(Kind k) const { return kind == k; }
        // For the screens that ask only whether the server accepted.
        operator bool() const { return kind == Accepted; }  // NOLINT
    };
    // Runs once a call has ended (after the reason is shown or the room read again).
    using Done = std::function<void(CallEnd end)>;

    // The server's reason for a refused call, as the room shows it: the room's message for the codes
    // that have one, else the common text of a refused request.
    static void ShowRefusal(std::string_view path, int code);
    // After a reply that was lost or could not be read: the room, the account, the top bar and the
    // badge read again and the floor built from what the server holds.
    engine::Routine RereadRoom();

    engine::Routine GetMyRoomData(int player_uid, Done done = {});
    void StorageGagu(int product_uid, int floor);
    int CheckFloorWall(int product_id) const;

    // The save, placed-product form: a product bought straight into the room takes the reply's record.
    engine::Routine SetPlayerMyRoomShopData(int uid, int id, int level, int x, int y, int floor, int rotate,
                                            StructureSelector* product, Done done = {});
    // The save, completion-action form: `action` runs after an accepted save; `done` hears every end.
    engine::Routine SetPlayerMyRoomShopData(int uid, int id, int level, int x, int y, int floor, int rotate,
                                            std::function<void()> action, Done done = {});
    void RequestSetPlayerMyRoomShopData(int uid, int id, int level, int x, int y, int floor, int rotate,
                                        std::function<void()> action, Done done = {});

    engine::Routine CoSellProduct(int product_id, int count, Done done = {});
    engine::Routine BuyMyRoomTheme(int theme_id, std::vector<ThemeProductCount> list, Done done = {});
    engine::Routine LocateMyRoomProduct(int theme_id, std::vector<p_myRoom_product> list, Done done = {});
    engine::Routine InventoryMyRoomProduct(int floor, Done done = {});
    engine::Routine CoAllStorageInventory(Done done = {});

    engine::Routine CoGetResources(StructureSelector* product, Done done = {});
    // Collects what the floor's producing products have gathered; `gathered` is the client's tally,
    // the reward shown is the server's.
    engine::Routine CoGetResourcesAll(std::map<int, int> gathered, Done done = {});
    engine::Routine UpgradeStructure(int product_uid, Done done = {});
    engine::Routine UpgradeStructureComplete(StructureSelector* product, Done done = {});
    engine::Routine UpgradeStructureCancel(StructureSelector* product, Done done = {});

    // The rooms that can be visited, in the reply's order, loaded when the room scene starts.
    FriendList p_recommend_info_List;
    FriendList p_visit_info_List;
    VisitList visitTimeList;

    // Tells the server that the player entered that owner's room; the reply is not read.
    engine::Routine CoSetVisitUser(int owner_uid, Done done = {});
    // The players who visited the player's room; a reply that is not accepted leaves both lists empty.
    engine::Routine CoGetVisitUser(Done done = {});
    // The recommended rooms; a reply that is not accepted keeps the previous ones.
    engine::Routine GetRecommendList(Done done = {});
    // The room characters (social/myroom/characters/MyRoomUnitCalls.cpp): the placed characters of the
    // room last loaded or saved, by unit uid; loading a room's, and saving the floor on screen's five.
    std::map<int, p_myRoom_unit> unit_list;
    engine::Routine CoLoadUnitData(int player_uid, Done done = {});
    engine::Routine SetMyRoomUnit(std::array<int, 5> uids, int changeCode, Done done = {});

    void Awake() override;

  private:
    // One changing call on its four roads: the reply's copy on acceptance, the reason on a refusal,
    // the player told and the room read again (`reread`, else the room) when the reply was lost or
    // could not be read. `code` receives the server's code; `refused`, when given, says the reason in
    // place of the path's own.
    engine::Routine Change(ServerCall call, CallEnd* end, std::function<engine::Routine()> reread = {},
                           int* code = nullptr, std::function<void(int code)> refused = {});
    // The save of both forms: the copy's record, the reply read and the put-back of a refusal.
    engine::Routine Save(int uid, int id, int level, int x, int y, int floor, int rotate,
                         StructureSelector* product, bool timestamp_check, CallEnd* end);
    StructureCreator* Creator() const;
    // The room load with the own uid, the account refresh, the top bar and the buy counts.
    engine::Routine ReloadOwnRoom(bool reload_first = true);
    static void InputDelay();
    ServerCall Call(const char* path) const;
};
