// What the room takes from the rest of the client: the player, the server clock, the account refresh,
// the top bar and the lobby badge, the popups and the sounds. The running client fills it from its
// managers (client/WireMyRoom.cpp); tests fill it with their own.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include "engine/core/Routine.h"

#include "engine/platform/DateTime.h"

struct MyRoomEnvironment {
    // The signed-in player's uid.
    std::function<int()> playerUid;
    // The server's clock (production and upgrade times are measured on it, never on the device's).
    std::function<engine::DateTime()> serverTime;
    // The account refresh (UserDataManager::UpdateData); awaited.
    std::function<engine::Routine()> updateData;
    // The player data's copy of the product rows after a room load.
    std::function<void(const std::vector<nlohmann::json>& rows)> setPlayerProducts;
    std::function<void()> refreshTopBar;
    std::function<void()> refreshBadge;
    // A touch popup with a text; `on_close` runs when it is touched away.
    std::function<void(const std::string& text, std::function<void()> on_close)> touchPopup;
    // The reward popup, one (item id, amount) per entry; `on_close` runs when it is closed.
    std::function<void(const std::vector<std::pair<int, int>>& rewards, std::function<void()> on_close)>
        rewardPopup;
    // The question whether to go to the shop; `on_close` when it is answered.
    std::function<void(std::function<void()> on_close)> goShopQuestion;
    // The room's yes/no question; the answer, and whether the producing products go too.
    std::function<void(const std::string& text, std::function<void(bool yes, bool with_producers)> answer)>
        yesNoPopup;
    std::function<void(int sound_id)> playSound;
    // The player's luna (the currency of prices and upgrades).
    std::function<int()> luna;

    static MyRoomEnvironment& Ins();

    int PlayerUid() const { return playerUid ? playerUid() : 0; }
    engine::DateTime ServerTime() const { return serverTime ? serverTime() : engine::DateTime::MinValue; }
    void Sound(int id) const {
        if (playSound)
            playSound(id);
    }
};
