// The quest chain's page: eighteen numbered quests; a quest opens once the one before has reached its
// target, and a finished quest's reward is claimed from its row and goes to the mailbox. A claim
// marks its row and opens the next one only when the server granted it.
#pragma once

#include <map>
#include <optional>

#include "features/missions/EventManager.h"

class EVENT_860005 : public EventPage {
  public:
    static constexpr int kEventId = 860005;
    static constexpr int kFirstQuest = 86000501;
    static constexpr int kLastQuest = 86000518;

    class QuestRow {
      public:
        engine::Ref<engine::GameObject> root;
        std::optional<p_event> playerQuest;
        r_event eventQuest;
        // Whether the player has any row of the event (the first quest opens without one).
        void SetQuest(const p_event* player, const r_event& quest, const std::vector<p_event>& playerRows);
    };

    std::map<int, QuestRow> questDic;

    int EventId() const override { return kEventId; }
    void OnClickReward(int event_quest_id);
    void OnRewardReceived(int event_quest_id, int code);

  protected:
    void OnOpen() override;
    bool CloseSound() const override { return true; }
};
