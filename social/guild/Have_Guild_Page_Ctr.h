// Have_Guild_Page_Ctr: the guild page of a member. It shows the guild's profile, level and
// experience, the member count, the activity log, the boss season's remaining time and up to five
// member figures, takes the daily attendance and opens the member list, the guild menu, the notice
// editor and the guild boss page. The member management page (Guild_Multi_Function_Page) is a
// sub-page of the same object.
#pragma once

#include <string>
#include <vector>

#include "data/master/GuildArenaRecords.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/GuildRules.h"

class Have_Guild_Page_Ctr : public engine::Component {
  public:
    enum class GuildMemberActionType {
        NONE = 0,
        MEMBER_FIRE = 1,
        MASTER_SUCCESSION = 2,
        SECOND_APPOINTMENT = 3,
        SECOND_FIRE = 4
    };
    static constexpr int GUILD_MAX_MEMBER = 30;

    void Awake() override;

    void Init_Have_Guild_Page();
    void GuildExpUpdate();
    void SetGvERemainTime(engine::GameObject* label);
    void Update_Info(engine::GameObject* clicked);
    // Shows the message once no other popup is open.
    void GuildPopup(std::string message);

    void ClickAttendance(engine::GameObject* clicked);
    void ClickGuildPeople(engine::GameObject* clicked);
    void ClickGuildMenu(engine::GameObject* clicked);
    void ClickGuildTown(engine::GameObject* clicked);
    void ClickGuildBoss(engine::GameObject* clicked);
    void ClickGuildNotice(engine::GameObject* clicked);
    // Shows the guild guide again (it records nothing).
    void ClickGuildGuide(engine::GameObject* clicked);
    void OnAttendanceResult(int code, std::vector<RewardItemInfo> rewards);

    // ---- member management page ----
    GuildMemberActionType Get_M_Type() const { return m_Type; }
    void Set_M_Type(GuildMemberActionType type) { m_Type = type; }
    // Opens the page with the members in management order; only the modes the player's role may use
    // are offered.
    void Init_Guild_Multi_Function_Page();
    void Destroy_Guild_Multi_Function_Page();
    void Click_Guild_Multi_Function_Page_Back_Button(engine::GameObject* clicked);
    void ClickMode(engine::GameObject* button);
    void EffectOff();
    // The members of the page, in display order, and the unit shown beside each (by player uid).
    const std::vector<p_guild_member>& managedMembers() const { return tmpMembers_; }

    std::vector<p_guild_member> figureMemberList;
    std::optional<r_guild_level> nextLevelRow;
    GuildMemberActionType m_Type = GuildMemberActionType::NONE;
    engine::Ref<engine::GameObject> noticeWindow, menuWindow, memberListWindow, guideWindow;

  private:
    engine::Routine AttendanceRoutine();
    engine::Routine MemberListRoutine();
    engine::Routine UpdateInfoRoutine();
    engine::GameObject* ManagementPage() const;
    const p_guild_member* MyRow() const;
    bool found_ = false;
    std::vector<p_guild_member> tmpMembers_;
};
