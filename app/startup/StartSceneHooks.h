// What the start screen's sign-in and downloads ask of screens and managers that live in later
// modules (battle data, button effects) or that plug in on their own (terms and permission screens).
// Each is filled by its owner when it starts; an empty hook does nothing, and an empty screen hook
// counts as completed at once so the start-up goes on.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

struct r_area;

struct StartSceneHooks {
    using Done = std::function<void()>;

    // The terms screen, the permission screen and the permission explanation: open, then call `done`
    // when the player has finished with it.
    std::function<void(Done done)> openTerms;
    std::function<void(Done done)> openPermission;
    std::function<void(Done done)> openPermissionRationale;

    // The button touch effects (EffectManager::ClickButton and ClickButton2 without an effect kind).
    std::function<void(engine::GameObject* button)> clickButton;
    std::function<void(engine::GameObject* button)> clickButton2;

    // The prologue battle: BattleDataManager::SetBattleInfo with the area row and no further
    // argument, and the battle announcement BattleDataManager::PreviousWork_inBattle.
    std::function<void(const r_area& area)> setBattleInfo;
    std::function<engine::Routine()> previousWorkInBattle;
    // Whether the server accepted that announcement; empty: accepted. A refused one starts no battle.
    std::function<bool()> battleEntered;

    static StartSceneHooks& Ins() {
        static StartSceneHooks hooks;
        return hooks;
    }
};
