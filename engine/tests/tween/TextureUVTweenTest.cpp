// The texture scroller on the engine's clock: the UV rectangle's corner moves and its size stays, a
// restart begins at the start, one pass ends at the end, and the onward form scrolls from where the
// texture stands; the material form moves the main texture offset.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/TextureUVTween.h"
#include "engine/ui/UITexture.h"

namespace {

class TextureUVTweenTest : public engine::testing::EngineFixture {
  protected:
    // A scroller over a UI texture of UV size 0.5 x 0.25, made inactive so its settings come first.
    engine::TextureUVTween* Make(float endX, float endY, float seconds, bool loop) {
        // The object is inactive before the scroller is added, so the tween first starts at the
        // caller's SetActive(true), with the end, time and loop flag already set.
        engine::GameObject* go = engine::GameObject::Create("Line");
        go->SetActive(false);
        texture = go->AddComponent<engine::UITexture>();
        // The corner stands at 0.3, away from the start position of 0, so a test can tell a start
        // that writes the corner from one that leaves it alone.
        texture->uvRect = engine::Rect(0.3f, 0.3f, 0.5f, 0.25f);
        auto* scroller = go->AddComponent<engine::TextureUVTween>();
        scroller->endX = endX;
        scroller->endY = endY;
        scroller->loopTime = seconds;
        scroller->isLoop = loop;
        return scroller;
    }
    // Points at the texture of the latest Make call and is owned by its game object, so it must
    // not be read after that object is destroyed.
    engine::UITexture* texture = nullptr;
};

TEST_F(TextureUVTweenTest, OnePassMovesTheCornerToTheEndAndKeepsTheSize) {
    engine::TextureUVTween* scroller = Make(1, -1, 2, false);
    scroller->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(texture->uvRect.x, 0) << "a start begins at the start position";
    RunSeconds(1);
    // One second of a two-second pass is half way: 0 to 1 gives 0.5 and 0 to -1 gives -0.5. The
    // tolerance leaves room for a frame or two, each moving about 0.008.
    EXPECT_NEAR(texture->uvRect.x, 0.5f, 0.02f);
    EXPECT_NEAR(texture->uvRect.y, -0.5f, 0.02f);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(texture->uvRect.x, 1);
    EXPECT_FLOAT_EQ(texture->uvRect.y, -1);
    EXPECT_FLOAT_EQ(texture->uvRect.width, 0.5f);
    EXPECT_FLOAT_EQ(texture->uvRect.height, 0.25f);
    EXPECT_FALSE(scroller->running());
}

TEST_F(TextureUVTweenTest, DisablingStopsWhereItStandsAndEnablingRestartsFromTheStart) {
    engine::TextureUVTween* scroller = Make(1, 0, 2, true);
    scroller->gameObject()->SetActive(true);
    RunSeconds(1);
    scroller->gameObject()->SetActive(false);
    const float stood = texture->uvRect.x;
    RunSeconds(1);
    EXPECT_FLOAT_EQ(texture->uvRect.x, stood) << "killed where it stood";
    scroller->gameObject()->SetActive(true);
    // No frame runs between enabling and this check, so the restart has to write the start
    // position during SetActive itself. The corner had reached about 0.5 before.
    EXPECT_FLOAT_EQ(texture->uvRect.x, 0);
    RunSeconds(5);
    EXPECT_TRUE(scroller->running()) << "a looping scroller runs on";
}

TEST_F(TextureUVTweenTest, TheOnwardFormScrollsFromWhereTheTextureStands) {
    struct Case {
        const char* name;
        float dx, dy;
    } const cases[] = {{"by a delta", 3, 0}, {"down", 0, -3}, {"still", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TextureUVTween* scroller = Make(1, 0, 10, false);
        scroller->gameObject()->SetActive(true);
        RunSeconds(5);
        const float x = texture->uvRect.x, y = texture->uvRect.y;
        // The first two arguments are distances, not end positions: from x near 0.5, a delta of 3
        // ends near 3.5.
        scroller->ChangeTween(c.dx, c.dy, 3);
        EXPECT_FLOAT_EQ(texture->uvRect.x, x) << "no jump";
        RunSeconds(1.5);
        if (c.dx == 0 && c.dy == 0) {
            EXPECT_TRUE(scroller->running()) << "held still for the duration";
        }
        // Together with the 1.5 seconds above this makes 3.5, past the 3-second duration, so the
        // corner must have reached its end.
        RunSeconds(2);
        EXPECT_NEAR(texture->uvRect.x, x + c.dx, 1e-4);
        EXPECT_NEAR(texture->uvRect.y, y + c.dy, 1e-4);
        EXPECT_FLOAT_EQ(scroller->loopTime, 3);
        // The step lets the destruction finish before the next case builds its own object.
        engine::Object::Destroy(scroller->gameObject());
        Step();
    }
}

TEST_F(TextureUVTweenTest, TheMaterialFormMovesTheMainTextureOffsetAndSetsTheTiling) {
    engine::GameObject* go = engine::GameObject::Create("Background");
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* scroller = go->AddComponent<engine::TextureUVTween>();
    scroller->tweenType = engine::TextureUVTween::TweenType::Material;
    scroller->startX = 0.5f;
    scroller->endX = 1.5f;
    scroller->loopTime = 1;
    scroller->changeTiling = true;
    scroller->tilingX = 2;
    go->SetActive(true);
    // The transform is fetched anew at each call, so every check sees the current offset and
    // tiling.
    const auto at = [renderer] {
        return renderer->material()->GetTextureTransform(engine::Material::kMainTexture);
    };
    EXPECT_FLOAT_EQ(at().offsetX, 0.5f);
    EXPECT_FLOAT_EQ(at().scaleX, 2);
    // Two seconds outlast the one-second pass. isLoop is left at its default here, and the final
    // 1.5 relies on that meaning a single pass.
    RunSeconds(2);
    EXPECT_FLOAT_EQ(at().offsetX, 1.5f);
}

}  // namespace
