// The condition popup (PF_Guild_condition_Ctr) inside the search menu and the create and modify
// windows: a column of marked items of one kind; its confirm hands the owner the chosen index and
// the kind's item count, by which the owner tells the kinds apart.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

enum class GuildConditionKind { HOW = 0, PEOPLE = 1, POLICY = 2, CONCEPT = 3, JOIN = 4 };

namespace guild_rules {

struct ConditionItem {
    const char* key;
    int value;
};
// The items a kind offers, from the top.
const std::vector<ConditionItem>& ConditionItems(GuildConditionKind kind);
// The item a confirm names: by the item count (the kind) and the index; none outside the kind.
const ConditionItem* ChosenItem(const std::vector<GuildConditionKind>& ownerKinds, int index, int itemCount);

}  // namespace guild_rules

class PF_Guild_condition_Ctr : public engine::Component {
  public:
    static constexpr const char* kOn = "on";
    static constexpr const char* kOff = "off";
    static constexpr int kItems = 5;

    void InitPopup(GuildConditionKind kind, std::function<void(int index, int itemCount)> onConfirm);
    void ClickItem(engine::GameObject* clicked);
    void ClickConfirm(engine::GameObject* clicked);
    void ClickBackground(engine::GameObject* clicked);

    GuildConditionKind condition_Kind = GuildConditionKind::HOW;
    int item_Count = 0;
    int selected_Index = 0;
    std::map<GuildConditionKind, int> last_Index_By_Kind;

  private:
    engine::GameObject* Item(int i) const;
    void Mark(int i, bool on);
    std::function<void(int, int)> on_Confirm_;
};
