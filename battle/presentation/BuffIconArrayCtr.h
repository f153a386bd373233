// BuffIconArrayCtr: the row of a unit's buff icons with their remaining durations. With more buffs than
// slots the row pages through them, one page a second. A normal unit has a row of 4 slots under its
// own object; a boss uses the boss panel's row of 10.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

class IBuff;
namespace engine {
class UIPanel;
class UISprite;
class UILabel;
}  // namespace engine

struct BuffIconSlot {
    engine::UISprite* icon = nullptr;
    engine::UISprite* coolTime = nullptr;
    engine::UILabel* coolTimeLabel = nullptr;
    IBuff* buff = nullptr;
    bool shown = false;
};

class BuffIconArrayCtr : public engine::Component {
  public:
    static constexpr float kPageTime = 1.0f;

    engine::UIPanel* panel = nullptr;
    std::vector<BuffIconSlot> slots;
    std::vector<IBuff*> shownList;
    int currentPage = 1;
    int pageCount = 0;

    void Awake() override;
    // 10 slots for a boss's row, 4 otherwise; each built from the row's child of the same index.
    void Setting(bool large);
    void PlayBuffList(const std::vector<IBuff*>& buffs);
    void ShowArray();
    void HideArray();

    // Slots a page advances by: the row's own size.
    int PageSize() const { return slots.empty() ? 4 : static_cast<int>(slots.size()); }

  private:
    void BuildSlots(int count);
    void FillPage();
    void SetSlot(BuffIconSlot& slot, IBuff* buff);
    static void EmptySlot(BuffIconSlot& slot);
    static void RefreshSlot(BuffIconSlot& slot);
    engine::Routine Paging();
    void Fade(float to);

    engine::Coroutine paging_;
    engine::TweenPtr fade_;
};
