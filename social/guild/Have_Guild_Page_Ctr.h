// Have_Guild_Page_Ctr: the guild page of a member. It shows the guild's profile, level and
// experience, the member count, the activity log, the boss season's remaining time and up to five
// member figures, takes the daily attendance and opens the member list, the guild menu, the notice
// editor and the guild boss page. The member management page (Guild_Multi_Function_Page) is a
// sub-page of the same object.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/GuildArenaRecords.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/GuildRules.h"
#include "units/p_unit.h"

namespace engine {
class Tween;
class UIPopupList;
}  // namespace engine

class Have_Guild_Page_Ctr : public ScreenCtr<Have_Guild_Page_Ctr> {
  public:
    enum class GuildMemberActionType {
        NONE = 0,
        MEMBER_FIRE = 1,
        MASTER_SUCCESSION = 2,
        SECOND_APPOINTMENT = 3,
        SECOND_FIRE = 4
    };
    static constexpr int GUILD_MAX_MEMBER = 30;

    void Awake() override { Parts(); }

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
    // The guild supply action: the member list and the server time read again (a former member's
    // scene starts again); it opens nothing.
    void Click_Guild_Supply_Button(engine::GameObject* clicked);

    // ---- member management page ----
    static constexpr const char* kSortSetting = "Sortguildmanagerlist";
    GuildMemberActionType Get_M_Type() const { return m_Type; }
    void Set_M_Type(GuildMemberActionType type) { m_Type = type; }
    // The members the player may act on (every other member for the master, only the ordinary members
    // for anybody else), by role and last connection, and their main units.
    void Init_tmp_Lists();
    // The sort selector's change: the listed members in the chosen order (kept under kSortSetting)
    // and the page shown on them. A value that is none of the four orders keeps 0 and the page.
    void Guild_Member_List_Change();
    // Shows the page with a row per listed member and the buttons the player's role may use.
    void Init_Guild_Multi_Function_Page();
    // The chosen mode's guidance, or the member count while no mode is chosen.
    void Init_Multi_Info();
    // The four modes' highlights hidden.
    void EffectOff();
    void Destroy_Guild_Member_List();
    void Destroy_Guild_Multi_Function_Page();
    void Click_Guild_Multi_Function_Page_Back_Button(engine::GameObject* clicked);
    // Each toggles its mode: chosen and highlighted alone, or, chosen already, none.
    void ClickMemberFire(engine::GameObject* clicked);
    void ClickMasterSuccession(engine::GameObject* clicked);
    void ClickSecondAppointment(engine::GameObject* clicked);
    void ClickSecondFire(engine::GameObject* clicked);

    engine::UIPopupList* guild_Member_List_Popup_List = nullptr;
    std::vector<p_guild_member> tmp_Member_List;
    std::vector<p_unit> tmp_Unit_List;
    std::vector<std::optional<p_unit>> tmp_Member_Unit_List;
    std::vector<engine::Ref<engine::GameObject>> memberRowList;
    std::vector<p_guild_member> figureMemberList;
    std::optional<r_guild_level> nextLevelRow;
    GuildMemberActionType m_Type = GuildMemberActionType::NONE;
    engine::Ref<engine::GameObject> noticeWindow, menuWindow, memberListWindow, guideWindow;

  private:
    // Reads the members again; `member` is whether the page still stands with the player among them
    // (a player no longer in the guild restarts the scene).
    engine::Routine ReadMembersAgain(bool& member);
    engine::Routine AttendanceRoutine();
    engine::Routine MemberListRoutine();
    engine::Routine UpdateInfoRoutine();
    engine::Routine GuildSupplyRoutine();
    engine::GameObject* ManagementPage() const;
    const p_guild_member* MyRow() const;
    bool IsMaster() const;
    void MatchMemberUnits();
    void ToggleMode(GuildMemberActionType mode, engine::GameObject* clicked);
    void FadePage(float to);
    void BindParts() override;
    std::shared_ptr<engine::Tween> pageFade_;
    // The attendance claim is on its way.
    bool attending_ = false;
};
