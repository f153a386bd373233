// The event pages' reward icon: the frame of the reward's enchantment (the common reward frame
// without one), and its count, hidden when the quest gives no count.
#include <gtest/gtest.h>

#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/equip/PF_ItemCtr.h"

namespace {

using engine::GameObject;

// Draws one reward icon again and again from quest rows and checks its frame, its count text and
// whether the count is shown. SetUp builds the icon by hand and puts a single enchantment in the
// master list, so a reward id either matches it or falls back to the common frame.
class EventRewardIconTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        r_enchant stone;
        stone.enchant_id = 750003;
        stone.rare = 3;
        // The whole list: 750003 is found in it and takes equipment_frame_sr, while 710105, 710104
        // and 1000201 are not and expect reward_frame1.
        InitGameManager::Ins()->data_r_enchant_list = {stone};
        icon = GameObject::Create("PF_Item");
        icon->AddComponent<engine::UISprite>();
        GameObject::Create("Sprite", icon->transform())->AddComponent<engine::UISprite>();
        GameObject::Create("EnhanceLabel", icon->transform())->AddComponent<engine::UILabel>();
        ctr = icon->AddComponent<PF_ItemCtr>();
        Step();
    }
    GameObject* icon = nullptr;
    PF_ItemCtr* ctr = nullptr;
};

TEST_F(EventRewardIconTest, FrameAndCountFollowTheQuestsFirstReward) {
    struct Case {
        int reward, count;
        const char* frame;
        bool countShown;
    } const cases[] = {
        {710105, 300, "reward_frame1", true},
        {750003, 2, "equipment_frame_sr", true},
        {710104, 0, "reward_frame1", false},
        {1000201, 1, "reward_frame1", true},
    };
    // One icon serves the four rows in turn, so the count hidden by the third row's 0 has to come
    // back for the fourth row's 1.
    for (const Case& c : cases) {
        r_event row;
        row.reward1 = c.reward;
        row.reward1_count = c.count;
        ctr->Item_Event_860004_Item(row);
        EXPECT_EQ(icon->GetComponent<engine::UISprite>()->spriteName(), c.frame) << c.reward;
        GameObject* count = engine::kit::Child(icon, "EnhanceLabel");
        EXPECT_EQ(count->activeSelf(), c.countShown) << c.reward;
        if (c.countShown) {
            EXPECT_EQ(count->GetComponent<engine::UILabel>()->text(), std::to_string(c.count)) << c.reward;
        }
    }
}

}  // namespace
