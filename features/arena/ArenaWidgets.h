// Small lookups the arena pages share: a label's text, a sprite's name, a button's handler by path.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/popup/PopupParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/arena/ArenaRecords.h"

struct r_unit;

namespace arena {

inline void SetLabel(engine::GameObject* root, std::string_view path, const std::string& text) {
    if (engine::UILabel* label = popup_parts::LabelAt(root, path))
        label->SetText(text);
}

inline std::string LabelText(engine::GameObject* root, std::string_view path) {
    engine::UILabel* label = popup_parts::LabelAt(root, path);
    return label ? label->text() : std::string();
}

inline void SetSprite(engine::GameObject* root, std::string_view path, const std::string& name) {
    engine::GameObject* go = path.empty() ? root : popup_parts::ChildAt(root, path);
    if (auto* sprite = go ? go->GetComponent<engine::UISprite>() : nullptr)
        sprite->SetSpriteName(name);
}

inline void Show(engine::GameObject* root, std::string_view path, bool show) {
    if (engine::GameObject* go = path.empty() ? root : popup_parts::ChildAt(root, path))
        go->SetActive(show);
}

// Sets (or with an empty handler removes) the click handler of the object at `path`.
inline void OnClick(engine::GameObject* root, std::string_view path,
                    std::function<void(engine::GameObject*)> run) {
    engine::GameObject* go = path.empty() ? root : popup_parts::ChildAt(root, path);
    if (!go)
        return;
    engine::UIEventListener::Get(go)->onClick = std::move(run);
}

// Sets the click handler of the object at `path` under the page to one of the page's operations; it
// does nothing once the page has gone.
template <class Page>
void BindClick(Page* page, std::string_view path, void (Page::*handler)()) {
    engine::Ref<Page> self(page);
    OnClick(page->gameObject(), path, [self, handler](engine::GameObject*) {
        if (Page* me = self.get())
            (me->*handler)();
    });
}

// Plays a button sound, as the arena's buttons do.
void PlaySound(int id);

// The master unit of `unitId`, or null.
const r_unit* MasterUnit(int unitId);

// The card at `path` drawn from a battle-log or ranking slot; hidden when the slot's unit is not in
// the master table (or the slot is empty).
void ShowCard(engine::GameObject* root, std::string_view path, const p_arena_battlelog_unit* slot);
void ShowCard(engine::GameObject* root, std::string_view path, const p_arena_ranking_unit& slot);

// The vertical card picture of `unitId` on the sprite at `path`, sized `size` square.
void SetTopUnitSpr(engine::GameObject* root, std::string_view path, int unitId, bool linked, int size);

}  // namespace arena
