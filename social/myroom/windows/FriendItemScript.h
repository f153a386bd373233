// One row of the visit window: a recommended player, a visitor or a guild member, with level, name,
// time since the last login and greeting; touching its "Button" enters that player's room.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "social/guild/GuildRecords.h"
#include "social/myroom/data/MyRoomVisitRecords.h"

namespace engine {
class UILabel;
}
class UnitCardCtr;

class FriendItemScript : public engine::Component {
  public:
    engine::Ref<engine::UILabel> friend_rank_txt, friend_name_txt, friend_access_time_txt, one_word_txt;
    engine::Ref<UnitCardCtr> unitIcon;  // the main unit's card; hidden when the player has none
    std::optional<p_guild_member> guildMember;
    std::optional<p_myRoom_friend> friendInfo;
    std::optional<p_unit> mainUnit;
    int unitId = 0;

    // "<n><unit> <before login>": days, else hours, else seconds under a minute, else minutes.
    static std::string AccessTimeText(engine::TimeSpan since);

    void SetData(const p_guild_member& member);
    void SetData(const p_myRoom_friend& row);
    void SetIcon(int kind);
    void SetAccessTime(engine::DateTime time);
    void OnClick(engine::GameObject* from = nullptr);

    void Awake() override;

  private:
    void SetOneWord(const std::string& text);
    void ShowCard();
};
