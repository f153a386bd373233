// A widget found once and kept: it must stay the one a fresh look-up finds, whatever becomes of the
// object it stands on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/units/UnitViews.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UISprite.h"

namespace {

class KeptWidgetTest : public engine::testing::EngineFixture {};

TEST_F(KeptWidgetTest, SetsTheAlphaOfTheWidgetAFreshLookUpFinds) {
    struct Scene {
        engine::GameObject* first = nullptr;
        engine::GameObject* second = nullptr;
    };
    struct Case {
        const char* name;
        // Between two alphas set through one keeper: what changes, and the object the second is set on.
        std::function<engine::GameObject*(Scene&)> change;
        float first, second;  // the objects' widgets' alphas then
    };
    const std::vector<Case> cases = {
        {"nothing", [](Scene& s) { return s.first; }, 0.75f, 1.0f},
        {"another object", [](Scene& s) { return s.second; }, 0.25f, 0.75f},
        {"its widget replaced",
         [this](Scene& s) {
             engine::Object::Destroy(s.first->GetComponent<engine::UISprite>());
             Step();
             s.first->AddComponent<engine::UISprite>();
             return s.first;
         },
         0.75f, 1.0f},
        {"no object", [](Scene&) -> engine::GameObject* { return nullptr; }, 0.25f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.first = engine::GameObject::Create("first");
        s.first->AddComponent<engine::UISprite>();
        s.second = engine::GameObject::Create("second");
        s.second->AddComponent<engine::UISprite>();
        unitview::KeptWidget kept;
        unitview::SetKeptAlpha(s.first, 0.25f, kept);
        engine::GameObject* on = c.change(s);
        unitview::SetKeptAlpha(on, 0.75f, kept);
        EXPECT_FLOAT_EQ(s.first->GetComponent<engine::UISprite>()->alpha(), c.first);
        EXPECT_FLOAT_EQ(s.second->GetComponent<engine::UISprite>()->alpha(), c.second);
        engine::Object::Destroy(s.first);
        engine::Object::Destroy(s.second);
        Step();
    }
}

}  // namespace
