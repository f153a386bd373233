#include "social/myroom/windows/WindowParts.h"

#include <string>
#include <utility>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"

namespace myroom_parts {

engine::GameObject* FromTemplate(std::string_view entry, engine::Transform* parent,
                                 std::string_view bareName) {
    if (PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry))) {
        if (engine::GameObject* made =
                engine::Instantiate(*shape, parent, engine::Vector3::zero, engine::Vector3::one)) {
            // The windows find their entries by this name, whichever file the entry's template is.
            made->SetName(std::string(bareName));
            return made;
        }
    }
    return engine::GameObject::Create(std::string(bareName), parent);
}

engine::GameObject* Made(engine::GameObject* parent, std::string_view path) {
    engine::GameObject* at = parent;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        engine::GameObject* next = engine::kit::Child(at, name);
        if (!next)
            next = engine::GameObject::Create(std::string(name), at->transform());
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

namespace {

// The scene's popup manager when it has one (asking the manager for its instance would make one).
PopUpManager* ScenePopups() {
    auto* found = engine::GameObject::FindObjectOfType<PopUpManager>(true);
    return found && !found->destroyPending() ? found : nullptr;
}

}  // namespace

void PopupFold::Open(engine::GameObject* popup, float dimAlpha) {
    ++state_->opened;
    state_->closing = false;
    if (!popup)
        return;
    popup->SetActive(true);
    if (PopUpManager* popups = ScenePopups())
        popups->PopupOpenEffect2(popup, dimAlpha);
}

void PopupFold::Close(engine::GameObject* popup, std::function<void()> then) {
    // A second close during the fold starts no second fold.
    if (state_->closing)
        return;
    PopUpManager* popups = ScenePopups();
    if (!popup || !popup->activeSelf() || !popups) {
        if (popup)
            popup->SetActive(false);
        if (then)
            then();
        return;
    }
    state_->closing = true;
    std::weak_ptr<State> weak = state_;
    const int opened = state_->opened;
    engine::Ref<engine::GameObject> held = popup;
    engine::Routine fold = popups->PopupCloseEffect2(popup, [weak, opened, held, then = std::move(then)] {
        std::shared_ptr<State> state = weak.lock();
        // Opened again during the fold, or gone: the fold's end changes nothing.
        if (!state || !state->closing || state->opened != opened)
            return;
        state->closing = false;
        if (engine::GameObject* go = held.get())
            go->SetActive(false);
        if (then)
            then();
    });
    popups->StartCoroutine(std::move(fold));
}

}  // namespace myroom_parts
