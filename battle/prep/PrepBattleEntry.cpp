/*
 * Sends the two battle entry calls through a replaceable pair of functions and switches to the
 * battle scene. The public coroutines look the pair up in Calls when they run, and the defaults
 * forward to BattleDataManager. When the plain entry has nothing to run, its callback hears false;
 * the GvE entry then just ends without calling back, so its caller must not rely on onResult alone
 * to learn that the call is over.
 */
#include "battle/prep/PrepBattleEntry.h"

#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "engine/core/Object.h"

namespace prep_entry {

namespace {

engine::Routine DataEntry(Entered entered) {
    BattleDataManager* data = BattleDataManager::Ins();
    if (!data) {
        if (entered)
            entered(false);
        co_return;
    }
    co_await data->PreviousWork_inBattle(std::move(entered));
}

engine::Routine DataEntryGvE(int areaId, std::array<int, 4> uids, GvEResult onResult) {
    BattleDataManager* data = BattleDataManager::Ins();
    if (data)
        co_await data->PreviousWork_inBattle_GvE(areaId, uids[0], uids[1], uids[2], uids[3],
                                                 std::move(onResult));
}

}  // namespace

Calls& Calls::Ins() {
    static Calls calls{DataEntry, DataEntryGvE};
    return calls;
}

engine::Routine PreviousWork_inBattle(Entered entered) {
    auto& call = Calls::Ins().inBattle;
    if (!call) {
        if (entered)
            entered(false);
        co_return;
    }
    co_await call(std::move(entered));
}

engine::Routine PreviousWork_inBattle_GvE(int areaId, std::array<int, 4> unitUids, GvEResult onResult) {
    auto& call = Calls::Ins().inBattleGvE;
    if (call)
        co_await call(areaId, unitUids, std::move(onResult));
}

void LoadBattleScene() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    sm->LoadScene(SceneManager::S_BATTLE_SCENE);
    if (engine::GameObject* top = sm->topPanel.get()) {
        // Detaching is what makes the loop end: it lowers childCount at once, whether or not
        // Destroy removes the child immediately.
        while (top->transform()->childCount() > 0) {
            engine::GameObject* child = top->transform()->GetChild(0)->gameObject();
            child->transform()->SetParent(nullptr);
            engine::Object::Destroy(child);
        }
    }
}

}  // namespace prep_entry
