// What the story book's chapter pages and tabs share: a chapter's name,
// a row button made under a table, and the table's layout that puts its scroll view back at the
// start on every later layout.
#pragma once

#include <optional>
#include <string>

#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"

namespace story_pages {

inline std::string ContinentName(int continentId) {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return {};
    if (const r_continent* row = holder->ContinentRow(continentId))
        return row->continent_name;
    return {};
}

inline std::optional<r_area> AreaById(int areaId) {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return std::nullopt;
    const r_area* row = holder->AreaRow(areaId);
    return row ? std::optional<r_area>(*row) : std::nullopt;
}

// A copy of `shape` under `table` at (x, the table's y), with the table's scale, dragging the list.
inline engine::GameObject* MakeRowButton(const engine::Template& shape, engine::GameObject* table,
                                         engine::GameObject* scrollView, float x) {
    engine::GameObject* button = engine::Instantiate(shape, table->transform());
    if (!button)
        return nullptr;
    button->transform()->SetLocalPosition(engine::Vector3(x, table->transform()->localPosition().y, 0));
    button->transform()->SetLocalScale(table->transform()->localScale());
    auto* drag = button->AddComponent<engine::UIDragScrollView>();
    if (scrollView)
        drag->scrollView = scrollView->GetComponent<engine::UIScrollView>();
    return button;
}

// Lays the table out now; each later layout puts the scroll view back at its start.
inline void LayOutResettingScroll(engine::GameObject* table, engine::GameObject* scrollView) {
    auto* grid = table ? table->GetComponent<engine::UIGrid>() : nullptr;
    if (!grid)
        return;
    grid->Reposition();
    engine::Ref<engine::GameObject> view(scrollView);
    grid->onReposition = [view] {
        if (auto* sv = view ? view->GetComponent<engine::UIScrollView>() : nullptr)
            sv->ResetPosition();
    };
}

}  // namespace story_pages
