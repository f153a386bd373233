// BuffIconArrayCtr: the row of a unit's buff icons with their remaining durations. With more buffs than
// a page holds the row pages through them, one page a second. A normal unit has a row of 4 slots under
// its own object; a boss uses the boss panel's row of 10. A page starts 4 buffs after the one before
// whatever the row's size, so on the boss's row consecutive pages overlap; a slot whose buff has no
// time left hides its cool-time mark, which stays hidden from then on.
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

    // Buffs a page advances by, on every row.
    static constexpr int kPageStep = 4;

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
