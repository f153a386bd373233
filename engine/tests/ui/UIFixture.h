// A fresh engine per case with a UI root (720x1280 design, fitting the height, on a 720x1280 screen:
// one UI pixel per screen pixel, UI origin at the screen's centre) and helpers to build widgets and
// drive the pointer.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <string>

namespace engine::testing {

// Stands in for the collider component until the engine has one registered under this name.
class TestBoxCollider : public Component {};

class UIFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& registry = ComponentRegistry::Global();
        if (!registry.Contains("BoxCollider"))
            registry.Register<TestBoxCollider>("BoxCollider");
        UIRoot::SetScreenSize(720, 1280);
        UIAtlas::SetFolder(std::string(CLIENT_SOURCE_DIR) + "/assets/engine/ui/atlases");
        root_ = GameObject::Create("UI Root");
        rootComponent_ = root_->AddComponent<UIRoot>();
        UICamera::EnsureInstalled();
    }

    GameObject* uiRoot() { return root_; }
    UIRoot* rootComponent() { return rootComponent_; }

    // A widget of type W named `name` under parent (the root when null) at a local position.
    template <class W = UIWidget>
    W* Make(const std::string& name, GameObject* parent = nullptr, Vector3 pos = {}, int width = 100,
            int height = 100) {
        GameObject* go = GameObject::Create(name, (parent ? parent : root_)->transform());
        go->transform()->SetLocalPosition(pos);
        W* w = go->AddComponent<W>();
        if constexpr (std::is_base_of_v<UIWidget, W>)
            w->SetDimensions(width, height);
        return w;
    }
    static Component* AddCollider(GameObject* go) { return go->AddComponent("BoxCollider"); }

    // Screen pixels of a UI point (UI origin at the screen centre).
    static Vector2 Screen(float uiX, float uiY) { return {uiX + 360.0f, uiY + 640.0f}; }

    // Press and release the pointer at a UI point, one frame each.
    void TapAt(float uiX, float uiY) {
        Input::PointerDown(Screen(uiX, uiY));
        Input::PointerUp(Screen(uiX, uiY));
        Step(2);
    }

  private:
    GameObject* root_ = nullptr;
    UIRoot* rootComponent_ = nullptr;
};

}  // namespace engine::testing
