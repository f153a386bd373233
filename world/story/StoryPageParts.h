// What the story pages share: the click effect and click sound, and the re-layout of a row table.
#pragma once

#include <string_view>

#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "battle/presentation/EffectManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace story_parts {

inline constexpr int kClickSound = 922001;

// Lays the table out now, puts its scroll view back at the start and plays the rows' entry effect.
inline void Relayout(engine::GameObject* scrollView, engine::GameObject* table, bool entryEffect) {
    if (auto* grid = table ? table->GetComponent<engine::UIGrid>() : nullptr) {
        grid->Reposition();
        if (entryEffect) {
            if (EffectManager* effects = EffectManager::Ins())
                effects->GridItemEffect(grid);
        }
    }
    if (auto* view = scrollView ? scrollView->GetComponent<engine::UIScrollView>() : nullptr)
        view->ResetPosition();
    if (scrollView)
        scrollView->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    if (auto* panel = scrollView ? scrollView->GetComponent<engine::UIPanel>() : nullptr)
        panel->SetClipOffset({0, 0});
}
// A template of the story book's set, loading the set when the entry is still empty; nullptr when
// there is none.
inline const engine::Template* StoryTemplate(PrefabRef PrefabManager::*entry) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs)
        return nullptr;
    if (!(prefabs->*entry))
        prefabs->LoadStoryBookScenePrefab();
    return (prefabs->*entry).get();
}
inline engine::GameObject* MakeFrom(PrefabRef PrefabManager::*entry, engine::GameObject* parent) {
    const engine::Template* t = StoryTemplate(entry);
    return t && parent ? engine::Instantiate(*t, parent->transform()) : nullptr;
}
inline void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (auto& go : objects) {
        if (engine::GameObject* g = go.get()) {
            g->SetActive(false);
            engine::Object::Destroy(g);
        }
    }
    objects.clear();
}

}  // namespace story_parts
