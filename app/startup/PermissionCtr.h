// The page that explains the permission the client asks for; a touch anywhere on it goes on.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class PermissionCtr : public engine::Component {
  public:
    // Keeps the continuation and shows the page; a touch on "LockSprite" runs it and hides the page.
    void init(std::function<void()> continuation);
    void OnClickLock(engine::GameObject* lock);

  private:
    std::function<void()> continuation_;
    engine::Ref<engine::GameObject> lockSprite_;
};
