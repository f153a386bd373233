// Singletons by name: the shared managers' static Ins().
//
//   class UserDataManager : public engine::Component {
//   public:
//       static UserDataManager* Ins() { return engine::Singleton<UserDataManager>::Ins("_UserDataManager"); }
//   };
//
// Contract: Ins(name) returns the cached instance while it lives; otherwise the first T found in the
// loaded scenes (inactive objects included), else a new object `name` with a T added. Either way the
// object is marked to survive scene loads. Without a current engine it returns nullptr. After
// NoneLeft(), the next look-up skips the search.
#pragma once

#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Singleton {
  public:
    static T* Ins(std::string_view objectName) {
        if (T* t = cached().get(); t && !t->destroyPending())
            return t;
        Engine* e = Engine::Current();
        if (!e)
            return nullptr;
        T* t = Search();
        if (!t || t->destroyPending()) {
            GameObject* go = GameObject::Create(std::string(objectName));
            t = go->AddComponent<T>();
        }
        e->DontDestroyOnLoad(t->gameObject());
        cached() = t;
        return t;
    }
    // The live instance, without creating one.
    static T* Existing() { return cached().get(); }

    // The first T of the loaded scenes (inactive objects included), for a look-up whose cache is empty.
    static T* Search() {
        if (std::exchange(noneLeft(), false))
            return nullptr;
        return GameObject::FindObjectOfType<T>(true);
    }
    // For a caller that has just destroyed every object outside a set that holds no T (a battle world
    // between battles): the next look-up makes its T at once instead of searching the scenes, where
    // none is left. Nothing while a T is cached and alive.
    static void NoneLeft() {
        if (!cached().get())
            noneLeft() = true;
    }

  private:
    static bool& noneLeft() {
        static bool none = false;
        return none;
    }
    static Ref<T>& cached() {
        static Ref<T> ref;
        return ref;
    }
};

}  // namespace engine
