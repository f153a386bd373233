// The collection book's one server call: the claim of a team collection's reward steps, whose reply
// brings the account record and the team's new record.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Dictionary_Platoon_List_Ctr;

class DictionaryDataManager : public engine::Component {
  public:
    // The manager on "_DictionaryDataManager", found or made on first use.
    static DictionaryDataManager* Ins();

    // Claims the team's next steps for `row`. On a code of 1 or more the account and team records are
    // replaced and the row hears GetSuccess; on a refusal, a lost or unreadable reply nothing changes
    // and the row hears ClaimFailed, so its button can be pressed again.
    engine::Routine Get_p_platoon_reward(int team_id, engine::Ref<Dictionary_Platoon_List_Ctr> row);

    // Takes the reply's "UserData" and "p_team" rows whole or not at all.
    static bool ApplyReward(const nlohmann::json& reply);
};
