// The popup that lists the current events: the main event's top banner and one smaller banner per
// other event; a tap opens that event's page through EventManager, a badge tells that a reward of
// the event waits.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/MissionRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EventMainPanelItem;

using EventBannerCallback = std::function<void(const std::vector<r_event>& rows)>;

class EventMainPanel : public ScreenCtr<EventMainPanel> {
  public:
    bool completeSupplyOnClose = false;
    std::map<int, engine::Ref<engine::GameObject>> subQuestDictionary;

    void InitEventMainPanel(std::function<void()> onClose, EventBannerCallback onBanner, int mode);
    void CloseEventPanel();
    void OnClickClose(engine::GameObject* clicked);
    void OnClickTopBanner(engine::GameObject* clicked);
    void SetOffRewardIcon(int event_id);
    void OnDestroy() override;

    // The sub events' banners in order, each group's rows by quest id; hideable groups whose last
    // quest is claimed leave once every player row is claimed.
    static std::vector<std::vector<r_event>> BannerGroups(const std::vector<r_event>& subEvents,
                                                          const std::vector<p_event>& playerRows);

  private:
    void Close(bool withSound);
    std::function<void()> onClose_;
    EventBannerCallback onBanner_;
    void BindParts() override;
    bool closing_ = false;
};

class EventMainPanelItem : public ScreenCtr<EventMainPanelItem> {
  public:
    std::vector<r_event> rows;

    void InitEventMainPanelItem(std::vector<r_event> eventRows, EventBannerCallback onBanner);
    void SetOffRewardIcon();
    void SetRewardIcon(int event_id);
    void OnClickBanner(engine::GameObject* clicked);
    bool BadgeShown() const;

  private:
    EventBannerCallback onBanner_;
    void BindParts() override;
};
