// One row of the chat window's black-list panel: the blocked player's unit card, rank, name, block
// date and last sign-in, with a button that unblocks them after a question. And the panel itself: one row per
// entry of the black list, the count out of 50, the empty-list text.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/OnePress.h"
#include "social/chat/FriendDataManager.h"

class PF_BlackCtr : public engine::Component {
  public:
    ::p_black_list blackEntry;
    // The blocked player's unit record (FriendDataManager::p_black_unit_list), shown on the row's card.
    std::optional<::p_unit> blackUnit;

    void init(const ::p_black_list& entry, engine::DateTime serverTime);
    void Click_Remove_Button();
    engine::Routine Remove_Black_List(engine::kit::OnePress::Hold hold);

    // "Rank 07"; the block date "BLACK_DATE 2024-03-05"; the time since the last sign-in in its
    // largest whole unit: days, hours, else minutes ("2FEW_HOURS_AGO").
    static std::string RankText(int rank);
    static std::string BlackDateText(engine::DateTime blocked);
    static std::string LoginText(engine::DateTime connected, engine::DateTime serverTime);

  private:
    engine::kit::OnePress removing_;  // the unblock on its way
};

namespace chat {

// Fills the panel "BlackList" under `root` from the black list and shows it; `serverTime` for the
// last sign-ins. The count label reads "[D1B6FF]n[E2E2F3]/50".
void ShowBlackList(engine::GameObject* panel, engine::DateTime serverTime);
std::string BlackCountText(std::size_t entries);

}  // namespace chat
