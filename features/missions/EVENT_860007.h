// The arena quests' page: four quests, each with its progress, one reward and a button that moves to
// the arena while unfinished or claims the reward; the period at the top. A refused claim leaves the
// row as the server holds it and sends nothing to the mailbox.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "features/missions/EventManager.h"

class EVENT_860007 : public EventPage {
  public:
    static constexpr int kEventId = 860007;
    static constexpr int kFirstQuest = 86000701;

    class QuestRow {
      public:
        engine::Ref<engine::GameObject> root;
        std::optional<p_event> playerQuest;
        r_event eventQuest;
        void SetQuest(const r_event& quest, const p_event* player);
    };

    std::map<int, QuestRow> questDic;

    int EventId() const override { return kEventId; }
    // The open and close dates in the "EVENT_PERIOD_INFO" form, then "EVENT_UNTIL_MAINTENANCE".
    static std::string PeriodText(const r_event& first);
    void OnClickButton(int event_quest_id, engine::GameObject* clicked);
    void OnRewardReceived(int event_quest_id, int code);

  protected:
    void OnOpen() override;
    bool CloseSound() const override { return true; }
};
