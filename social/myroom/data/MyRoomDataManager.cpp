#include "social/myroom/data/MyRoomDataManager.h"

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
constexpr int kLuna = 710104;
constexpr int kLevelUpSound = 922017;

using Outcome = ServerCallResult::Outcome;

bool Accepted(const ServerCallResult& result) {
    return result.outcome == Outcome::Success;
}

// Records of a reply list; a bad row fails the whole list (the copy stops, nothing is replaced).
std::vector<ProductRef> ReadProducts(const nlohmann::json& reply, std::string_view key) {
    std::vector<ProductRef> records;
    for (const nlohmann::json& row : rows::List(reply, key)) {
        records.push_back(std::make_shared<p_myRoom_product>(rows::Row(row, "p_myRoom_product")));
    }
    return records;
}

void Tell(const MyRoomDataManager::Done& done, bool accepted) {
    if (done)
        done(accepted);
}

}  // namespace

MyRoomEnvironment& MyRoomEnvironment::Ins() {
    static MyRoomEnvironment environment;
    return environment;
}

MyRoomDataManager* MyRoomDataManager::Ins() {
    return engine::Singleton<MyRoomDataManager>::Ins("SingleTon_MyRoomDataManager");
}

void MyRoomDataManager::Awake() {
    haveStructureList.clear();
    if (TestManager* scene = TestManager::instance()) {
        for (const auto& [id, row] : scene->ref_myroom_product_data)
            haveStructureList[id];
    }
}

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

engine::Routine MyRoomDataManager::GetMyRoomData(int player_uid, Done done) {
    ServerCall call = Call("api/MyRoom/GetPlayerMyRoomShopDataEX");
    call.form["puid"] = player_uid;
    call.result = ResultForm::None();
    call.copy = [player_uid](nlohmann::json& reply) {
        // Read whole before anything is replaced: a bad row leaves both lists as they were.
        std::vector<ProductRef> records = ReadProducts(reply, "data");
        std::vector<nlohmann::json> rows(rows::List(reply, "data").begin(), rows::List(reply, "data").end());
        if (TestManager* scene = TestManager::instance()) {
            scene->room_product_List.clear();
            for (const ProductRef& record : records)
                scene->room_product_List[record->product_uid] = record;
        }
        // The player's own products stay the player's own while another room is shown.
        const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        if (player_uid == env.PlayerUid() && env.setPlayerProducts)
            env.setPlayerProducts(rows);
    };
    call.done = [done](const ServerCallResult& result) { Tell(done, Accepted(result)); };
    co_await RunServerCall(std::move(call));
}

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
        engine::Debug::Log("어디로");
        if (StructureCreator* creator = Creator())
            creator->InstantiateStructure(product_uid);
        return;
    }
    engine::Debug::Log("가시나요");
    RequestSetPlayerMyRoomShopData(product_uid, record->product_id, record->product_level, 0, 0,
                                   record->is_location, record->is_rotate, {});
}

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
    ServerCall call(kOwner, "api/MyRoom/SetPlayerMyRoomShopDataEX");
    call.form["pduid"] = uid;
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["pdid"] = id;
    call.form["pdl"] = level;
    call.form["pdx"] = x;
    call.form["pdy"] = y;
    call.form["isl"] = floor;
    call.form["isr"] = rotate;
    call.result = ResultForm::None();
    return call;
}

void LogSave(const char* marker, const Form& form) {
    engine::Debug::Log(marker);
    const char* labels[] = {
        "product_uid: ", "player_uid: ", "product_id: ", "pdl: ", "pdx: ", "pdy: ", "isl: ", "isr: "};
    int i = 0;
    for (const auto& [key, value] : form.items()) {
        if (i < 8)
            engine::Debug::Log(std::string(labels[i++]) + value.dump());
    }
}

}  // namespace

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

engine::Routine MyRoomDataManager::SetPlayerMyRoomShopData(int uid, int id, int level, int x, int y,
                                                           int floor, int rotate, StructureSelector* product,
                                                           Done done) {
    engine::Ref<StructureSelector> placed = product;
    TestManager* scene = TestManager::instance();
    if (uid != 0 && scene) {
        if (auto found = scene->room_product_List.find(uid); found != scene->room_product_List.end()) {
            found->second->product_x = x;
            found->second->product_y = y;
        }
    }
    if (uid == 0)
        level = 1;
    ServerCall call = SaveCall(uid, id, level, x, y, floor, rotate);
    LogSave("2zzz", call.form);
    bool accepted = false;
    call.copy = [placed](nlohmann::json& reply) {
        std::vector<ProductRef> records = ReadProducts(reply, "data1");
        TestManager* room = TestManager::instance();
        if (!room)
            return;
        for (const ProductRef& record : records) {
            auto found = room->room_product_List.find(record->product_uid);
            if (found != room->room_product_List.end()) {
                *found->second = *record;  // the shared record takes the reply's values
                continue;
            }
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
    call.done = [&accepted](const ServerCallResult& result) { accepted = Accepted(result); };
    co_await RunServerCall(std::move(call));
    if (accepted) {
        RememberSurface(id, floor);
        co_await ReloadOwnRoom();
    }
    Tell(done, accepted);
}

engine::Routine MyRoomDataManager::SetPlayerMyRoomShopData(int uid, int id, int level, int x, int y,
                                                           int floor, int rotate,
                                                           std::function<void()> action, Done done) {
    TestManager* scene = TestManager::instance();
    if (uid != 0 && scene) {
        if (auto found = scene->room_product_List.find(uid); found != scene->room_product_List.end()) {
            found->second->product_x = x;
            found->second->product_y = y;
        }
    }
    if (level == 0)
        level = 1;
    ServerCall call = SaveCall(uid, id, level, x, y, floor, rotate);
    call.timestamp_check = false;
    LogSave("1zzz", call.form);
    bool accepted = false;
    savedProductUid = 0;
    engine::Ref<MyRoomDataManager> me = this;
    call.copy = [me](nlohmann::json& reply) {
        std::vector<ProductRef> records = ReadProducts(reply, "data1");
        if (MyRoomDataManager* m = me.get(); m && !records.empty())
            m->savedProductUid = records.front()->product_uid;
        TestManager* room = TestManager::instance();
        if (!room)
            return;
        for (const ProductRef& record : records) {
            auto found = room->room_product_List.find(record->product_uid);
            if (found != room->room_product_List.end()) {
                *found->second = *record;
            } else {
                room->room_product_List[record->product_uid] = record;
            }
        }
    };
    call.done = [&accepted](const ServerCallResult& result) { accepted = Accepted(result); };
    co_await RunServerCall(std::move(call));
    if (accepted) {
        RememberSurface(id, floor);
        co_await ReloadOwnRoom();
        if (action)
            action();
    }
    Tell(done, accepted);
}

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
    bool accepted = false;
    call.done = [&accepted](const ServerCallResult& result) { accepted = Accepted(result); };
    co_await RunServerCall(std::move(call));
    if (!accepted) {
        Tell(done, false);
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
    const int earnings = (row ? row->sell_price : 0) * count;
    if (earnings < 1) {
        if (MyRoomEnvironment::Ins().touchPopup) {
            MyRoomEnvironment::Ins().touchPopup(TextTranslator::GetText("SELL_COMPLETE_TXT"), {});
        }
    } else if (scene) {
        scene->OnRewardPopup(kLuna, earnings);
    }
    Tell(done, true);
}

engine::Routine MyRoomDataManager::BuyMyRoomTheme(int theme_id, std::vector<ThemeProductCount> list,
                                                  Done done) {
    ServerCall call = Call("api/MyRoom/BuyMyRoomThemeEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["theme_id"] = theme_id;
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    for (const ThemeProductCount& item : list)
        products.push_back({{"id", item.id}, {"count", item.count}});
    call.form["product_list"] = products;
    // A purchase: accepted only on the server's code 1.
    call.result = ResultForm::Default();
    bool accepted = false;
    call.done = [&accepted](const ServerCallResult& result) { accepted = Accepted(result); };
    co_await RunServerCall(std::move(call));
    if (accepted) {
        MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        if (env.updateData)
            co_await env.updateData();
        co_await GetMyRoomData(env.PlayerUid());
        if (TestManager* scene = TestManager::instance())
            scene->CheckProductBuyCount();
        if (env.refreshTopBar)
            env.refreshTopBar();
    }
    Tell(done, accepted);
}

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
    bool accepted = false;
    call.done = [&accepted](const ServerCallResult& result) { accepted = Accepted(result); };
    co_await RunServerCall(std::move(call));
    Tell(done, accepted);
}

engine::Routine MyRoomDataManager::InventoryMyRoomProduct(int floor, Done done) {
    ServerCall call = Call("api/MyRoom/InventoryMyRoomProductEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["floor"] = floor;
    call.result = ResultForm::Default();
    bool accepted = false;
    call.done = [&accepted](const ServerCallResult& result) { accepted = Accepted(result); };
    co_await RunServerCall(std::move(call));
    Tell(done, accepted);
}

engine::Routine MyRoomDataManager::CoAllStorageInventory(Done done) {
    TestManager* scene = TestManager::instance();
    ServerCall call = Call("api/MyRoom/AllMyRoomStorageEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["floor"] = scene ? scene->floor : 1;
    call.form["isPutFunctionally"] = is_all_storage;
    call.result = ResultForm::Default();
    bool accepted = false;
    call.done = [&accepted](const ServerCallResult& result) { accepted = Accepted(result); };
    co_await RunServerCall(std::move(call));
    if (accepted) {
        is_all_storage = 0;
        co_await GetMyRoomData(MyRoomEnvironment::Ins().PlayerUid());
        scene = TestManager::instance();
        if (scene)
            scene->CheckProductBuyCount();
        if (StructureCreator* creator = Creator()) {
            creator->AllDeleteStructure();
            creator->InitStructure();
        }
        if (scene)
            scene->OkPopUP(32);
    }
    Tell(done, accepted);
}

engine::Routine MyRoomDataManager::CoGetResources(StructureSelector* product) {
    engine::Ref<StructureSelector> held = product;
    if (!product)
        co_return;
    ServerCall call = Call("api/MyRoom/Get_p_resourceEX");
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["pduid"] = product->data->product_uid;
    call.result = ResultForm::Default();
    call.handlers[2] = [](const nlohmann::json&) {
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(4);
    };
    bool accepted = false;
    call.done = [&accepted](const ServerCallResult& result) { accepted = Accepted(result); };
    co_await RunServerCall(std::move(call));
    if (!accepted) {
        // Nothing was collected: the bubble shows what is still there.
        if (StructureSelector* s = held.get()) {
            s->busy = false;
            s->RefreshResource();
        }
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
    StructureSelector* s = held.get();
    if (!s)
        co_return;
    if (TestManager* scene = TestManager::instance()) {
        scene->OnRewardPopup(s->resData ? s->resData->reward : 0, s->resourceski);
    }
    s->SuccessGetResource();
    s->busy = false;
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
            read[r.Int("item_id")] += r.Int("item_count");
        }
        granted = std::move(read);
    };
    bool accepted = false;
    call.done = [&accepted](const ServerCallResult& result) { accepted = Accepted(result); };
    co_await RunServerCall(std::move(call));
    if (!accepted) {
        Tell(done, false);
        co_return;
    }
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
    Tell(done, true);
}

engine::Routine MyRoomDataManager::UpgradeStructure(int product_uid, Done done) {
    ServerCall call = Call("api/MyRoom/ProductUpgradeEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["product_uid"] = product_uid;
    call.result = ResultForm::Default();
    const auto refused = [](int message) {
        return [message](const nlohmann::json&) {
            if (StructureCreator* creator = MyRoomDataManager::Ins()->Creator())
                creator->CancelBtnFunc(nullptr);
            if (TestManager* scene = TestManager::instance())
                scene->OkPopUP(message);
        };
    };
    call.handlers[2] = refused(19);
    call.handlers[3] = refused(22);
    call.handlers[4] = refused(24);
    ServerCallResult::Outcome outcome = Outcome::TransportError;
    call.done = [&outcome](const ServerCallResult& result) { outcome = result.outcome; };
    co_await RunServerCall(std::move(call));
    if (outcome == Outcome::TransportError) {
        Tell(done, false);
        co_return;
    }
    if (outcome == Outcome::Success) {
        engine::Debug::Log("UPGRADE COMPLETE");
        if (StructureCreator* creator = Creator()) {
            if (StructureSelector* selected = creator->selectedStructure.get())
                selected->SetUpgradeTimer();
            creator->CancelBtnFunc(nullptr);
        }
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(23);
        co_await ReloadOwnRoom(false);
    }
    InputDelay();
    Tell(done, outcome == Outcome::Success);
}

engine::Routine MyRoomDataManager::UpgradeStructureComplete(StructureSelector* product) {
    engine::Ref<StructureSelector> held = product;
    if (!product)
        co_return;
    ServerCall call = Call("api/MyRoom/ProductUpgradeCompleteEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["product_uid"] = product->data->product_uid;
    call.result = ResultForm::Default();
    call.handlers[2] = [](const nlohmann::json&) {
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(19);
    };
    ServerCallResult::Outcome outcome = Outcome::TransportError;
    call.done = [&outcome](const ServerCallResult& result) { outcome = result.outcome; };
    co_await RunServerCall(std::move(call));
    if (StructureSelector* s = held.get())
        s->busy = false;
    if (outcome == Outcome::TransportError)
        co_return;
    if (outcome == Outcome::Success && held.get()) {
        MyRoomEnvironment::Ins().Sound(kLevelUpSound);
        held->LevelUp();
        co_await engine::WaitForSeconds{0.5f};
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(14);
        co_await ReloadOwnRoom(false);
    }
    InputDelay();
}

engine::Routine MyRoomDataManager::UpgradeStructureCancel(StructureSelector* product) {
    engine::Ref<StructureSelector> held = product;
    if (!product)
        co_return;
    ServerCall call = Call("api/MyRoom/ProductUpgradeCancelEX");
    call.form["player_uid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["product_uid"] = product->data->product_uid;
    call.result = ResultForm::Default();
    ServerCallResult::Outcome outcome = Outcome::TransportError;
    call.done = [&outcome](const ServerCallResult& result) { outcome = result.outcome; };
    co_await RunServerCall(std::move(call));
    if (outcome == Outcome::TransportError)
        co_return;
    if (outcome == Outcome::Success && held.get()) {
        held->OffUpgradeTimer();
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(14);
        co_await ReloadOwnRoom(false);
    }
    InputDelay();
}
