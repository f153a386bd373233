// Small look-ups the world map's panels share: children by path, their widgets, showing and hiding,
// and the sounds of a click.
#pragma once

#include <string_view>

#include "data/master/WorldRecords.h"
#include "engine/core/GameObject.h"

namespace world {

inline engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
    if (!root)
        return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

template <class T>
T* Widget(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = path.empty() ? root : Child(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

// The widget at the path, added when the object has none (templates that leave a widget out).
template <class T>
T* EnsureWidget(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = path.empty() ? root : Child(root, path);
    if (!go)
        return nullptr;
    if (T* t = go->GetComponent<T>())
        return t;
    return go->AddComponent<T>();
}

inline void Show(engine::GameObject* go, bool on) {
    if (go)
        go->SetActive(on);
}

inline bool Shown(const engine::GameObject* go) {
    return go && go->activeSelf();
}

// Effect sound by id, at once (922001 the button and close sound, 922012 a popup's opening).
void PlaySound(int id);
// The area whose ready-to-battle screen is marked open (the battle data's), or null.
const r_area* ReadyArea();
// Background music by id.
void PlayMusic(int id);

}  // namespace world
