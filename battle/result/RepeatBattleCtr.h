// RepeatBattleCtr: the popup in which the player chooses how many times a stage is fought in a row.
// Confirming switches the repeat series on in the current battle's data and runs the opener's
// action.
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class RepeatBattleCtr : public ScreenCtr<RepeatBattleCtr> {
  public:
    using Action = std::function<void()>;

    // Opens the popup for the stage; nothing for none.
    void init(const std::optional<r_area>& area, Action onSet);

    void OnClickUp(engine::GameObject* b);
    void OnClickDown(engine::GameObject* b);
    void OnClickMax(engine::GameObject* b);
    void OnClickMin(engine::GameObject* b);
    void OnClickSetting(engine::GameObject* b);
    void OnClickClose(engine::GameObject* b);

    int count = 0;
    int maximum = 0;
    std::string Text(const char* path) const;

  private:
    void BindParts() override;
    void Refresh();
    void Close();
    engine::GameObject* PartsRoot() const;

    std::optional<r_area> area_;
    Action onSet_;
};
