/*
 * Runs a popup that offers one kind of guild condition as a list of items and reports the choice.
 * InitPopup fills the slots for a kind and restores its last choice, clicks move the mark, and
 * confirming sends the index with the item count. The receiver can turn that pair back into an
 * item with ChosenItem.
 */
#include "social/guild/GuildCondition.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildUi.h"

using engine::GameObject;
using namespace guild_ui;

namespace guild_rules {

// List order is display order, so an index is not the item's number: index 0 of HOW carries 4. The
// table is static, so returned references stay valid; a kind without an entry makes at() throw.
const std::vector<ConditionItem>& ConditionItems(GuildConditionKind kind) {
    static const std::map<GuildConditionKind, std::vector<ConditionItem>> kinds = {
        {GuildConditionKind::HOW,
         {{"GUILD_JOIN_STYLE4", 4}, {"GUILD_JOIN_STYLE1", 1}, {"GUILD_JOIN_STYLE2", 2}}},
        {GuildConditionKind::PEOPLE,
         {{"GUILD_MEMBER_COUNT5", 5},
          {"GUILD_MEMBER_COUNT1", 1},
          {"GUILD_MEMBER_COUNT2", 2},
          {"GUILD_MEMBER_COUNT3", 3},
          {"GUILD_MEMBER_COUNT4", 4}}},
        {GuildConditionKind::POLICY,
         {{"GUILD_CONCEPT4", 4}, {"GUILD_CONCEPT1", 1}, {"GUILD_CONCEPT2", 2}, {"GUILD_CONCEPT3", 3}}},
        {GuildConditionKind::CONCEPT, {{"GUILD_CONCEPT1", 1}, {"GUILD_CONCEPT2", 2}, {"GUILD_CONCEPT3", 3}}},
        {GuildConditionKind::JOIN, {{"GUILD_JOIN_STYLE1", 1}, {"GUILD_JOIN_STYLE2", 2}}},
    };
    return kinds.at(kind);
}

// The item count alone tells the kinds apart, so one owner's kinds need different counts, or the
// first listed wins. With HOW (3 items) and PEOPLE (5), index 1 and count 5 skip HOW and give
// GUILD_MEMBER_COUNT1.
const ConditionItem* ChosenItem(const std::vector<GuildConditionKind>& ownerKinds, int index, int itemCount) {
    for (GuildConditionKind kind : ownerKinds) {
        const auto& items = ConditionItems(kind);
        if (static_cast<int>(items.size()) != itemCount)
            continue;
        return index >= 0 && index < itemCount ? &items[index] : nullptr;
    }
    return nullptr;
}

}  // namespace guild_rules

GameObject* PF_Guild_condition_Ctr::Item(int i) const {
    return Child(gameObject(), "BG/Grid/Item" + std::to_string(i));
}

void PF_Guild_condition_Ctr::Mark(int i, bool on) {
    if (auto* mark = engine::kit::Widget<engine::UISprite>(Item(i), "Spr"))
        mark->SetSpriteName(on ? kOn : kOff);
}

void PF_Guild_condition_Ctr::InitPopup(GuildConditionKind kind, std::function<void(int, int)> onConfirm) {
    condition_Kind = kind;
    selected_Index = 0;
    // Every slot is cleared first, since the previous kind may have shown more items than this
    // one.
    for (int i = 0; i < kItems; ++i) {
        OnClick(Item(i), engine::kit::WhileAlive(this, &PF_Guild_condition_Ctr::ClickItem));
        if (GameObject* item = Item(i))
            item->SetActive(false);
        Mark(i, false);
    }
    // try_emplace keeps a remembered index and inserts 0 only on the kind's first use.
    selected_Index = last_Index_By_Kind.try_emplace(kind, 0).first->second;
    const auto& items = guild_rules::ConditionItems(kind);
    item_Count = static_cast<int>(items.size());
    for (int i = 0; i < item_Count; ++i)
        SetLabel(Item(i), "Label", Text(items[i].key));
    Mark(selected_Index, true);
    for (int i = 0; i < item_Count; ++i)
        if (GameObject* item = Item(i))
            item->SetActive(true);
    on_Confirm_ = std::move(onConfirm);
    if (auto* grid = engine::kit::Widget<engine::UIGrid>(gameObject(), "BG/Grid"))
        grid->Reposition();
    OnClick(Child(gameObject(), "BG/Btn"),
            engine::kit::WhileAlive(this, &PF_Guild_condition_Ctr::ClickConfirm));
    OnClick(Child(gameObject(), "BlackBG"),
            engine::kit::WhileAlive(this, &PF_Guild_condition_Ctr::ClickBackground));
}

void PF_Guild_condition_Ctr::ClickItem(GameObject* clicked) {
    SoundManager::PlayEffect(922001);
    // The old mark goes first; if no item matches, the same one is marked again. The choice is
    // remembered on click, even if the popup is then closed without confirming.
    Mark(selected_Index, false);
    for (int i = 0; i < item_Count; ++i)
        if (clicked && Item(i) == clicked) {
            selected_Index = i;
            last_Index_By_Kind[condition_Kind] = i;
        }
    Mark(selected_Index, true);
}

void PF_Guild_condition_Ctr::ClickConfirm(GameObject*) {
    SoundManager::PlayEffect(922001);
    // Calls a copy, so a callback that sets up this popup anew does not replace the function while
    // it runs.
    if (auto confirm = on_Confirm_)
        confirm(selected_Index, item_Count);
    gameObject()->SetActive(false);
}

void PF_Guild_condition_Ctr::ClickBackground(GameObject*) {
    SoundManager::PlayEffect(922001);
    gameObject()->SetActive(false);
}
