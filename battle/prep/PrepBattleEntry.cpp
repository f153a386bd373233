#include "battle/prep/PrepBattleEntry.h"

#include "app/scene/SceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace prep_entry {

namespace {

engine::Routine DataEntry(Entered entered) {
    // The battle's own entry routine, as the repeat run of the battle scene reaches it; it does not
    // tell a refusal yet, so the battle starts.
    if (auto& enter = BattleSceneServices::Ins().previousWorkInBattle)
        co_await enter();
    if (entered)
        entered(true);
}

engine::Routine DataEntryGvE(int areaId, std::array<int, 4>, GvEResult) {
    // The challenge's entry call of the battle data is not there yet: no challenge is entered.
    engine::Debug::Log("GuildReadyToBattleCtr: no guild boss entry for area " + std::to_string(areaId));
    co_return;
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
        while (top->transform()->childCount() > 0) {
            engine::GameObject* child = top->transform()->GetChild(0)->gameObject();
            child->transform()->SetParent(nullptr);
            engine::Object::Destroy(child);
        }
    }
}

}  // namespace prep_entry
