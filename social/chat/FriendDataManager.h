// The black list: players whose chat messages this player does not want. The server keeps it; the
// start-up's player data brings it ("p_black_list"), an accepted add brings it again, an accepted
// removal takes the entry out here, and a removal whose answer was lost or unreadable reads it again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "units/p_unit.h"

struct p_black_list {
    int player_uid = 0;
    int rank = 0;
    std::string player_name;
    engine::DateTime connect_time;
    engine::DateTime black_time;

    p_black_list() = default;
    explicit p_black_list(const rows::Row& row);
};

struct FriendHooks {
    std::function<int()> playerUid;
    // The message popup, shown once no other popup is open.
    std::function<void(const std::string& text)> touchPopup;
    std::function<bool()> popupOpen;
};

class FriendDataManager : public engine::Component {
  public:
    static FriendDataManager* Ins();
    static FriendHooks& Hooks();

    static constexpr const char* kGetPath = "api/Chat/Get_p_black_listEx";
    static constexpr const char* kAddPath = "api/Chat/AddBlackListEx";
    static constexpr const char* kRemovePath = "api/Chat/RemoveBlackListEx";

    std::vector<::p_black_list> p_black_list;
    std::vector<::p_unit> p_black_unit_list;

    bool Blocked(int uid) const;
    // Replaces the list from the start-up's rows; a bad row keeps the list as it was.
    void SetList(const nlohmann::json& rows);

    engine::Routine Get_p_black_list();
    engine::Routine AddBlackList(int blackUid);
    engine::Routine RemoveBlackList(int blackUid);

  private:
    engine::Routine ShowWhenFree(std::string text);
};
