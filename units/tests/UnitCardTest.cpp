// The unit card's marks by case, on a card tree with the template's part names.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/widgets/UnitCardCtr.h"

namespace {

using engine::GameObject;

// Card trees are put together in code, so a test knows exactly which parts exist and what each
// sprite held before the update. The two builders differ in their part names because the small
// card and the row card look their parts up under different names.
class UnitCardTest : public engine::testing::EngineFixture {
  protected:
    // Makes the object at a slash-separated path below the root and puts one component of type T
    // on it. Parents that are missing are created on the way as plain objects. The last name is
    // created without a lookup, so asking for the same path twice gives two siblings of one name.
    template <class T = engine::UISprite>
    T* Part(GameObject* root, const std::string& path) {
        GameObject* parent = root;
        std::string rest = path;
        // Each turn cuts off the first name and steps one level down. For "Grade/Rare_Panel" the
        // slash is at 5, so the name is "Grade" and the rest becomes "Rare_Panel". That has no
        // slash, so the loop ends with the rest holding the leaf name. A path without a slash
        // skips the loop and lands directly under the root.
        for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
            const std::string name = rest.substr(0, slash);
            engine::Transform* found = parent->transform()->Find(name);
            // An existing parent is reused, so "Grade/1", "Grade/2" and "Grade/3" end up under one
            // "Grade" object instead of three objects of the same name.
            parent = found != nullptr ? found->gameObject() : GameObject::Create(name, parent->transform());
        }
        GameObject* object = GameObject::Create(rest, parent->transform());
        return object->AddComponent<T>();
    }

    // Builds the small card: frame and attribute are "FrameSprite" and "AttributeSprite", and it
    // has three grade marks with a panel. The card component is added last, when its parts are
    // already in place.
    UnitCardCtr* SCard() {
        GameObject* root = GameObject::Create("UnitCard_S");
        for (const char* path :
             {"Unit_Spr", "FrameSprite", "AttributeSprite", "Branch", "RareGrade", "Grade/1", "Grade/2",
              "Grade/3", "Grade/Rare_Panel", "SurgeEnhance/Label", "Card_R_Bg_Spr", "Cavalier"}) {
            Part(root, path);
        }
        // The level is read back as text, so this part needs a label where the others take the
        // default sprite.
        Part<engine::UILabel>(root, "Level_Label");
        return root->AddComponent<UnitCardCtr>();
    }

    // Builds the row card, whose parts are named "Frame" and "Attribute" and which has no grade
    // marks, name panel or surge label.
    UnitCardCtr* RCard() {
        GameObject* root = GameObject::Create("UnitCard_R");
        for (const char* path : {"Unit_Spr", "Frame", "Attribute", "Branch", "Card_R_Bg_Spr", "Cavalier"}) {
            Part(root, path);
        }
        Part<engine::UILabel>(root, "Level_Label");
        return root->AddComponent<UnitCardCtr>();
    }

    // The path must exist in the card's tree, as the found transform is used without a null check.
    // A mistyped path therefore ends the run instead of failing one expectation.
    static engine::GameObject* Find(UnitCardCtr* card, const std::string& path) {
        return card->gameObject()->transform()->Find(path)->gameObject();
    }
    static std::string SpriteOf(UnitCardCtr* card, const std::string& path) {
        return Find(card, path)->GetComponent<engine::UISprite>()->spriteName();
    }

    // The four arguments are what the cases vary. The fixed values are tied to expected texts
    // further down: level 30 gives "Lv.[ffbc1c]30", branch 130202 gives "type_icon_5", and WIND
    // gives "type_3_L" on the row card. Changing one here means changing those too.
    static p_unit Unit(int rare, int grade, int cavalier, int link) {
        p_unit unit;
        unit.unit_uid = 9;
        unit.origin_id = 111001;
        unit.rare_type = rare;
        unit.grade = grade;
        unit.cavalier = cavalier;
        unit.link = link;
        unit.unit_level = 30;
        unit.branch = 130202;
        unit.attribute = UnitAttribute::WIND;
        return unit;
    }
};

TEST_F(UnitCardTest, SmallCardMarksByCase) {
    const struct {
        const char* name;
        p_unit unit;
        // Entry i stands for the part "Grade/(i+1)", since the part names count from 1.
        std::vector<bool> grade_marks;
        // The panel behind the grade marks is judged by its alpha and not by being active: 0 for
        // grade 0, 1 for the grades 1, 2 and 5 used here.
        float panel_alpha;
        bool cavalier;
        const char* frame;
        const char* background;
        const char* name_panel;
    } cases[] = {
        {"grade 0",
         Unit(3, 0, 0, 0),
         {false, false, false},
         0,
         false,
         "r_frame3",
         "r_card_bg_3",
         "details_name_panel_s"},
        {"grade 2, pledged",
         Unit(2, 2, 1, 0),
         {true, true, false},
         1,
         true,
         "r_frame2",
         "r_card_bg_2",
         "details_name_panel_r"},
        {"rarity 6 as 5",
         Unit(6, 5, 0, 2),
         {true, true, true},
         1,
         false,
         "r_frame5",
         "r_card_bg_5",
         "details_name_panel_sr"},
        {"cavalier 2 is no pledge",
         Unit(1, 1, 2, 0),
         {true, false, false},
         1,
         false,
         "r_frame1",
         "r_card_bg_1",
         "details_name_panel_n"},
    };
    // A new card per case keeps the marks of one case from passing for those of the next.
    for (const auto& c : cases) {
        UnitCardCtr* card = SCard();
        card->Update_Player_S_Card(&c.unit);
        // For grade 2 the marks at i = 0 and 1 must be on and the one at i = 2 off. Grade 5 is
        // above the number of marks and simply lights all three.
        for (size_t i = 0; i < c.grade_marks.size(); ++i) {
            EXPECT_EQ(Find(card, "Grade/" + std::to_string(i + 1))->activeSelf(), c.grade_marks[i])
                << c.name << " " << i;
        }
        EXPECT_FLOAT_EQ(Find(card, "Grade/Rare_Panel")->GetComponent<engine::UISprite>()->alpha(),
                        c.panel_alpha)
            << c.name;
        // Only the value 1 counts as pledged in these cases; 0 and 2 both leave the mark off.
        EXPECT_EQ(Find(card, "Cavalier")->activeSelf(), c.cavalier) << c.name;
        // The small card hides its attribute sprite in every case, although the unit has an
        // attribute.
        EXPECT_FALSE(Find(card, "AttributeSprite")->activeSelf()) << c.name;
        EXPECT_EQ(SpriteOf(card, "FrameSprite"), c.frame) << c.name;
        EXPECT_EQ(SpriteOf(card, "Card_R_Bg_Spr"), c.background) << c.name;
        EXPECT_EQ(SpriteOf(card, "RareGrade"), c.name_panel) << c.name;
        EXPECT_EQ(SpriteOf(card, "Branch"), "type_icon_5") << c.name;
        EXPECT_EQ(Find(card, "Level_Label")->GetComponent<engine::UILabel>()->text(), "Lv.[ffbc1c]30")
            << c.name;
        // Rarity 6 is drawn with the art of 5, and this makes sure the lowering happens for
        // display only: the card's record must still say 6.
        EXPECT_EQ(card->GetUnitCard_P_Unit()->rare_type, c.unit.rare_type)
            << c.name;  // the record is not changed
    }
}

TEST_F(UnitCardTest, NullHidesTheCardAndChangesNothingElse) {
    UnitCardCtr* card = SCard();
    card->Update_Player_S_Card(nullptr);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_EQ(card->GetUnitCard_P_Unit(), nullptr);
    EXPECT_EQ(SpriteOf(card, "FrameSprite"), "");

    // The row card's null case is called with the bright flag set, which must not keep the card
    // visible.
    UnitCardCtr* r = RCard();
    r->Update_Player_R_Card(nullptr, true);
    EXPECT_FALSE(r->gameObject()->activeSelf());
}

// The bright flag drives two things together: a bright card has portrait depth 0 and tint 1.0, a
// dimmed one depth 1 and tint 0.4. Cavalier and rarity change along with it in the two rows but
// have their own checks.
TEST_F(UnitCardTest, RowCardMarksAndTint) {
    const struct {
        p_unit unit;
        bool bright;
        bool cavalier;
        int portrait_depth;
        float tint;
        const char* attribute;
    } cases[] = {
        {Unit(4, 0, 1, 0), true, true, 0, 1.0f, "type_3_L"},
        {Unit(6, 0, 0, 1), false, false, 1, 0.4f, "type_3_L"},
    };
    for (const auto& c : cases) {
        UnitCardCtr* card = RCard();
        card->Update_Player_R_Card(&c.unit, c.bright);
        EXPECT_EQ(Find(card, "Cavalier")->activeSelf(), c.cavalier);
        auto* portrait = Find(card, "Unit_Spr")->GetComponent<engine::UISprite>();
        EXPECT_EQ(portrait->depth(), c.portrait_depth);
        // One colour channel is sampled per sprite, red on the portrait and green on the frame, to
        // see that both sprites receive the same tint.
        EXPECT_FLOAT_EQ(portrait->color().r, c.tint);
        EXPECT_FLOAT_EQ(Find(card, "Frame")->GetComponent<engine::UISprite>()->color().g, c.tint);
        EXPECT_EQ(SpriteOf(card, "Attribute"), c.attribute);
        // The R card shows the rarity as it stands (no 6 as 5).
        EXPECT_EQ(SpriteOf(card, "Frame"), "r_frame" + std::to_string(c.unit.rare_type));
    }
    // A neutral unit keeps the template's attribute sprite.
    UnitCardCtr* card = RCard();
    // A recognisable name is set first, because only then can an untouched sprite be told from one
    // that the update has written to.
    Find(card, "Attribute")->GetComponent<engine::UISprite>()->SetSpriteName("template");
    p_unit neutral = Unit(3, 0, 0, 0);
    neutral.attribute = UnitAttribute::NEUTRAL;
    card->Update_Player_R_Card(&neutral, true);
    EXPECT_EQ(SpriteOf(card, "Attribute"), "template");
}

}  // namespace

#include <fstream>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "units/UnitClasses.h"

namespace {

// The shipped card templates carry every part their operations look up.
TEST_F(UnitCardTest, ShippedTemplatesHoldEveryPart) {
    // The unit component classes have to be registered before a template that names them is turned
    // into objects.
    RegisterUnitClasses();
    auto load = [](const std::string& name) {
        // The registry's card templates at the registry's paths, the screens' own cards beside them.
        std::string path(PrefabManager::PathOf(name));
        // A name the registry does not know falls back to the unit folder, so cards used by a
        // single screen can be loaded by the same helper.
        if (path.empty())
            path = "Prefab/Unit/" + name;
        // The JSON is read from the source tree, with the root given at build time. A missing file
        // shows up as a parse exception from the JSON library.
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/resources/" + path + ".json");
        auto tpl = engine::Template::Parse(nlohmann::json::parse(in), name, "test");
        auto* object = engine::Instantiate(*tpl);
        // A failed instantiation comes back as null, so the assertion below can report it before a
        // card is used.
        return object != nullptr ? object->GetComponent<UnitCardCtr>() : nullptr;
    };
    // Rarity 6 with grade 3 touches many parts at once: three grade marks, the pledge mark, the
    // highest rarity art and the link value.
    p_unit unit = Unit(6, 3, 1, 1);
    unit.attack = 321;
    auto* s = load("PF_UnitCard_S");
    auto* r = load("PF_UnitCard_R");
    auto* h = load("PF_UnitCard_H");
    auto* l = load("PF_UnitCard_L");
    ASSERT_TRUE(s && r && h && l);
    // The registry finds the list cards where screens ask for them.
    EXPECT_NE(PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_UnitCard_S")), nullptr);
    EXPECT_NE(PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_UnitCard_R")), nullptr);
    unit.name = "Name";
    l->Update_Player_L_Card(unit);
    EXPECT_TRUE(Find(l, "Rare/Rare6")->activeSelf());  // the L card shows rarity 6 as it stands
    EXPECT_EQ(SpriteOf(l, "Frame"), "card_frame_L_6");
    // The large card names its attribute art differently: the same WIND unit gives "130103" here
    // and "type_3_L" on the row card.
    EXPECT_EQ(SpriteOf(l, "Attribute"), "130103");
    EXPECT_EQ(Find(l, "Level_Name_Label")->GetComponent<engine::UILabel>()->text(), "Lv.30 Name");
    // The same card is filled again with a lower rarity, to see that the marks follow the new
    // record.
    unit.rare_type = 2;
    l->Update_Player_L_Card(unit);
    EXPECT_TRUE(Find(l, "Rare/Rare2")->activeSelf());
    EXPECT_FALSE(Find(l, "Rare/Rare3")->activeSelf());
    unit.rare_type = 6;
    s->Update_Player_S_Card(&unit);
    r->Update_Player_R_Card(&unit, true);
    h->Update_Player_H_Card(&unit);
    // The log is scanned after all four cards have been updated, since a part that is not found is
    // reported while an update runs. Scanning earlier would miss the reports of the later cards.
    for (const auto& [level, line] : LogLines()) {
        EXPECT_EQ(line.find("template lacks"), std::string::npos) << line;
    }
    EXPECT_TRUE(Find(s, "Grade/3")->activeSelf());
    // The shipped small card has a fourth grade mark, which grade 3 must leave off.
    EXPECT_FALSE(Find(s, "Grade/4")->activeSelf());
    EXPECT_TRUE(Find(h, "Status/ButtomInfo/Rare/Rare6")->activeSelf());
    EXPECT_EQ(Find(h, "Status/ButtomInfo/ATK/Value_Label")->GetComponent<engine::UILabel>()->text(), "321");
    // The H card treats null differently from the S and R cards: it hides its "Status" part but
    // stays active itself.
    h->Update_Player_H_Card(nullptr);
    EXPECT_FALSE(Find(h, "Status")->activeSelf());
    EXPECT_TRUE(h->gameObject()->activeSelf());
}

}  // namespace
