// The sticker event's page: stickers held (item 710305) are spent in exchanges, stickers collected in
// all (item 710306) unlock story episodes; three story quests, three exchange quests, a help panel.
#pragma once

#include <map>
#include <optional>

#include "data/master/ItemRecords.h"
#include "features/missions/EventManager.h"

class EVENT_860010 : public EventPage {
  public:
    static constexpr int kEventId = 860010;
    static constexpr int kHeldItem = 710305;
    static constexpr int kTotalItem = 710306;
    static constexpr int kFirstStory = 86001002;
    static constexpr int kFirstExchange = 86001005;

    int pSticker = 0;
    int pTotalSticker = 0;
    int selectedQuestId = 0;
    std::map<int, engine::Ref<engine::GameObject>> objectDic;

    int EventId() const override { return kEventId; }
    void RefreshPoints();
    void SetStory(engine::GameObject* row, const r_event& quest);
    void SetExchange(engine::GameObject* row, const r_event& quest, const p_event* player);
    void OnClickButton(engine::GameObject* clicked);
    void OnExchangeDone(int code);
    void OnRewardReceived();
    void ClickHelpButton(engine::GameObject* clicked);
    void CloseHelpPanel(engine::GameObject* clicked);
    bool Exchanging() const { return exchanging_; }
    void OnExchangeEnded() { exchanging_ = false; }
    // The category-6 exchange of an item.
    static const r_exchange* ExchangeOf(int item_id);

  protected:
    void OnOpen() override;
    bool CloseSound() const override { return true; }

  private:
    bool exchanging_ = false;
};
