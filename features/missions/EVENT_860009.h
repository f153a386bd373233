// The guild quests' page: four quests; the first offers the way to the guild scene while the player
// has no row of it, and every row claims its reward once done. The period at the top. A refused claim
// redraws the row from the server's rows and sends nothing to the mailbox.
#pragma once

#include <map>
#include <optional>

#include "features/missions/EventManager.h"

class EVENT_860009 : public EventPage {
  public:
    static constexpr int kEventId = 860009;
    static constexpr int kFirstQuest = 86000901;

    std::map<int, engine::Ref<engine::GameObject>> questDic;

    int EventId() const override { return kEventId; }
    void SetQuest(engine::GameObject* row, const p_event* player, const r_event& quest);
    void OnClickReward(engine::GameObject* clicked);
    void OnClickGoGuild(engine::GameObject* clicked);
    void OnRewardReceived(int event_quest_id, int code);

  protected:
    void OnOpen() override;
    bool CloseSound() const override { return true; }
};
