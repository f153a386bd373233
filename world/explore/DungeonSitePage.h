// The site pages of the dungeon scene's day-of-week dungeons: one quest's banner and name, its open
// weekdays, the entries left today, every item its stages drop and a list of its stages, each leading
// to the ready-to-battle screen after the server's daily check. Five pages share one behaviour; the
// table of each one's names and slot is in the .cpp. The dungeon page opens them and plugs in its
// list items and its own return (SitePageHooks).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

class PF_GetInventoryItemRewards_Ctr;

// What the dungeon page gives its site pages: its list item's set-up and lock, and its return to the
// site map when a page closes. Unset: the items are plain objects of the template.
struct SitePageHooks {
    std::function<void(engine::GameObject* item, const r_dungeon& stage, std::function<void()> onClose)>
        initListItem;
    std::function<void(engine::GameObject* item)> closeListItem;
    std::function<void()> returnToMap;
    static SitePageHooks& Ins();
};

class DungeonSitePage : public ScreenCtr<DungeonSitePage> {
  public:
    struct Kind {
        const char* site;        // the site word of the scroll view and table ("DeepForest")
        const char* openDayKey;  // the placeholder text of the open days; null for the simple pages
        int slot;                // the p_daily_quest slot, 0 for none
        int fallbackStage;       // the one stage shown when the list would be empty (simple pages)
        bool live;               // banner, name, open days, entries and rewards
    };
    static constexpr int kDefaultDailyLimit = 5;

    explicit DungeonSitePage(Kind kind) : kind_(kind) {}
    // The site page on the dungeon page's page object of a continent (0 to 2), added when the object
    // has none yet; null for another continent.
    static DungeonSitePage* OnPage(engine::GameObject* page, int continent);
    void Awake() override;

    void Open(const r_quest& quest);
    void Close_Page(engine::GameObject* sender);
    void DestroyList();
    void Update_TopInfo_Back();
    // The entries left today of the page's slot, never below 0.
    int EntriesLeft() const;

    engine::UIPanel* panel = nullptr;
    std::vector<r_dungeon> dungeonList;
    std::optional<r_quest> quest;
    engine::UIScrollView* scrollView = nullptr;
    engine::UITable* table = nullptr;
    engine::GameObject* newItem = nullptr;
    std::vector<engine::GameObject*> listItems;
    PF_GetInventoryItemRewards_Ctr* rewardStrip = nullptr;
    engine::UISprite* boardSprite = nullptr;
    engine::UILabel* nameLabel = nullptr;
    engine::UILabel* openDayLabel = nullptr;
    engine::UILabel* countLabel = nullptr;
    const Kind& kind() const { return kind_; }

  private:
    void WriteCountLabel();
    void BuildLiveList();
    void BuildSimpleList();
    engine::GameObject* MakeItem(const r_dungeon& stage);
    Kind kind_;
};

class DeepForest_Page_Ctr : public DungeonSitePage {
  public:
    DeepForest_Page_Ctr();
    void Init_DeepForest_Page(const r_quest& q) { Open(q); }
    void Destroy_DeepForest_List() { DestroyList(); }
};
class WaterSource_Page_Ctr : public DungeonSitePage {
  public:
    WaterSource_Page_Ctr();
    void Init_WaterSource_Page(const r_quest& q) { Open(q); }
    void Destroy_WaterSource_List() { DestroyList(); }
};
class Plateau_Page_Ctr : public DungeonSitePage {
  public:
    Plateau_Page_Ctr();
    void Init_Plateau_Page(const r_quest& q) { Open(q); }
    void Destroy_Plateau_List() { DestroyList(); }
};
class Sun_Site_Page_Ctr : public DungeonSitePage {
  public:
    Sun_Site_Page_Ctr();
    void Init_SunSite_Page(const r_quest& q) { Open(q); }
    void Destroy_SunSite_List() { DestroyList(); }
};
class Moon_Site_Page_Ctr : public DungeonSitePage {
  public:
    Moon_Site_Page_Ctr();
    void Init_MoonSite_Page(const r_quest& q) { Open(q); }
    void Destroy_MoonSite_List() { DestroyList(); }
};
