/*
 * Checks hit testing against live engine objects: SetUp places an orthographic camera, the tests
 * create colliders on game objects, and Physics::HitTest is asked for what lies under a screen
 * point. HitNames reduces the results to object names in their returned order, so one comparison
 * covers both which colliders were hit and how they were sorted. The last test stands apart: it
 * needs no scene and checks that media classes can be created by name through the global registry.
 */
#include "engine/physics/Physics.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Layers.h"
#include "engine/media/Screen.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

// A room: a UI camera over a 720 x 1280 screen, one world unit per pixel, looking at z = 0.
class PhysicsTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        camera_ = GameObject::Create("UICamera")->AddComponent<Camera>();
        // Half of the 1280 height. With the camera centred on (360, 640), a screen point and the
        // world point under it have the same x and y.
        camera_->orthographicSize = 640;
        camera_->transform()->SetLocalPosition({360, 640, -100});
    }
    BoxCollider* Box(const char* name, Vector3 position, Vector3 size, int layer = 0,
                     const char* tag = "Untagged", Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(position);
        go->SetLayer(layer);
        go->SetTag(tag);
        auto* box = go->AddComponent<BoxCollider>();
        // The size is the full extent, not half of it: the lamp, one unit deep at z = -5, has its
        // near face at -5.5.
        box->size = size;
        return box;
    }
    static std::vector<std::string> HitNames(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) {
            out.push_back(h.gameObject()->name());
        }
        return out;
    }
    Camera* camera_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, HitsThroughTheCameraNearestFirst) {
    Box("Floor", {360, 640, 10}, {720, 1280, 1});
    // The sofa spans y from 180 to 220, so both 190 and 210 reach it. The lamp spans 205 to 215,
    // so 190 passes below it.
    Box("Sofa", {100, 200, 0}, {80, 40, 10});
    Box("Lamp", {100, 210, -5}, {10, 10, 1});
    auto* table = Box("Table", {0, 0, 0}, {1, 1, 1});
    table->transform()->SetLocalPosition({500, 500, 0});
    table->transform()->SetLocalScale({100, 100, 1});  // the world scale sizes the box
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {100, 210, 0})), (Names{"Lamp", "Sofa", "Floor"}));
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {100, 190, 0})), (Names{"Sofa", "Floor"}));
    // Scaled by 100, the unit box spans 450 to 550 in x and y, so x = 545 hits it and x = 555
    // falls on the floor alone.
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {545, 455, 0})), (Names{"Table", "Floor"}));
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {555, 455, 0})), (Names{"Floor"}));
    auto hits = Physics::HitTest(camera_, {100, 210, 0});
    EXPECT_NEAR(hits[0].point.z, -5.5, 1e-4);
    // A null camera gives an empty result and not a failure.
    EXPECT_EQ(Physics::HitTest(nullptr, {100, 210, 0}).size(), 0u);
}

TEST_F(PhysicsTest, DisabledAndInactiveCollidersAreIgnored) {
    auto* slot = Box("Slot", {50, 50, 0}, {20, 20, 1});
    auto* group = GameObject::Create("Group");
    Box("Child", {50, 50, 1}, {20, 20, 1}, 0, "Untagged", group->transform());
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {50, 50, 0})), (Names{"Slot", "Child"}));
    slot->SetEnabled(false);
    // Only the component was switched off; its game object stays active, and the child behind it
    // is now the first hit.
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {50, 50, 0})), (Names{"Child"}));
    // The child's own state is not touched. Deactivating its parent is enough to take its collider
    // out of the test.
    group->SetActive(false);
    EXPECT_TRUE(Physics::HitTest(camera_, {50, 50, 0}).empty());
    slot->SetEnabled(true);
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {50, 50, 0})), (Names{"Slot"}));
}

TEST_F(PhysicsTest, LayerMaskTagAndTheCameraCullingMask) {
    Box("Unit", {300, 300, 0}, {50, 50, 1}, 12, "UNIT_SLOT");
    Box("Player", {300, 300, 2}, {50, 50, 1}, 14, "Players");
    Box("Back", {300, 300, 4}, {50, 50, 1}, 0, "Players");
    struct Case {
        int mask;
        const char* tag;
        Names hits;
    };
    // The three boxes overlap at the pointer with z = 0, 2 and 4, so their relative order is fixed
    // and the filters decide only who is in the list. Layer bits combine with OR, and a tag
    // narrows further what the mask lets through.
    const Case cases[] = {
        {Physics::kAllLayers, "", {"Unit", "Player", "Back"}},
        {1 << 12, "", {"Unit"}},
        {(1 << 12) | (1 << 14), "", {"Unit", "Player"}},
        {Physics::kAllLayers, "Players", {"Player", "Back"}},
        {1 << 14, "Players", {"Player"}},
        {1 << 12, "Players", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitNames(Physics::HitTest(camera_, {300, 300, 0}, c.mask, c.tag)), c.hits)
            << c.mask << c.tag;
    }
    // The query below passes no mask of its own, so the camera's culling mask alone must leave
    // just layer 14.
    camera_->cullingMask = 1 << 14;
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {300, 300, 0})), (Names{"Player"}));
}

TEST_F(PhysicsTest, FlatCollidersOrderByZThenLaterFirst) {
    auto make = [](const char* name, Vector3 position, Vector2 size) {
        auto* go = GameObject::Create(name);
        go->transform()->SetLocalPosition(position);
        auto* c = go->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
    };
    make("Tile_1", {200, 200, 0}, {100, 100});
    make("Tile_2", {220, 200, 0}, {100, 100});
    // The object stays at the origin and the centre offset alone moves the collider. It then spans
    // x from 150 to 250 and y from 160 to 260, which covers the pointer.
    auto* offset = make("Tile_3", {0, 0, 0}, {100, 100});
    offset->SetCenter({200, 210});
    make("Furniture", {200, 200, -1}, {30, 30});
    // Furniture is nearest at z = -1. The three tiles share z = 0, where distance cannot separate
    // them, so the one created last comes first.
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {200, 200, 0})),
              (Names{"Furniture", "Tile_3", "Tile_2", "Tile_1"}));
    // Tile_2 reaches x = 270, while the other two tiles end at 250 and Furniture at 215.
    EXPECT_EQ(HitNames(Physics::HitTest(camera_, {260, 200, 0})), (Names{"Tile_2"}));
}

TEST(MediaClasses, EveryMediaClassResolvesByName) {
    Engine engine;  // the registry fills with the first engine
    auto& registry = ComponentRegistry::Global();
    for (const char* name : {"AudioSource", "AudioListener", "ParticleSystem", "LineRenderer", "Camera",
                             "VideoPlayer", "BoxCollider", "BoxCollider2D"}) {
        EXPECT_TRUE(registry.Contains(name)) << name;
        auto made = registry.Create(name);
        // An assertion, because the next check dereferences the created component. That check
        // looks the name up from the instance, so the registry is tested in both directions.
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(*registry.NameOf(*made), name);
    }
}

}  // namespace
}  // namespace engine
