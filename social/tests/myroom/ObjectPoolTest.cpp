/*
 * Tests the room's object pool, first alone and then through a room that rebuilds its floor. A
 * pool is filled and topped up, objects are popped under a user and pushed back, and Pooled tells
 * how many of a kind are waiting. In the last test the pool is made before the room opens, and the
 * products the room places and removes then show in that pool's counts. Reuse is proved by
 * comparing object addresses, not contents.
 */
#include <gtest/gtest.h>

#include "social/myroom/scene/MyRoomObjectPool.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

class ObjectPoolTest : public RoomFixture {
  protected:
    // Overwrites the fixture's pointer, so after a second call pool names the newest one; the
    // earlier pool lives on until a test destroys it.
    MyRoomObjectPool* MakePool() {
        pool = engine::GameObject::Create("ObjectPool")->AddComponent<MyRoomObjectPool>();
        return pool;
    }
    MyRoomObjectPool* pool = nullptr;
};

// A top-up makes what is missing plus five, but not fewer than ten: 30 needed with 2 pooled gives
// 28 + 5 = 33, while 3 needed gives 1 + 5 = 6, raised to 10. With no number given, a product
// reserve of 10 is left alone and one of 9 gets 20 more.
TEST_F(ObjectPoolTest, TopUpsMakeBatchesWithAMargin) {
    const struct {
        int kind;
        int pooled;
        int needed;  // -1: keep the reserve
        int made;
    } cases[] = {
        {MyRoomObjectPool::kProduct, 2, 3, 10},   // at least ten at a time
        {MyRoomObjectPool::kProduct, 2, 30, 33},  // what is missing and five more
        {MyRoomObjectPool::kProduct, 5, 5, 0},
        {MyRoomObjectPool::kProduct, 10, -1, 0},
        {MyRoomObjectPool::kProduct, 9, -1, 20},
        {MyRoomObjectPool::kImagePiece, 30, -1, 20},  // pieces are always topped up
        {MyRoomObjectPool::kFood, 0, 4, 10},
        {MyRoomObjectPool::kFriendRow, 0, -1, 0},  // the pool never makes list rows
        {MyRoomObjectPool::kFriendRow, 0, 8, 0},
    };
    for (const auto& c : cases) {
        MyRoomObjectPool* p = MakePool();
        p->CoMakeObj(c.pooled, c.kind);
        ASSERT_EQ(p->Pooled(c.kind), c.kind == MyRoomObjectPool::kFriendRow ? 0 : c.pooled);
        if (c.needed < 0) {
            p->CheckObj(c.kind);
        } else {
            p->CheckObj(c.needed, c.kind);
        }
        EXPECT_EQ(p->Pooled(c.kind), (c.kind == MyRoomObjectPool::kFriendRow ? 0 : c.pooled) + c.made)
            << "kind " << c.kind << ", " << c.pooled << " pooled, " << c.needed << " needed";
        engine::Object::Destroy(p->gameObject());
        Step(1);
    }
}

TEST_F(ObjectPoolTest, ObjectsComeOutShownUnderTheirUserAndGoBackHiddenWithoutTheirData) {
    MakePool();
    engine::GameObject* fresh = pool->getStructureObj();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->activeSelf()) << "taken out still hidden";
    EXPECT_EQ(pool->Pooled(MyRoomObjectPool::kProduct), 0);

    engine::GameObject* user = engine::GameObject::Create("User");
    engine::GameObject* product = pool->PopObj(user, MyRoomObjectPool::kProduct);
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(product->activeSelf());
    EXPECT_EQ(product->transform()->parent(), user->transform());
    StructureSelector* s = product->GetComponent<StructureSelector>();
    ASSERT_NE(s, nullptr);
    // Both are moved off their defaults so that the push has something to reset. The pointer s
    // stays usable after it, because a pushed object is hidden and not destroyed.
    s->data->product_uid = 77;
    product->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});

    pool->PushObj(product, MyRoomObjectPool::kProduct);
    EXPECT_FALSE(product->activeSelf());
    EXPECT_EQ(product->transform()->parent(), pool->transform());
    EXPECT_EQ(s->data->product_uid, 0) << "its data cleared";
    EXPECT_EQ(product->transform()->localScale().x, 1.0f);
    EXPECT_EQ(pool->PopObj(user, MyRoomObjectPool::kProduct), product) << "reused, not made again";

    // A null is dropped without being counted, so it can't be handed out later as a food object.
    pool->PushObj(nullptr, MyRoomObjectPool::kFood);
    EXPECT_EQ(pool->Pooled(MyRoomObjectPool::kFood), 0);
    EXPECT_EQ(pool->PopObj(user, MyRoomObjectPool::kImagePiece), nullptr)
        << "pieces are taken with their own call";
    EXPECT_EQ(pool->PopObj(user, MyRoomObjectPool::kFriendRow), nullptr) << "no rows pooled";
}

TEST_F(ObjectPoolTest, ARoomRebuildReusesItsProductsAndTheirPieces) {
    MakePool();
    OpenRoom();
    StructureSelector* sofa = Place(1, kOven, 5, 4);
    ASSERT_NE(sofa, nullptr);
    const size_t pieces = sofa->testList.size();
    ASSERT_GT(pieces, 0u);
    MyRoomProductImageCtr* firstPiece = sofa->testList[0].get();

    StructureSelector* oven = Place(2, kOven, 10, 4);  // takes the first down and builds both again
    ASSERT_NE(oven, nullptr);
    StructureSelector* again = creator->Find(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->data->product_uid, 1);
    EXPECT_EQ(again->testList.size(), pieces) << "no pieces of the old build left on it";
    EXPECT_EQ(oven->data->product_id, kOven);
    EXPECT_EQ(oven->testList.size(), 4u);
    // Which of the two records gets the old object is left open; it is enough that one has it.
    const bool reused = again == sofa || oven == sofa;
    EXPECT_TRUE(reused) << "the product object came back from the pool";
    EXPECT_EQ(pool->Pooled(MyRoomObjectPool::kProduct), 0);
    bool pieceReused = false;
    for (StructureSelector* s : {again, oven}) {
        for (const auto& piece : s->testList)
            pieceReused = pieceReused || piece.get() == firstPiece;
    }
    EXPECT_TRUE(pieceReused) << "an image piece came back from the pool";

    // Taking a product down also takes its pieces off it: the object waits hidden with an empty
    // list, so its next user doesn't inherit them.
    creator->DelSturcure(oven);
    EXPECT_EQ(pool->Pooled(MyRoomObjectPool::kProduct), 1);
    EXPECT_FALSE(oven->gameObject()->activeSelf());
    EXPECT_TRUE(oven->testList.empty());
    EXPECT_TRUE(grid->structureNodes[10][4] == false) << "its cells freed";
}

}  // namespace
