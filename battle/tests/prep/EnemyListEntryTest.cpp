// One entry of the ready screen's enemy list drawing its card from the small-card bundle: the origin's
// card below 120000, else the unit's own, else the origin's, else the stand-in card 112065.
#include <string>
#include <vector>

#include "battle/prep/ReadyToBattleEnemyListCtr.h"
#include "battle/tests/TestBundles.h"
#include "battle/tests/prep/PrepFixture.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

// Each test draws entries against a small made-up card bundle, so which cards exist is decided
// here and not by the game's data.
class EnemyListEntryTest : public preptest::PrepFixture {
  protected:
    void SetUp() override {
        PrepFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        std::vector<std::pair<std::string, std::string>> atlases;
        // The gaps matter as much as the entries: 120301, 130001, 130000 and 111111 have no card,
        // which forces the fallbacks. 119905 does have one, to show that it is passed over.
        for (const char* card : {"119999", "119905", "120000", "120007", "120300", "112065"})
            atlases.emplace_back(std::string(card) + "_SAtlas", std::string(card) + "_S");
        battle_test::AddAtlasBundle(6, "Card_S", atlases);
    }
    void TearDown() override {
        Define::shutdown();
        PrepFixture::TearDown();
    }
    // An entry object with the widgets its template names.
    ReadyToBattleEnemyListCtr* MakeEntry() {
        engine::GameObject* root = engine::GameObject::Create("Enemy_0");
        engine::GameObject::Create("unitSpr", root->transform())->AddComponent<engine::UISprite>();
        engine::GameObject::Create("attributeSpr", root->transform())->AddComponent<engine::UISprite>();
        engine::GameObject::Create("lvTxt", root->transform())->AddComponent<engine::UILabel>();
        engine::GameObject::Create("bossIcon", root->transform());
        // The component is added last, when the children it looks up by name are already in place.
        return root->AddComponent<ReadyToBattleEnemyListCtr>();
    }
};

TEST_F(EnemyListEntryTest, TheCardComesFromTheOriginBelow120000ElseTheUnitThenTheOriginThenTheStandIn) {
    struct Row {
        const char* what;
        int unitId;
        int originId;
        const char* sprite;
    };
    // The limit is tested on both sides. Origin 119999 takes the origin's card at once, while
    // origin 120000 tries the unit's own first. 120301 has no card and falls to 120300; 111111 is
    // below the limit with no origin card and goes straight to 112065.
    const Row rows[] = {
        {"origin 119999: the origin's, though its own exists", 119905, 119999, "119999_S"},
        {"origin 120000: its own first", 120007, 120000, "120007_S"},
        {"no own card: the origin's", 120301, 120300, "120300_S"},
        {"no card at all: the stand-in", 130001, 130000, "112065_S"},
        {"below 120000 without the origin's card: the stand-in", 111111, 111111, "112065_S"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ReadyToBattleEnemyListCtr* entry = MakeEntry();
        r_unit unit;
        unit.unit_id = row.unitId;
        unit.origin_id = row.originId;
        entry->InitData(unit, 12);
        entry->InitData(unit, 12);  // drawn again: the same size and scale
        auto* card = engine::kit::Widget<engine::UISprite>(entry->gameObject(), "unitSpr");
        ASSERT_NE(card->atlas(), nullptr);
        // Atlas names are the sprite name plus "Atlas", as in 119999_SAtlas, so both checks come
        // from one expected value.
        EXPECT_EQ(card->atlas()->name, std::string(row.sprite) + "Atlas");
        EXPECT_EQ(card->spriteName(), row.sprite);
        EXPECT_EQ(card->width(), 64) << "sized to its picture";
        // The scale is set, not multiplied: if each draw multiplied it, the second would leave
        // 0.64.
        EXPECT_EQ(card->transform()->localScale(), (engine::Vector3{0.8f, 0.8f, 0.8f}));
        EXPECT_EQ(TextAt(entry->gameObject(), "lvTxt"), "Lv.12");
    }
}

}  // namespace
