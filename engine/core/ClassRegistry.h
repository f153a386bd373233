// ClassRegistry<Base>: create objects by class name ("UILabel", "A_211001Skill", "EVENT_3").
//
// Contract:
// - Registration is explicit: each module has one list function that registers its classes
//   (engine: RegisterEngineClasses in EngineClasses.h, called by every Engine; game modules call their
//   own list from their start-up and test fixtures). No static self-registration objects: the linker
//   drops them from static libraries.
// - Register<T>(name) is idempotent; registering another type under a taken name replaces it (logged).
// - Create(name) returns nullptr for an unknown name; Names() lists every registered name, sorted, so a
//   test can check that every name the data can produce resolves.
// - Global() is one registry per Base for the whole process.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

template <class Base>
class ClassRegistry {
  public:
    struct Entry {
        std::unique_ptr<Base> (*create)();
        bool (*isInstance)(const Base*);
        std::type_index type;
        const std::string* name;
    };

    static ClassRegistry& Global() {
        static ClassRegistry registry;
        return registry;
    }

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Base, T>, "registered class must derive from the registry's base");
        Entry e{[]() -> std::unique_ptr<Base> {
                    auto made = std::make_unique<T>();
                    if constexpr (requires { Base::template NoteFrameCalls<T>(*made); }) {
                        Base::template NoteFrameCalls<T>(*made);
                    }
                    return made;
                },
                [](const Base* b) { return dynamic_cast<const T*>(b) != nullptr; },
                std::type_index(typeid(T)), nullptr};
        auto it = entries_.find(name);
        if (it != entries_.end()) {
            if (it->second.type == e.type)
                return;
            Debug::LogWarning("ClassRegistry: '" + name + "' registered again with another type");
            const std::type_index old = it->second.type;
            byType_.erase(old);
            std::erase_if(byInfo_, [&](const auto& kv) { return std::type_index(*kv.first) == old; });
            e.name = &it->first;
            it->second = e;
        } else {
            it = entries_.emplace(std::move(name), e).first;
            it->second.name = &it->first;
        }
        byType_.insert_or_assign(it->second.type, &it->second);
        byInfo_.insert_or_assign(&typeid(T), &it->second);
    }

    // nullptr for an unknown name.
    std::unique_ptr<Base> Create(std::string_view name) const {
        const Entry* e = Find(name);
        return e ? e->create() : nullptr;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const Entry* Find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // The registered name of an object's exact type; nullptr when its type is not registered.
    const std::string* NameOf(const Base& object) const {
        const std::type_info& type = typeid(object);
        // By the type's own record first: comparing types by name walks their mangled names.
        if (auto at = byInfo_.find(&type); at != byInfo_.end())
            return at->second->name;
        auto it = byType_.find(std::type_index(type));
        return it == byType_.end() ? nullptr : it->second->name;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const auto& [name, e] : entries_)
            out.push_back(name);
        std::sort(out.begin(), out.end());
        return out;
    }
    size_t size() const { return entries_.size(); }

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Hashed: a thousand skill classes share their first characters, which a sorted map compares at
    // every step of every look-up by name. Nodes stay put, so entries keep their name's address.
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::map<std::type_index, const Entry*> byType_;
    // The same by the type record Register saw; a type met through another record (another shared
    // library's) is found by byType_.
    std::unordered_map<const std::type_info*, const Entry*> byInfo_;
};

class Component;
using ComponentRegistry = ClassRegistry<Component>;

}  // namespace engine
