// The small effect components: the mosaic camera effect's material values, the explosion that turns
// off once spent, the small-figure maker's mirroring, the render-queue changer, the shader pass.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "app/assets/LoadAssetManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/EffectComponents.h"
#include "app/scene/SharedComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Screen.h"
#include "engine/testing/EngineFixture.h"

namespace {

using engine::GameObject;

// Registration comes after the base set-up, so the tests can add the scene components by type on a
// running engine. The unload comes after the base teardown, once the objects a test made no longer
// need their assets, so one test's assets do not linger into the next.
class EffectComponentsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterSceneClasses();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Resources::UnloadUnusedAssets();
    }
};

// What the component sends is tested by planting a value in the material that it would not send
// itself and running a frame: if the planted value survives, nothing was written over it.
TEST_F(EffectComponentsTest, MosaicSendsWholeRadiiAndTheTargetOnlyWhenTheyChange) {
    engine::Screen::SetResolution(576, 1024);
    GameObject* cameraObject = GameObject::Create("MosaicCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    auto* mosaic = cameraObject->AddComponent<Mosaic>();
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Hidden/Mosaic"));
    mosaic->effectMat = material;
    // Adding the component is enough for it to find the camera on its own object and to register
    // its effect there under the name Mosaic; no frame has run yet.
    ASSERT_EQ(mosaic->camera(), camera);
    ASSERT_TRUE(camera->FindEffect("Mosaic"));
    EXPECT_TRUE(camera->FindEffect("Mosaic")->enabled);

    Step();
    EXPECT_EQ(material->GetFloat("_MosaicResolution"), 32.0f);
    EXPECT_EQ(material->GetFloat("_RadX"), 50.0f);
    EXPECT_EQ(material->GetFloat("_RadY"), 50.0f);
    EXPECT_FALSE(material->HasProperty("_Xpos")) << "no target";

    // The fraction is dropped, not rounded: 12.7 arrives as 12, where rounding would give 13.
    mosaic->mosaicRadius = {12.7f, 40.2f};
    // The radii change in the same frame, so this also shows that each value is compared on its
    // own. Sending the whole set on any change would bring back 32.
    material->SetFloat("_MosaicResolution", -7.0f);
    Step();
    EXPECT_EQ(material->GetFloat("_RadX"), 12.0f);
    EXPECT_EQ(material->GetFloat("_RadY"), 40.0f);
    EXPECT_EQ(material->GetFloat("_MosaicResolution"), -7.0f) << "unchanged values are not sent again";

    GameObject* target = GameObject::Create("Target");
    // The transform takes degrees and the shader property holds radians, so 90 must arrive as
    // pi/2, about 1.5708.
    target->transform()->SetLocalEulerAngles({0, 0, 90});
    mosaic->targetPos = target;
    Step();
    const engine::Vector3 viewport = camera->WorldToViewportPoint(target->transform()->position());
    // Viewport coordinates are fractions of the screen, and the shader gets pixels: a target in
    // the middle, at 0.5 and 0.5, would give 288 and 512 at this resolution.
    EXPECT_FLOAT_EQ(material->GetFloat("_Xpos"), viewport.x * 576.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Ypos"), viewport.y * 1024.0f);
    EXPECT_NEAR(material->GetFloat("_Angle"), std::numbers::pi_v<float> / 2, 1e-5f);

    material->SetFloat("_Xpos", -1.0f);
    Step();
    EXPECT_EQ(material->GetFloat("_Xpos"), -1.0f) << "target and camera did not move";
    // The target stands still here. Its place on the screen depends on both transforms, so a
    // change check that looked at the target alone would miss this.
    cameraObject->transform()->SetLocalPosition({1, 0, 0});
    Step();
    EXPECT_NE(material->GetFloat("_Xpos"), -1.0f) << "the camera moved";
}

TEST_F(EffectComponentsTest, ExplosionTurnsItsObjectOffWhenEnabledAfterItHasPlayedOut) {
    GameObject* explosion = GameObject::Create("PlasmaExplosion");
    // The object is off while it is put together, so the particle settings are in place before
    // anything is enabled.
    explosion->SetActive(false);
    auto* particles = explosion->AddComponent<engine::ParticleSystem>();
    // Without a loop, particles are emitted for 0.5 s and live 0.5 s, so the system is spent after
    // about 1 s. The 2 s run further down is well past that.
    particles->main.loop = false;
    particles->main.duration = 0.5f;
    particles->main.startLifetime = 0.5f;
    explosion->AddComponent<PlasmaCannonExplosion_Ctr>();

    explosion->SetActive(true);  // plays on enabling
    Step();
    EXPECT_TRUE(explosion->activeSelf());
    explosion->SetActive(false);
    explosion->SetActive(true);  // plays again, still alive
    EXPECT_TRUE(explosion->activeSelf());

    RunSeconds(2.0);
    // With this left on, enabling would start a new run and the system would count as alive again.
    // The check happens within the enabling itself: the object is already off when SetActive
    // returns, with no frame in between.
    particles->main.playOnAwake = false;
    explosion->SetActive(false);
    explosion->SetActive(true);
    EXPECT_FALSE(explosion->activeSelf()) << "spent";
}

TEST_F(EffectComponentsTest, SkeletonMakerMirrorsThreeUnits) {
    // The small figures' skeleton data must be loaded first, since both the maker and the
    // expectation below look the unit up there.
    PrefabManager::Ins()->PrologueLoad();
    LoadAssetManager::Ins();
    struct Case {
        int unit;
        bool mirrored;
    };
    for (const Case c : {Case{191028, true}, Case{191001, true}, Case{191069, true}, Case{111010, false},
                         Case{113004, false}}) {
        SCOPED_TRACE(c.unit);
        GameObject* go = GameObject::Create("Figure");
        auto* figure = go->AddComponent<engine::SkeletonAnimation>();
        go->AddComponent<SkeletonMaker>()->SD_UnitNeo(c.unit);
        EXPECT_EQ(figure->flipX(), c.mirrored);
        auto expected = PrefabManager::Ins()->SkeletonData_SD(c.unit).As<SkeletonDataAsset>();
        ASSERT_TRUE(expected);
        // Addresses are compared, not contents: the figure has to use the very skeleton data the
        // asset holds, not an equal copy.
        EXPECT_EQ(&figure->state()->data(), expected->GetSkeletonData().get());
    }
}

TEST_F(EffectComponentsTest, RenderQueueIsSetOnTheScenesFirstFrameOnly) {
    struct Made {
        GameObject* object;
        std::shared_ptr<engine::Material> material;
        MeshRenderer* mesh;
    };
    // No frame runs in here, so the changer first acts in the step that follows. The material and
    // mesh are returned as well because the changer removes itself and can no longer be asked for
    // them.
    auto make = [] {
        GameObject* go = GameObject::Create("Water");
        auto* mesh = go->AddComponent<MeshRenderer>();
        auto* changer = go->AddComponent<RQChanger>();
        changer->_mat = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
        changer->_renderQueue = 3100;
        changer->_meshRender = mesh;
        return Made{go, changer->_mat, mesh};
    };
    Made early = make();
    Step();
    EXPECT_EQ(early.material->renderQueue, 3100);
    ASSERT_EQ(early.mesh->sharedMaterials.size(), 1u);
    EXPECT_EQ(early.mesh->sharedMaterials[0], early.material);

    // This takes the scene well past its first frame, so the next changer comes too late to act.
    RunSeconds(1.0);
    Made late = make();
    Step(2);
    EXPECT_EQ(late.material->renderQueue, -1) << "left as it was";
    EXPECT_EQ(late.object->GetComponent<RQChanger>(), nullptr) << "removed itself";
    EXPECT_EQ(early.material->renderQueue, 3100);
    EXPECT_EQ(early.object->GetComponent<RQChanger>(), nullptr) << "its work was the first frame's";
}

}  // namespace
