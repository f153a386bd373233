/*
 * Sends the room's requests to the server and brings the scene's product records in line with the
 * replies. Requests that change something go through Change, which reduces a call to Accepted,
 * Refused or Lost; their local effects wait for Accepted, except that Save moves a record early
 * and puts it back on refusal. GetMyRoomData is the common reload: it replaces the scene's list,
 * then lets the creator hand the new records to the placed products. The routines suspend at each
 * co_await, so the scene, the creator and held products are looked up again afterwards.
 */
#include "social/myroom/data/MyRoomDataManager.h"

#include <optional>
#include <string>

#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/BaseCreator.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"

namespace {

constexpr const char* kOwner = "MyRoomDataManager";
constexpr const char* kSavePath = "api/MyRoom/SetPlayerMyRoomShopDataEX";
constexpr int kLuna = 710104;
constexpr int kLevelUpSound = 922017;

using Outcome = ServerCallResult::Outcome;
using CallEnd = MyRoomDataManager::CallEnd;

// The codes whose reason is one of the room's numbered messages; any other refusal shows the common
// text of a refused request.
struct RoomReason {
    std::string_view path;
    int code;
    int message;
};
// Path and code are matched together: code 2 gives message 4 for Get_p_resourceEX but 19 for
// ProductUpgradeEX. UpgradeStructure tests the range 2 to 4 itself, so a new upgrade code needs a
// change there as well.
constexpr RoomReason kRoomReasons[] = {
    {"api/MyRoom/Get_p_resourceEX", 2, 4},           // nothing left to collect
    {"api/MyRoom/ProductUpgradeEX", 2, 19},          // the last level
    {"api/MyRoom/ProductUpgradeEX", 3, 22},          // too little luna: the shop question
    {"api/MyRoom/ProductUpgradeEX", 4, 24},          // not now
    {"api/MyRoom/ProductUpgradeCompleteEX", 2, 19},  // the last level
};

// Records of a reply list; a bad row fails the whole list (the copy stops, nothing is replaced).
std::vector<ProductRef> ReadProducts(const nlohmann::json& reply, std::string_view key) {
    std::vector<ProductRef> records;
    for (const nlohmann::json& row : rows::List(reply, key)) {
        records.push_back(std::make_shared<p_myRoom_product>(rows::Row(row, "p_myRoom_product")));
    }
    return records;
}

// An empty callback is allowed, so callers may leave done out.
void Tell(const MyRoomDataManager::Done& done, CallEnd end) {
    if (done)
        done(end);
}

}  // namespace

MyRoomEnvironment& MyRoomEnvironment::Ins() {
    // A function-local static is built on first use and lives until the program ends, so the
    // references that routines keep across a co_await stay valid.
    static MyRoomEnvironment environment;
    return environment;
}

MyRoomDataManager* MyRoomDataManager::Ins() {
    return engine::Singleton<MyRoomDataManager>::Ins("SingleTon_MyRoomDataManager");
}

// Indexing with the result unused inserts an empty stack for each product id of the master data.
// Without a scene the map stays empty, and a later index creates the entry on demand.
void MyRoomDataManager::Awake() {
    haveStructureList.clear();
    if (TestManager* scene = TestManager::instance()) {
        for (const auto& [id, row] : scene->ref_myroom_product_data)
            haveStructureList[id];
    }
}

// Null when there is no scene or the scene has no creator; callers test the result each time.
StructureCreator* MyRoomDataManager::Creator() const {
    TestManager* scene = TestManager::instance();
    return scene ? scene->structureCreatorObj.get() : nullptr;
}

void MyRoomDataManager::InputDelay() {
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
}

ServerCall MyRoomDataManager::Call(const char* path) const {
    return ServerCall(kOwner, path);
}

// A code without a row for its path falls through to the common text: code 3 from Get_p_resourceEX
// shows POPUP_ERROR, although code 3 has a row for ProductUpgradeEX. Without a scene nothing is
// shown.
void MyRoomDataManager::ShowRefusal(std::string_view path, int code) {
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    for (const RoomReason& reason : kRoomReasons) {
        if (reason.path == path && reason.code == code) {
            scene->OkPopUP(reason.message);
            return;
        }
    }
    scene->TextPopUP(TextTranslator::GetText("POPUP_ERROR"));
}

// Writes the end of the call into *end before returning, on each path. A given refused handler
// replaces ShowRefusal, and a given reread replaces RereadRoom. The answered code goes to *code
// whatever the outcome, and is 0 when no result was delivered.
engine::Routine MyRoomDataManager::Change(ServerCall call, CallEnd* end,
                                          std::function<engine::Routine()> reread, int* code,
                                          std::function<void(int code)> refused) {
    bool lost = false;
    // The starting value is a failure, so a call that never reports a result cannot pass for
    // accepted. The callbacks capture these locals by reference; that holds because the locals
    // live in this routine's frame and the call is awaited here.
    Outcome outcome = Outcome::TransportError;
    int answered = 0;
    // The road tells the player of a lost or unreadable reply; the room is read again below, before
    // the caller hears how the call ended.
    call.reread = [&lost] { lost = true; };
    call.done = [&outcome, &answered](const ServerCallResult& result) {
        outcome = result.outcome;
        answered = result.code;
    };
    // Copied before the call is moved away, since ShowRefusal needs the path afterwards.
    const std::string path = call.path;
    co_await RunServerCall(std::move(call));
    if (code)
        *code = answered;
    if (outcome == Outcome::Success) {
        *end = CallEnd::Accepted;
        co_return;
    }
    if (outcome == Outcome::Failure) {
        if (refused) {
            refused(answered);
        } else {
            ShowRefusal(path, answered);
        }
        *end = CallEnd::Refused;
        co_return;
    }
    if (ServerCallResult::ToStart(outcome)) {
        *end = CallEnd::Refused;  // the road's popup leads back to the start
        co_return;
    }
    // The room is read again only when the call asked for it; otherwise the end is Lost with no
    // reload.
    if (lost) {
        if (reread) {
            co_await reread();
        } else {
            co_await RereadRoom();
        }
    }
    *end = CallEnd::Lost;
}

// Brings everything shown back to the server's state after a lost reply. Products are read first,
// then the player's data, and the top bar and badge are refreshed after both, so that they do not
// draw from the older data.
engine::Routine MyRoomDataManager::RereadRoom() {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    TestManager* scene = TestManager::instance();
    // Another room on screen keeps its records: the own room is read when the player is back.
    if (scene && scene->CheckMyRoom())
        co_await GetMyRoomData(env.PlayerUid());
    if (env.updateData)
        co_await env.updateData();
    if (env.refreshTopBar)
        env.refreshTopBar();
    if (env.refreshBadge)
        env.refreshBadge();
    // Looked up again because the scene may have closed, or another room may have been opened,
    // during the awaits. The own room's objects are redrawn only while that room is on screen.
    scene = TestManager::instance();
    if (!scene || !scene->CheckMyRoom())
        co_return;
    scene->CheckProductBuyCount();
    if (StructureCreator* creator = Creator())
        creator->ShowServerRoom();
}

// Calls RunServerCall directly instead of Change: Change answers a lost reply with RereadRoom,
// which calls this routine, so going through it could loop for as long as replies are lost. The
// done callback is told from the call's own done, before the placed products take their new
// records.
engine::Routine MyRoomDataManager::GetMyRoomData(int player_uid, Done done) {
    ServerCall call = Call("api/MyRoom/GetPlayerMyRoomShopDataEX");
    call.form["puid"] = player_uid;
    call.result = ResultForm::None();
    call.copy = [player_uid](nlohmann::json& reply) {
        // Read whole before anything is replaced: a bad row leaves both lists as they were.
        std::vector<ProductRef> records = ReadProducts(reply, "data");
        std::vector<nlohmann::json> rows(rows::List(reply, "data").begin(), rows::List(reply, "data").end());
        if (TestManager* scene = TestManager::instance()) {
            // The new list holds new record objects. Until TakeRecords runs below, placed products
            // still point to those of the previous load.
            scene->room_product_List.clear();
            for (const ProductRef& record : records)
                scene->room_product_List[record->product_uid] = record;
        }
        // The player's own products stay the player's own while another room is shown.
        const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        // A visit to another player's room replaces the scene's list but leaves the player's own
        // product rows alone.
        if (player_uid == env.PlayerUid() && env.setPlayerProducts)
            env.setPlayerProducts(rows);
    };
    call.done = [done](const ServerCallResult& result) {
        // A refusal is reported as Lost too; a caller of this routine cannot tell the two apart.
        Tell(done, result.outcome == Outcome::Success ? CallEnd::Accepted : CallEnd::Lost);
    };
    co_await RunServerCall(std::move(call));
    // Placed products hold the records of the last load, so that the room's lists and its objects
    // never disagree about a copy.
    if (StructureCreator* creator = Creator())
        creator->TakeRecords();
}

// Moves an owned copy between storage and a floor. For a floor above 0 the record is marked and
// the creator makes the object, with no request sent from here; for 0 or less a save is sent at
// once. An unknown uid is ignored.
void MyRoomDataManager::StorageGagu(int product_uid, int floor) {
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    auto found = scene->room_product_List.find(product_uid);
    if (found == scene->room_product_List.end())
        return;
    ProductRef record = found->second;
    const r_myroom_product* master = scene->MasterRow(record->product_id);
    // A theme copy keeps its place.
    if (!master || master->product_type != 5)
        record->is_location = floor;
    if (floor > 0) {
        engine::Debug::LogDebug("MyRoomDataManager: placing stored copy " + std::to_string(product_uid));
        if (StructureCreator* creator = Creator())
            creator->InstantiateStructure(product_uid);
        return;
    }
    engine::Debug::LogDebug("MyRoomDataManager: storing copy " + std::to_string(product_uid));
    // The record's floor was changed above, before Save takes its snapshot, so that snapshot
    // already holds the new floor. A refused storing therefore gets its old floor back from the
    // reload in Save, not from the snapshot.
    RequestSetPlayerMyRoomShopData(product_uid, record->product_id, record->product_level, 0, 0,
                                   record->is_location, record->is_rotate, {});
}

// Gives 1 for type_detail 13 and 2 for 14, both only within product_type 3. Everything else gives
// 0, including an id with no master row and a call without a scene.
int MyRoomDataManager::CheckFloorWall(int product_id) const {
    TestManager* scene = TestManager::instance();
    const r_myroom_product* row = scene ? scene->MasterRow(product_id) : nullptr;
    if (!row || row->product_type != 3)
        return 0;
    if (row->type_detail == 13)
        return 1;
    if (row->type_detail == 14)
        return 2;
    return 0;
}

namespace {

// Notes which product the scene now uses for the surface its type_detail names: 13, 14 and 15 each
// have their own field. A floor of 0 or less is a storing and leaves the fields unchanged.
void RememberSurface(int product_id, int floor) {
    TestManager* scene = TestManager::instance();
    if (!scene || floor <= 0)
        return;
    const r_myroom_product* row = scene->MasterRow(product_id);
    if (!row)
        return;
    if (row->type_detail == 13)
        scene->origin_floor_id = product_id;
    if (row->type_detail == 14)
        scene->origin_wall_id = product_id;
    if (row->type_detail == 15)
        scene->origin_bg_id = product_id;
}

ServerCall SaveCall(int uid, int id, int level, int x, int y, int floor, int rotate) {
    ServerCall call(kOwner, kSavePath);
    call.form["pduid"] = uid;
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["pdid"] = id;
    call.form["pdl"] = level;
    call.form["pdx"] = x;
    call.form["pdy"] = y;
    call.form["isl"] = floor;
    call.form["isr"] = rotate;
    // No result code is expected at the usual place; the copy callback in Save judges the reply
    // itself.
    call.result = ResultForm::None();
    return call;
}

void LogSave(const Form& form) {
    std::string line = "MyRoomDataManager: saving a place:";
    for (const auto& [key, value] : form.items())
        line += " " + key + "=" + value.dump();
    engine::Debug::LogDebug(line);
}

// The row of the reply that stands for the saved copy: the copy's own uid, or for a purchase a new
// uid of the product.
const ProductRef* SavedRow(const std::vector<ProductRef>& records, int uid, int id, const TestManager* room) {
    // Gives a pointer into records, valid only while that vector lives unchanged. For a purchase
    // (uid 0) the uid must be new to the room: if the room holds uid 5 of product 30 and the reply
    // lists uids 5 and 9 of it, 5 is skipped and 9 is returned. This must run before the reply's
    // rows are merged into the room's list, or the new uid would no longer look new.
    for (const ProductRef& record : records) {
        if (uid != 0 && record->product_uid == uid)
            return &record;
        if (uid == 0 && record->product_uid != 0 && record->product_id == id &&
            !(room && room->room_product_List.count(record->product_uid)))
            return &record;
    }
    return nullptr;
}

}  // namespace

// With reload_first false the product list is not fetched; the player's data, the top bar and the
// buy counts are still refreshed. The upgrade routines use that form.
engine::Routine MyRoomDataManager::ReloadOwnRoom(bool reload_first) {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if (reload_first)
        co_await GetMyRoomData(env.PlayerUid());
    if (env.updateData)
        co_await env.updateData();
    if (env.refreshTopBar)
        env.refreshTopBar();
    if (TestManager* scene = TestManager::instance())
        scene->CheckProductBuyCount();
}

// The server keeps the copy where it stood unless its reply holds the copy where it was asked to
// stand: a reply without it, or with a refusing code, changes nothing and puts the copy back.
engine::Routine MyRoomDataManager::Save(int uid, int id, int level, int x, int y, int floor, int rotate,
                                        StructureSelector* product, bool timestamp_check, CallEnd* end) {
    // Held as a Ref because the product may be gone by the time the reply arrives.
    engine::Ref<StructureSelector> placed = product;
    TestManager* scene = TestManager::instance();
    // A copy of the values, not of the shared pointer: the record is edited in place just below,
    // and a second pointer would show the edit too. A purchase has uid 0 and no record yet, so it
    // leaves this empty.
    std::optional<p_myRoom_product> before;
    if (uid != 0 && scene) {
        if (auto found = scene->room_product_List.find(uid); found != scene->room_product_List.end()) {
            before = *found->second;
            // Only the position is written ahead of the reply; floor and rotation wait for the
            // server's row.
            found->second->product_x = x;
            found->second->product_y = y;
        }
    }
    ServerCall call = SaveCall(uid, id, level, x, y, floor, rotate);
    call.timestamp_check = timestamp_check;
    LogSave(call.form);
    // Cleared before each save, so it is nonzero afterwards only if this save found its copy in
    // the reply. For a purchase this is how the new uid becomes known.
    savedProductUid = 0;
    engine::Ref<MyRoomDataManager> me = this;
    // The save's reply has no code of its own: a code in "data", or a reply without the copy where it
    // was asked to stand (code 0), is a refusal, and the call ends as one.
    call.copy = [me, placed, uid, id, x, y, floor](nlohmann::json& reply) {
        // A missing or empty "data" is no refusal; the check of "data1" below then decides alone.
        // A first row with any rt other than 1 ends the save with that code.
        if (auto data = reply.find("data"); data != reply.end() && data->is_array() && !data->empty()) {
            const int code = rows::Row((*data)[0], "data").Int("rt");
            if (code != 1)
                throw ServerCallRefusal{code};
        }
        // All rows are read before the room's list is touched, so a bad row cannot leave the list
        // half merged.
        std::vector<ProductRef> records = ReadProducts(reply, "data1");
        TestManager* room = TestManager::instance();
        const ProductRef* mine = SavedRow(records, uid, id, room);
        // A stored copy is compared by floor alone, a placed one by position as well. Asked for
        // floor 2 at (3, 4), a reply with floor 2 at (3, 5) is a refusal; asked for floor 0, any
        // position passes.
        const bool there = mine && (*mine)->is_location == floor &&
                           (floor <= 0 || ((*mine)->product_x == x && (*mine)->product_y == y));
        if (!there)
            throw ServerCallRefusal{0};
        if (MyRoomDataManager* m = me.get())
            m->savedProductUid = (*mine)->product_uid;
        if (!room)
            return;
        for (const ProductRef& record : records) {
            // A known uid is assigned into the existing object, so each holder of that record sees
            // the new values. Replacing the pointer would leave a placed product with the old
            // record.
            auto found = room->room_product_List.find(record->product_uid);
            if (found != room->room_product_List.end()) {
                *found->second = *record;  // the shared record takes the reply's values
                continue;
            }
            // A uid new to the room joins the list. If its row stands on a floor and a product
            // object was passed in, that object takes the record and is then handed to the
            // creator; SetData comes first so that the following calls work on the new record.
            room->room_product_List[record->product_uid] = record;
            if (record->is_location >= 1 && placed.get()) {
                placed->SetData(record);
                placed->OnResource();
                placed->SetGrid();
                if (StructureCreator* creator = room->structureCreatorObj.get())
                    creator->AddStructure(placed.get());
            }
        }
    };
    // The save carries no reason of its own: a purchase was not made, a copy was not stored, a place
    // was not taken.
    std::function<void(int)> tell = [uid, floor](int) {
        // The code is ignored; the text depends on what was asked. Uid 0 gives the purchase text
        // even when floor is 0, because it is tested first.
        if (TestManager* room = TestManager::instance()) {
            room->TextPopUP(TextTranslator::GetText(uid == 0     ? "SHOP_BUY_FAILED"
                                                    : floor <= 0 ? "MYROOM_STORE_REFUSED"
                                                                 : "MYROOM_SAVE_REFUSED"));
        }
    };
    // Named: GCC 12 destroys the captures of an awaited temporary twice.
    engine::Routine change = Change(std::move(call), end, {}, nullptr, std::move(tell));
    co_await std::move(change);
    scene = TestManager::instance();
    // The old values are put back first, and in the own room the list is then read again from the
    // server. ShowRecord comes last, so that it works from the restored or reloaded record.
    if (*end == CallEnd::Refused && before && scene) {
        if (auto found = scene->room_product_List.find(uid); found != scene->room_product_List.end())
            *found->second = *before;
        // The copy goes back where the server keeps it (a stored copy was marked for the floor before
        // the save was sent).
        if (scene->CheckMyRoom())
            co_await GetMyRoomData(MyRoomEnvironment::Ins().PlayerUid());
        if (StructureCreator* creator = Creator())
            creator->ShowRecord(uid);
    }
    // A lost reply needs nothing more here, since Change has already done any reload the call
    // asked for.
    if (*end != CallEnd::Accepted)
        co_return;
    RememberSurface(id, floor);
    co_await ReloadOwnRoom();
}

// The form for a product object on screen: the object is passed on to take a new record, and the
// timestamp check is on. A purchase always starts at level 1, whatever level was given.
engine::Routine MyRoomDataManager::SetPlayerMyRoomShopData(int uid, int id, int level, int x, int y,
                                                           int floor, int rotate, StructureSelector* product,
                                                           Done done) {
    if (uid == 0)
        level = 1;
    CallEnd end = CallEnd::Lost;
    co_await Save(uid, id, level, x, y, floor, rotate, product, true, &end);
    Tell(done, end);
}

// The form without a product object: the timestamp check is off, and only a level of 0 is raised
// to 1. The action runs only on acceptance and before done, which hears each end.
engine::Routine MyRoomDataManager::SetPlayerMyRoomShopData(int uid, int id, int level, int x, int y,
                                                           int floor, int rotate,
                                                           std::function<void()> action, Done done) {
    if (level == 0)
        level = 1;
    CallEnd end = CallEnd::Lost;
    co_await Save(uid, id, level, x, y, floor, rotate, nullptr, false, &end);
    if (end == CallEnd::Accepted && action)
        action();
    Tell(done, end);
}

// Starts the save and returns at once; the result arrives only through action and done. Both are
// moved into the routine, so the caller need not keep them alive.
void MyRoomDataManager::RequestSetPlayerMyRoomShopData(int uid, int id, int level, int x, int y, int floor,
                                                       int rotate, std::function<void()> action, Done done) {
    StartCoroutine(
        SetPlayerMyRoomShopData(uid, id, level, x, y, floor, rotate, std::move(action), std::move(done)));
}

engine::Routine MyRoomDataManager::CoSellProduct(int product_id, int count, Done done) {
    ServerCall call = Call("api/MyRoom/ProductSellEX");
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["pdid"] = product_id;
    call.form["count"] = count;
    // Luna changes hands: the sale counts only once the server has said so.
    call.result = ResultForm::Default();
    call.timestamp_check = false;
    CallEnd end = CallEnd::Lost;
    co_await Change(std::move(call), &end);
    if (end != CallEnd::Accepted) {
        Tell(done, end);
        co_return;
    }
    co_await ReloadOwnRoom();
    TestManager* scene = TestManager::instance();
    std::stack<int>& stored = haveStructureList[product_id];
    for (int i = 0; i < count && !stored.empty(); ++i) {
        if (scene)
            scene->room_product_List.erase(stored.top());
        stored.pop();
    }
    const r_myroom_product* row = scene ? scene->MasterRow(product_id) : nullptr;
    // A price of 50 and a count of 3 give 150, shown as a luna reward. A price of 0, or a product
    // with no master row, gives 0 and shows the plain sale text instead.
    const int earnings = (row ? row->sell_price : 0) * count;
    if (earnings < 1) {
        if (MyRoomEnvironment::Ins().touchPopup) {
            MyRoomEnvironment::Ins().touchPopup(TextTranslator::GetText("SELL_COMPLETE_TXT"), {});
        }
    } else if (scene) {
        scene->OnRewardPopup(kLuna, earnings);
    }
    Tell(done, end);
}

engine::Routine MyRoomDataManager::BuyMyRoomTheme(int theme_id, std::vector<ThemeProductCount> list,
                                                  Done done) {
    ServerCall call = Call("api/MyRoom/BuyMyRoomThemeEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["theme_id"] = theme_id;
    // Becomes an array of objects: two copies of product 12 are sent as [{"id":12,"count":2}]. The
    // ordered JSON type keeps the keys in the order written here.
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    for (const ThemeProductCount& item : list)
        products.push_back({{"id", item.id}, {"count", item.count}});
    call.form["product_list"] = products;
    // A purchase: accepted only on the server's code 1.
    call.result = ResultForm::Default();
    CallEnd end = CallEnd::Lost;
    co_await Change(std::move(call), &end);
    if (end == CallEnd::Accepted) {
        MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        if (env.updateData)
            co_await env.updateData();
        co_await GetMyRoomData(env.PlayerUid());
        if (TestManager* scene = TestManager::instance())
            scene->CheckProductBuyCount();
        if (env.refreshTopBar)
            env.refreshTopBar();
    }
    Tell(done, end);
}

// The list is taken by value because the routine may still be suspended after the caller's own
// list is gone. Acceptance changes no local record here; the caller learns of it through done and
// has to reload what it shows.
engine::Routine MyRoomDataManager::LocateMyRoomProduct(int theme_id, std::vector<p_myRoom_product> list,
                                                       Done done) {
    ServerCall call = Call("api/MyRoom/LocateMyRoomProductsEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["theme_id"] = theme_id;
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    for (const p_myRoom_product& record : list)
        products.push_back(record.ToJson());
    call.form["product_list"] = products;
    call.result = ResultForm::Default();
    CallEnd end = CallEnd::Lost;
    co_await Change(std::move(call), &end);
    Tell(done, end);
}

// Like LocateMyRoomProduct, this only reports how the call ended and leaves the scene's records as
// they were.
engine::Routine MyRoomDataManager::InventoryMyRoomProduct(int floor, Done done) {
    ServerCall call = Call("api/MyRoom/InventoryMyRoomProductEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["floor"] = floor;
    call.result = ResultForm::Default();
    CallEnd end = CallEnd::Lost;
    co_await Change(std::move(call), &end);
    Tell(done, end);
}

engine::Routine MyRoomDataManager::CoAllStorageInventory(Done done) {
    TestManager* scene = TestManager::instance();
    ServerCall call = Call("api/MyRoom/AllMyRoomStorageEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    // Without a scene the request names floor 1.
    call.form["floor"] = scene ? scene->floor : 1;
    call.form["isPutFunctionally"] = is_all_storage;
    call.result = ResultForm::Default();
    CallEnd end = CallEnd::Lost;
    co_await Change(std::move(call), &end);
    if (end == CallEnd::Accepted) {
        // Reset only on acceptance, so after a refused or lost call the same value goes out with
        // the next request.
        is_all_storage = 0;
        co_await GetMyRoomData(MyRoomEnvironment::Ins().PlayerUid());
        scene = TestManager::instance();
        if (scene)
            scene->CheckProductBuyCount();
        // The objects are deleted and built anew, which has to follow the reload above: built
        // earlier, they would stand for records from before the storing.
        if (StructureCreator* creator = Creator()) {
            creator->AllDeleteStructure();
            creator->InitStructure();
        }
        if (scene) {
            scene->addList.clear();
            scene->backList.clear();
            scene->OkPopUP(32);
        }
    }
    Tell(done, end);
}

engine::Routine MyRoomDataManager::CoGetResources(StructureSelector* product, Done done) {
    // The raw pointer is used only until the first co_await; after it the product is reached
    // through this Ref, since it may be destroyed while the call runs.
    engine::Ref<StructureSelector> held = product;
    if (!product)
        co_return;
    ServerCall call = Call("api/MyRoom/Get_p_resourceEX");
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["pduid"] = product->data->product_uid;
    call.result = ResultForm::Default();
    CallEnd end = CallEnd::Lost;
    co_await Change(std::move(call), &end);
    if (end != CallEnd::Accepted) {
        // Nothing was collected, or the floor shows what the server holds: the bubble is there again.
        if (StructureSelector* s = held.get()) {
            // busy is cleared on this way out as well as on success, or the product would stay
            // marked after a failed collection.
            s->busy = false;
            s->RefreshResource();
        }
        Tell(done, end);
        co_return;
    }
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if (env.updateData)
        co_await env.updateData();
    co_await GetMyRoomData(env.PlayerUid());
    if (env.refreshBadge)
        env.refreshBadge();
    if (env.refreshTopBar)
        env.refreshTopBar();
    // Asked again because three awaits may have passed since the last test. If the product is
    // gone, the reloads above still count but no reward popup is shown.
    if (StructureSelector* s = held.get()) {
        if (TestManager* scene = TestManager::instance())
            scene->OnRewardPopup(s->resData ? s->resData->reward : 0, s->resourceski);
        s->SuccessGetResource();
        s->busy = false;
    }
    Tell(done, end);
}

engine::Routine MyRoomDataManager::CoGetResourcesAll(std::map<int, int> gathered, Done done) {
    ServerCall call = Call("api/MyRoom/Get_p_resource_ALLEX");
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    TestManager* scene = TestManager::instance();
    call.form["floor"] = scene ? scene->floor : 1;
    call.result = ResultForm::Default();
    std::map<int, int> granted;
    call.copy = [&granted](nlohmann::json& reply) {
        // What the server granted, item by item.
        std::map<int, int> read;
        for (const nlohmann::json& row : rows::List(reply, "data1")) {
            rows::Row r(row, "data1");
            // Rows of the same item add up: counts of 10 and 20 for one item_id give a single
            // entry of 30.
            read[r.Int("item_id")] += r.Int("item_count");
        }
        granted = std::move(read);
    };
    CallEnd end = CallEnd::Lost;
    co_await Change(std::move(call), &end);
    if (end != CallEnd::Accepted) {
        Tell(done, end);
        co_return;
    }
    // Entries below 1 are dropped first, so that an empty map means nothing was granted and the
    // reloads below can be skipped.
    std::erase_if(granted, [](const auto& entry) { return entry.second < 1; });
    (void)gathered;  // the client's tally decides nothing: the server's grant is shown
    scene = TestManager::instance();
    if (scene)
        scene->OnRewardPopup(granted);
    if (!granted.empty()) {
        MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        if (env.updateData)
            co_await env.updateData();
        co_await GetMyRoomData(env.PlayerUid());
        if (env.refreshBadge)
            env.refreshBadge();
        if (env.refreshTopBar)
            env.refreshTopBar();
    }
    Tell(done, end);
}

// No refused handler is passed, so Change has already shown the message for a refusal when this
// goes on. The code is fetched only to decide whether the creator's CancelBtnFunc should run.
engine::Routine MyRoomDataManager::UpgradeStructure(int product_uid, Done done) {
    ServerCall call = Call("api/MyRoom/ProductUpgradeEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["product_uid"] = product_uid;
    call.result = ResultForm::Default();
    CallEnd end = CallEnd::Lost;
    int code = 0;
    co_await Change(std::move(call), &end, {}, &code);
    StructureCreator* creator = Creator();
    if (end == CallEnd::Accepted) {
        engine::Debug::LogDebug("MyRoomDataManager: upgrade started");
        if (creator) {
            if (StructureSelector* selected = creator->selectedStructure.get())
                selected->SetUpgradeTimer();
            creator->CancelBtnFunc(nullptr);
        }
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(23);
        co_await ReloadOwnRoom(false);
    } else if (end == CallEnd::Refused && creator && code >= 2 && code <= 4) {
        // These are the codes with a message of their own in kRoomReasons. Any other refusal shows
        // the common text and leaves the creator as it was.
        creator->CancelBtnFunc(nullptr);
    }
    // After a lost reply the input delay is left out.
    if (end != CallEnd::Lost)
        InputDelay();
    Tell(done, end);
}

// A null product ends the routine before any request is sent. Otherwise the uid is read before the
// call and the product is reached through held afterwards.
engine::Routine MyRoomDataManager::UpgradeStructureComplete(StructureSelector* product, Done done) {
    engine::Ref<StructureSelector> held = product;
    if (!product)
        co_return;
    ServerCall call = Call("api/MyRoom/ProductUpgradeCompleteEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["product_uid"] = product->data->product_uid;
    call.result = ResultForm::Default();
    CallEnd end = CallEnd::Lost;
    co_await Change(std::move(call), &end);
    // Cleared whatever the end was, so a refusal or a lost reply does not leave the product
    // marked.
    if (StructureSelector* s = held.get())
        s->busy = false;
    if (end == CallEnd::Accepted && held.get()) {
        MyRoomEnvironment::Ins().Sound(kLevelUpSound);
        held->LevelUp();
        // Half a second passes between the level-up and the popup. held is not used after this
        // wait, so the product may go away during it.
        co_await engine::WaitForSeconds{0.5f};
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(14);
        // The product was changed directly by LevelUp, so the product list is not fetched again;
        // only the player's data, the top bar and the buy counts are.
        co_await ReloadOwnRoom(false);
    }
    InputDelay();
    Tell(done, end);
}

engine::Routine MyRoomDataManager::UpgradeStructureCancel(StructureSelector* product, Done done) {
    engine::Ref<StructureSelector> held = product;
    if (!product)
        co_return;
    ServerCall call = Call("api/MyRoom/ProductUpgradeCancelEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["product_uid"] = product->data->product_uid;
    call.result = ResultForm::Default();
    CallEnd end = CallEnd::Lost;
    co_await Change(std::move(call), &end);
    // The timer is taken off only once the server accepts; a refused or lost cancel leaves it on
    // the product. As in UpgradeStructureComplete, the input delay below follows each end of the
    // call.
    if (end == CallEnd::Accepted && held.get()) {
        held->OffUpgradeTimer();
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(14);
        co_await ReloadOwnRoom(false);
    }
    InputDelay();
    Tell(done, end);
}
