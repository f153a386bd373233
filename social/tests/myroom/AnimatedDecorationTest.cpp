/*
 * Runs SpineMyRoomCtr with its skeleton loader replaced by one that parses a small in-memory
 * figure, and checks which skin and clip each personality number leads to. The replacement logs
 * every request, so a test can also check the name, scale and mix asked for. The first two tests
 * drive bare components directly. The last one goes through placed products, whose selector
 * starts, stops and finally drops the animation.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "social/myroom/scene/SpineMyRoomCtr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

constexpr int kCoffee = 51060201;

// Figures with the decorations' clips and skins; the names loaded are recorded.
class AnimatedDecorationTest : public RoomFixture {
  protected:
    // The loader is shared state reached through a static call, so the current one is saved before
    // it is replaced. The replacement captures this fixture and must not outlive it, which is why
    // TearDown puts the saved one back.
    void SetUp() override {
        RoomFixture::SetUp();
        saved_ = SpineMyRoomCtr::load();
        SpineMyRoomCtr::load() = [this](std::string_view name, float scale, std::optional<float> mix) {
            loads.push_back(std::string(name) + "@" + std::to_string(scale) + (mix ? " mix" : ""));
            std::string error;
            // Clip names differ by case on purpose: the coffee table plays the capitalised ones,
            // the bird and the sunflower the lower-case ones. There is no "Liveliness_Idle", which
            // matches the table queueing nothing for personality 1.
            auto data = engine::SkeletonData::Parse(
                R"({"bones":[{"name":"root"}],"skins":["default","Liveliness","Serious","Clumsy"],)"
                R"("animations":[{"name":"clumsy","duration":1},{"name":"liveliness","duration":1},)"
                R"({"name":"serious","duration":1},{"name":"Liveliness","duration":1},{"name":"Serious","duration":1},)"
                R"({"name":"Clumsy","duration":1},{"name":"Serious_Idle","duration":1},{"name":"Clumsy_Idle","duration":1}]})",
                std::string(name), &error);
            // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(data) << error;
            return data;
        };
        auto& rows = InitGameManager::Ins()->RefMyRoomProduct;
        rows[kCoffee] = Product(kCoffee, 1, 2, 2, 1, 0);
        rows[kCoffee].mition_count = 1;
        rows[kLamp].product_type = 1;  // the bird lamp drawn from pieces
    }
    void TearDown() override {
        SpineMyRoomCtr::load() = saved_;
        RoomFixture::TearDown();
    }
    SpineMyRoomCtr* Decoration() {
        return engine::GameObject::Create("PF_MyRoom_SpineObj")->AddComponent<SpineMyRoomCtr>();
    }
    static std::string Now(SpineMyRoomCtr* d) { return std::string(d->spine->AnimationName()); }
    // Gives the entry after the one on track 0 with its loop flag in the text, as in "Serious_Idle
    // looping". The result is empty both when nothing plays and when nothing follows.
    static std::string Queued(SpineMyRoomCtr* d) {
        engine::TrackEntry* current = d->spine->state()->GetCurrent(0);
        engine::TrackEntry* next = current ? current->Next() : nullptr;
        return next ? next->Name() + (next->Loop() ? " looping" : "") : "";
    }
    std::vector<std::string> loads;

  private:
    SpineMyRoomCtr::Loader saved_;
};

TEST_F(AnimatedDecorationTest, TheCoffeeTablesSkinAndClipsByPersonality) {
    // Personality 1 loops its clip at once; 2 and 3 play theirs once and then loop an idle clip. 0
    // stands for a value outside 1 to 3 and gets the same result as 3.
    const struct {
        int personality;
        const char* skin;
        const char* now;
        bool looping;
        const char* queued;
    } cases[] = {
        {1, "Liveliness", "Liveliness", true, ""},
        {2, "Serious", "Serious", false, "Serious_Idle looping"},
        {3, "Clumsy", "Clumsy", false, "Clumsy_Idle looping"},
        {0, "Clumsy", "Clumsy", false, "Clumsy_Idle looping"},
    };
    for (const auto& c : cases) {
        SpineMyRoomCtr* table = Decoration();
        table->SetCoffeeTableAnimation(c.personality);
        EXPECT_EQ(table->spine->skeleton()->Skin(), c.skin) << c.personality;
        EXPECT_EQ(Now(table), c.now) << c.personality;
        EXPECT_EQ(table->spine->state()->GetCurrent(0)->Loop(), c.looping) << c.personality;
        EXPECT_EQ(Queued(table), c.queued) << c.personality;
        EXPECT_EQ(table->spine->sortingOrder, 50);
        EXPECT_EQ(table->spine->sortingLayerName, "default");
    }
    EXPECT_EQ(loads.front(), "mr_001@" + std::to_string(0.3f));
}

TEST_F(AnimatedDecorationTest, TheBirdAndTheSunflowerByPersonality) {
    const struct {
        int personality;
        const char* bird;
        const char* sunflower;  // after "serious" played first
    } cases[] = {
        {1, "liveliness", "liveliness"},
        {2, "serious", "serious"},
        {3, "clumsy", "serious"},  // the sunflower ignores a clumsy character
        {0, "clumsy", "serious"},
    };
    for (const auto& c : cases) {
        SpineMyRoomCtr* bird = Decoration();
        bird->SetBridSpine(12);
        // "clumsy" is also the resting clip, so it is expected before any play and again after
        // each stop.
        EXPECT_EQ(Now(bird), "clumsy");
        EXPECT_EQ(bird->spine->sortingOrder, 12);
        bird->PlayBirdAnimation(c.personality);
        EXPECT_EQ(Now(bird), c.bird) << c.personality;
        bird->StopBirdAnimation();
        EXPECT_EQ(Now(bird), "clumsy");

        SpineMyRoomCtr* sunflower = Decoration();
        sunflower->SetSunflowerAnimation();
        EXPECT_EQ(Now(sunflower), "") << "built without a clip";
        // Gives the sunflower a known clip first, so that an ignored call shows: for personality 3
        // the name stays "serious".
        sunflower->PlaySunflowerAnimation(2);
        sunflower->PlaySunflowerAnimation(c.personality);
        EXPECT_EQ(Now(sunflower), c.sunflower) << c.personality;
    }
    // The first case loads the bird and then the sunflower, so these two entries belong to them in
    // that order.
    EXPECT_EQ(loads[0], "mr_002@" + std::to_string(1.0f) + " mix");
    EXPECT_EQ(loads[1], "mr_003@" + std::to_string(0.3f));
}

TEST_F(AnimatedDecorationTest, PlacedDecorationsPlayForTheCharacterUsingThem) {
    OpenRoom();
    StructureSelector* coffee = Place(1, kCoffee, 5, 4);
    ASSERT_NE(coffee, nullptr);
    ASSERT_NE(coffee->tmpSpineCtr.get(), nullptr);
    SpineMyRoomCtr* table = coffee->tmpSpineCtr.get();
    EXPECT_FALSE(table->gameObject()->activeSelf()) << "hidden until used";
    EXPECT_EQ(table->transform()->localPosition().x, 74.0f);
    coffee->PlayInteractionAnimation(3);
    EXPECT_TRUE(table->gameObject()->activeSelf());
    EXPECT_EQ(Now(table), "Clumsy");
    // Stopping hides the coffee table's figure, while the lamp's bird below goes back to its
    // resting clip.
    coffee->StopInteractionAnimation();
    EXPECT_FALSE(table->gameObject()->activeSelf());

    StructureSelector* lamp = Place(2, kLamp, 10, 4);
    ASSERT_NE(lamp, nullptr);
    SpineMyRoomCtr* bird = lamp->tmpSpineCtr.get();
    ASSERT_NE(bird, nullptr);
    // The bird's order is derived from the pieces: if the highest piece has order 7, the bird must
    // have 8.
    int highest = 0;
    for (const auto& piece : lamp->testList)
        highest = std::max(highest, piece->sortingOrder);
    EXPECT_EQ(bird->spine->sortingOrder, highest + 1) << "drawn above the lamp's pieces";
    lamp->PlayInteractionAnimation(1);
    EXPECT_EQ(Now(bird), "liveliness");
    lamp->StopInteractionAnimation();
    EXPECT_EQ(Now(bird), "clumsy");

    creator->DelSturcure(lamp);
    EXPECT_EQ(lamp->tmpSpineCtr.get(), nullptr) << "the animation goes with the product's data";
}

}  // namespace
