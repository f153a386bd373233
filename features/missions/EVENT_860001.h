// The mission event's page: six quests with their counts and rewards, and the all-clear quest whose
// reward is claimed on its own once it is ready. A claim marks its row done only when the server
// granted it.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "features/missions/EventManager.h"

class EVENT_860001 : public EventPage {
  public:
    static constexpr int kEventId = 860001;
    static constexpr int kAllClearQuest = 86000107;

    class QuestRow {
      public:
        engine::Ref<engine::GameObject> root;
        std::optional<p_event> playerQuest;
        r_event eventQuest;
        EventRewardCallback onGetReward;

        void SetQuest(const p_event* player, const r_event& quest, EventRewardCallback callback);
        void OnClickReward();
        void OnRewardReceived(int code);
    };

    std::map<int, QuestRow> questDic;
    std::optional<p_event> completeQuest;

    int EventId() const override { return kEventId; }
    void OnClickCompleteReward(engine::GameObject* clicked);
    void OnCompleteRewardReceived(int code);
    static std::string GetRewardText(const r_event& quest);

  protected:
    void OnOpen() override;
};
