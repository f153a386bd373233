// pf_Guild_Member_Ctr: one member row. In the member list a touch opens the member's profile window
// and a touch on its unit card the small player menu beside the list, one at a time; on the
// management page it carries out the page's mode on its member after a question: expel, hand over the
// master role, appoint or dismiss a second master. A role change changes the page and is announced
// only once the server has accepted it.
#pragma once

#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/OnePress.h"
#include "social/guild/GuildRecords.h"
#include "units/p_unit.h"

class pf_Guild_Member_Ctr : public ScreenCtr<pf_Guild_Member_Ctr> {
  public:
    void Awake() override { Parts(); }
    void Init_PF_Guild_Member(const p_guild_member& member, std::optional<p_unit> unit);
    void ClickRow(engine::GameObject* clicked);
    void ClickUnitCard(engine::GameObject* clicked);

    void OnMemberFireYes(engine::GameObject*) {
        if (auto hold = acting_.Take())
            StartCoroutine(MemberFireRoutine(std::move(*hold)));
    }
    void OnMasterSuccessionYes(engine::GameObject*) {
        if (auto hold = acting_.Take())
            StartCoroutine(MasterSuccessionRoutine(std::move(*hold)));
    }
    void OnSecondAppointmentYes(engine::GameObject*) {
        if (auto hold = acting_.Take())
            StartCoroutine(SecondAppointmentRoutine(std::move(*hold)));
    }
    void OnSecondFireYes(engine::GameObject*) {
        if (auto hold = acting_.Take())
            StartCoroutine(SecondFireRoutine(std::move(*hold)));
    }

    p_guild_member member;
    std::optional<p_unit> main_Unit;
    // The profile window or player menu this row opened, while it stays open.
    engine::Ref<engine::GameObject> profile_Object;

    // The last-connection text of a member: days, hours, minutes over 10, else "CONNECTED".
    static std::string LastConnectText(double secondsSince);

  private:
    engine::GameObject* Above(int levels) const;
    void OpenProfile();
    engine::Routine MemberFireRoutine(engine::kit::OnePress::Hold hold);
    engine::Routine MasterSuccessionRoutine(engine::kit::OnePress::Hold hold);
    engine::Routine SecondAppointmentRoutine(engine::kit::OnePress::Hold hold);
    engine::Routine SecondFireRoutine(engine::kit::OnePress::Hold hold);
    void BindParts() override;

    engine::kit::OnePress acting_;  // the member's change on its way
};
