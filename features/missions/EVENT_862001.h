// The standing bonus events' page: one or two of them with their period, remaining time and two
// lines of description. Opened from the panel or a banner (mode 1) each has a button that jumps to
// its content; opened from a content's event icon (mode 0) the buttons are hidden.
#pragma once

#include <map>

#include "features/missions/EventManager.h"

class EVENT_862001 : public EventPage {
  public:
    static constexpr int kEventId = EventManager::kOrdinaryEventId;

    class QuestRow {
      public:
        engine::Ref<engine::GameObject> root;
        r_event eventQuest;
        void SetQuest(const r_event& row);
        void SetRemainTime(engine::UILabel* label);
    };

    std::map<int, QuestRow> questDic;

    int EventId() const override { return kEventId; }
    void OnClickDirectButton(engine::GameObject* clicked);
    // Closes at once, without fade or sound (after a jump).
    void CloseNow();

  protected:
    void OnOpen() override;
    bool CloseSound() const override { return true; }

  private:
    // False when the click ended in a popup.
    bool Jump(const r_event& row);
};
