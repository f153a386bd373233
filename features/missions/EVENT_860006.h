// The six-step reward track's page: six steps joined by two bars; a step opens once the one before
// has been claimed, and claimed rewards go to the mailbox. A refused claim leaves the step on offer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/missions/EventManager.h"

class EVENT_860006 : public EventPage {
  public:
    static constexpr int kEventId = 860006;
    static constexpr int kFirstStep = 86000601;
    static constexpr int kLastStep = 86000606;
    static inline const std::vector<float> gaugeStops1 = {0.165f, 0.504f, 0.852f, 1, 1, 1};
    static inline const std::vector<float> gaugeStops2 = {0, 0, 0, 0.165f, 0.504f, 0.852f};

    class QuestRow {
      public:
        engine::Ref<engine::GameObject> root;
        std::optional<p_event> playerQuest;
        r_event eventQuest;
        void SetQuest(const p_event* player, const r_event& quest, const std::vector<p_event>& playerRows);
    };

    std::map<int, QuestRow> questDic;

    int EventId() const override { return kEventId; }
    // The two bars' values for the furthest of the rows (none: no change).
    static std::optional<std::pair<float, float>> Gauge(const std::vector<p_event>& rows);
    void SetGauge(const std::vector<p_event>& rows);
    static std::string GetRewardText(const r_event& quest);
    void OnClickReward(int event_quest_id);
    void OnRewardReceived(int event_quest_id, int code);

  protected:
    void OnOpen() override;
    bool CloseSound() const override { return true; }
};
