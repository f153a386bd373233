/*
 * Checks when a mesh renderer uses a shared material and when it gets its own, and that a
 * scrolling tween touches just that own copy. Renderers are built from template data; reading the
 * shared material changes nothing, while the first call to material() makes a private copy that
 * later calls return again.
 */
#include "engine/media/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/TweenShortcuts.h"

namespace engine {
namespace {

class MeshRendererTest : public testing::EngineFixture {
  protected:
    // The name is pasted into the JSON text as it is, so it must not contain quotes or
    // backslashes. Returns null when the template cannot be instantiated.
    MeshRenderer* Make(const char* name) {
        auto t = Template::Parse(nlohmann::json::parse(std::string(R"({"name": ")") + name +
                                                       R"(", "components": [{"class": "MeshRenderer",
            "fields": {"material": "MapFog", "shader": "Unlit/Transparent", "mainTextureOffset": [0.5, 0],
                       "sortingLayerName": "Map", "sortingOrder": 3}}]})"),
                                 name, "test");
        GameObject* go = Instantiate(*t);
        return go ? go->GetComponent<MeshRenderer>() : nullptr;
    }
    static Vector2 Offset(const std::shared_ptr<Material>& m) {
        TextureTransform t = m->GetTextureTransform(Material::kMainTexture);
        return {t.offsetX, t.offsetY};
    }
};

TEST_F(MeshRendererTest, TemplateMaterialIsSharedUntilTheRendererAsksForItsOwn) {
    MeshRenderer* r = Make("Fog");
    ASSERT_NE(r, nullptr);
    std::shared_ptr<Material> shared = r->sharedMaterial();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->name, "MapFog");
    EXPECT_EQ(shared->shaderName(), "Unlit/Transparent");
    EXPECT_EQ(r->sortingLayerName, "Map");
    EXPECT_EQ(r->sortingOrder, 3);
    EXPECT_FALSE(r->hasOwnMaterial());
    // The own copy starts from the shared state, then goes its own way.
    const std::shared_ptr<Material>& own = r->material();
    EXPECT_TRUE(r->hasOwnMaterial());
    EXPECT_NE(own, shared);
    EXPECT_FLOAT_EQ(Offset(own).x, 0.5f);
    own->SetTextureOffset(Material::kMainTexture, 2, 3);
    // The write of 2 went to the copy, so the shared offset is still 0.5.
    EXPECT_FLOAT_EQ(Offset(shared).x, 0.5f);
    EXPECT_EQ(r->material(), own) << "made once, then kept";
    // A renderer without a material gets an empty one of its own.
    auto* bare = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
    ASSERT_NE(bare->material(), nullptr);
    EXPECT_EQ(Offset(bare->material()).y, 0.0f);
}

// A map effect scrolls its texture endlessly: the offset climbs linearly, restarts from where it began
// each loop, and stops with the renderer's object.
TEST_F(MeshRendererTest, ScrolledOffsetRestartsEachLoopAndDiesWithTheObject) {
    MeshRenderer* r = Make("River");
    MeshRenderer* other = Make("Lake");
    // Makes the private copy and moves its offset from the template's 0.5 to 0, so the tween has a
    // known start.
    r->material()->SetTextureOffset(Material::kMainTexture, 0, 0);
    auto tween = DOOffset(r, {0, 5}, 2.0f);
    // A count of -1 repeats without end; linear easing makes the offset climb by 5 / 2 = 2.5 per
    // second.
    tween->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    struct Row {
        double at;
        float y;
    };
    // 2.5 s is 0.5 s into the second pass, giving 1.25; 5.0 s is 1 s into the third, giving 2.5.
    // No row falls on a restart, where both ends would be plausible.
    const Row rows[] = {{0.5, 1.25f}, {1.0, 2.5f}, {2.5, 1.25f}, {5.0, 2.5f}};
    double now = 0;
    for (const Row& row : rows) {
        // RunSeconds takes a span, so the time already run is subtracted.
        RunSeconds(row.at - now);
        now = row.at;
        EXPECT_NEAR(Offset(r->material()).y, row.y, 1e-3) << row.at;
    }
    EXPECT_FLOAT_EQ(Offset(other->sharedMaterial()).y, 0.0f) << "another renderer of the same template";
    EXPECT_TRUE(tween->IsActive());
    Object::Destroy(r->gameObject());
    // Gives the destruction frames to take effect before the tween is checked.
    Step(2);
    EXPECT_FALSE(tween->IsActive());
}

}  // namespace
}  // namespace engine
