// The room characters' two calls of the MyRoom data manager.
#include <set>
#include <string>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "social/myroom/characters/CharPlaceCtr.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/TestManager.h"

namespace {

constexpr const char* kOwner = "MyRoomDataManager";

// The rows read whole first: an unreadable row leaves the held list as it was.
std::map<int, p_myRoom_unit> ReadUnits(const nlohmann::json& reply, std::string_view key) {
    std::map<int, p_myRoom_unit> read;
    for (const nlohmann::json& row : rows::List(reply, key)) {
        p_myRoom_unit unit{rows::Row(row, "p_myRoom_unit")};
        read[unit.unit_uid] = unit;
    }
    return read;
}

void Wait(bool on) {
    if (SceneManager* scenes = engine::Singleton<SceneManager>::Existing())
        scenes->WaitSpr_On_Off(on, on);
}

}  // namespace

engine::Routine MyRoomDataManager::CoLoadUnitData(int player_uid, Done done) {
    ServerCall call(kOwner, "api/MyRoom/GetMyRoomUnitEX");
    call.form["player_uid"] = player_uid;
    call.result = ResultForm::None();
    // This reply carries its rows under "data1".
    call.copy = [this](nlohmann::json& reply) { unit_list = ReadUnits(reply, "data1"); };
    call.done = [done](const ServerCallResult& result) {
        if (done)
            done(result.outcome == ServerCallResult::Outcome::Success ? CallEnd::Accepted : CallEnd::Lost);
    };
    co_await RunServerCall(std::move(call));
}

engine::Routine MyRoomDataManager::SetMyRoomUnit(std::array<int, 5> uids, int changeCode, Done done) {
    TestManager* scene = TestManager::instance();
    ServerCall call(kOwner, "api/MyRoom/SetMyRoomUnitEX");
    call.form["puid"] = MyRoomEnvironment::Ins().PlayerUid();
    call.form["floor"] = scene ? scene->floor : 1;
    for (size_t i = 0; i < uids.size(); ++i)
        call.form["uid" + std::to_string(i + 1)] = uids[i];
    call.result = ResultForm::None();
    const int floor = scene ? scene->floor : 1;
    // The reply lists the room's characters and carries no code: a floor other than the one chosen
    // (its first five, as the room seats them) is the server keeping its own, a refusal.
    call.copy = [this, uids, floor](nlohmann::json& reply) {
        std::map<int, p_myRoom_unit> read = ReadUnits(reply, "data");
        std::multiset<int> chosen, placed;
        for (int uid : uids)
            if (uid != 0)
                chosen.insert(uid);
        for (const auto& [uid, unit] : read)
            if (unit.myroom_lotate == floor && placed.size() < uids.size())
                placed.insert(uid);
        if (chosen != placed)
            throw ServerCallRefusal{0};
        unit_list = std::move(read);
    };
    CallEnd end = CallEnd::Lost;
    // A lost or unreadable save: the floor's characters as the server now places them.
    co_await Change(std::move(call), &end, [this]() -> engine::Routine {
        co_await CoLoadUnitData(MyRoomEnvironment::Ins().PlayerUid());
        if (TestManager* room = TestManager::instance(); room && room->CheckMyRoom())
            room->TestSetChar();
    });
    scene = TestManager::instance();
    if (end == CallEnd::Refused && scene) {
        // Told why; the window's choice goes back to the floor as the room holds it.
        if (CharPlaceCtr* window = scene->charCtr.get())
            window->RefreshRoomUID();
    }
    if (end != CallEnd::Accepted) {
        Wait(false);
        if (done)
            done(end);
        co_return;
    }
    if (scene) {
        if (CharPlaceCtr* window = scene->charCtr.get())
            window->RefreshRoomUID();
        switch (changeCode) {
            case -1:
                scene->TextPopUP(TextTranslator::GetText("POPUP_ERROR"));
                break;
            case 0:
                scene->OkPopUP(8);
                break;
            case 1:
                scene->OkPopUP(27);
                break;
            case 2:
                scene->OkPopUP(26);
                break;
            default:
                break;
        }
        if (StructureCreator* creator = scene->structureCreatorObj.get())
            creator->ClearUsedStructure();
    }
    if (done)
        done(end);
}
