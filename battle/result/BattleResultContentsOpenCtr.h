// BattleResultContentsOpenCtr: the result screen's notice of contents opened by the battle. It
// compares the content-open flags from before the battle with those after it and shows one page per
// content that has just opened, with its rewards, and a button that moves to the content. It also
// fetches the table that says at which area each content opens ("api/Mission/GetRefContensOpenEX").
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "boot/ServerCall.h"
#include "data/master/MissionRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/p_content_open.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class BattleResultContentsOpenCtr : public engine::Component {
  public:
    using Closed = std::function<void(bool opened)>;

    // Where each content opens: the master-data holder's table (InitGameManager::refContentOpen),
    // replaced by each fetch.
    static std::vector<r_content_open>& ContentOpenTable();

    // The fetch: an empty form, no time-stamp test and no result code; a lost reply keeps the table.
    static ServerCall GetRefContensOpenCall(std::function<void()> onDone);
    engine::Routine GetRefContensOpen(std::function<void()> onDone);

    void Awake() override;

    // Compares the flags from before the battle with the player's now and shows the opened contents;
    // closes at once (onClosed(false)) when nothing opened or there is no area.
    void InitContentsOpen(const std::optional<r_area>& area, Closed onClosed);
    void InitContentsOpen(const std::optional<r_area>& area, const p_content_open& before,
                          const p_content_open& after, Closed onClosed);
    // Loads the scene of a content's tutorial kind; a kind without a scene loads nothing.
    static void MoveScene(int kind);
    void ClickMoveButton(const r_tutorial& row);

    // The contents newly opened between two records, in check order: (content key, title key).
    struct Opened {
        std::string content;
        std::string titleKey;
        std::string moveKey;  // empty: the page keeps the template's label
        int guide = 0;        // 1 gacha, 2 unit enhancement, 3 equipment wear, 0 none
    };
    static std::vector<Opened> NewlyOpened(const p_content_open& before, const p_content_open& after);

    // The pages of the last comparison, in order (title text and tutorial row).
    std::vector<std::pair<std::string, r_tutorial>> openedContents;
    bool opened = false;
    int pageShown = 0;  // 1-based, 0 before the first page
    std::string MoveLabel() const;
    void ClickMove();

  private:
    engine::Routine Pages();
    void Close();

    Closed onClosed_;
    engine::GameObject* page_ = nullptr;
    engine::GameObject* moveButton_ = nullptr;
    engine::GameObject* moveLabel_ = nullptr;
    engine::GameObject* rewardGrid_ = nullptr;
    engine::GameObject* titleSprite_ = nullptr;
    bool moveClicked_ = false;
};
