// Row rules of single record types that the whole-document tests do not reach.
#include "data/tests/MasterDataTestSupport.h"

namespace {

using datatest::FreshHolder;
using rows::Json;
using rows::Row;

// The document is parsed anew on each call and the row is returned by value, so a test may edit or
// erase columns without changing what another test reads.
Json SampleRow(const char* table, size_t index = 0) {
    return datatest::Sample()[table][index];
}

// Builds a T from the row and returns the key held by the RowError it throws, or an empty string
// when the row is accepted. Another exception type is not caught and fails the test.
template <class T>
std::string FailingKey(const Json& json, const char* table) {
    try {
        T record{Row(json, table)};
        return "";
    } catch (const rows::RowError& e) {
        return e.key();
    }
}

class RecordsTest : public FreshHolder {};

TEST_F(RecordsTest, UnitRowsAndTheirWorkingCopies) {
    Json json = SampleRow("data1");
    json["rare_type"] = 4;
    // Number columns also accept text: "30" reads as 30.
    json["npc_reward_probability"] = "30";
    r_unit unit{Row(json, "data1")};
    EXPECT_EQ(unit.rare_type, 4);
    EXPECT_EQ(unit.birth_rare_type, 4);
    EXPECT_FLOAT_EQ(unit.npc_reward_probability, 30.0f);
    // birth_rare_type was set to 4 from rare_type at construction and does not follow later
    // changes. CopyOf takes the rarity of the moment, 5, as the copy's birth rarity, while the
    // copy constructor carries the 4 over.
    unit.rare_type = 5;
    EXPECT_EQ(r_unit::CopyOf(unit).birth_rare_type, 5);
    EXPECT_EQ(r_unit(unit).birth_rare_type, 4) << "a plain copy stays exact";

    // A fraction is refused in this column although the field compares as a float; the error names
    // the column.
    json["npc_reward_probability"] = "0.3";
    EXPECT_EQ(FailingKey<r_unit>(json, "data1"), "npc_reward_probability");

    Json growth = SampleRow("r_unit_growth_rate");
    // Growth rates are given in percent and stored as factors: 150 becomes 1.5.
    growth["attack"] = "150";
    EXPECT_FLOAT_EQ(r_unit_growth_rate(Row(growth, "r_unit_growth_rate")).attack, 1.5f);
}

TEST_F(RecordsTest, ShopContentsStopAtTheFirstMissingItem) {
    Json json = SampleRow("r_shop");
    // Clears the sample's own contents, so that the list depends on nothing but the columns set
    // below.
    for (int n = 1; n <= 25; ++n) {
        json.erase("item" + std::to_string(n));
        json.erase("item" + std::to_string(n) + "_amount");
    }
    EXPECT_TRUE(r_shop(Row(json, "r_shop")).items.empty());

    json["item1"] = 500;
    json["item1_amount"] = 3;
    json["item2"] = 0;  // skipped, its amount not needed
    // A non-zero item needs its amount, so the row is refused until item3_amount is there, whereas
    // item2 with id 0 is passed over.
    json["item3"] = "7";
    EXPECT_EQ(FailingKey<r_shop>(json, "r_shop"), "item3_amount");
    json["item3_amount"] = 1;
    json["item5"] = 9;  // after the gap at item4: not read
    json["item5_amount"] = 1;
    EXPECT_EQ(r_shop(Row(json, "r_shop")).items,
              (std::vector<RewardItemInfo>{{500, 3, false}, {7, 1, false}}));

    // Fills 25 item columns without a gap to show the upper limit: reading ends after 20.
    for (int n = 1; n <= 25; ++n) {
        json["item" + std::to_string(n)] = 100 + n;
        json["item" + std::to_string(n) + "_amount"] = 1;
    }
    EXPECT_EQ(r_shop(Row(json, "r_shop")).items.size(), 20u);
}

TEST_F(RecordsTest, NumberedColumnsAndFlags) {
    Json drop = SampleRow("r_dungeon_drop_set");
    // Zero and negative ids are dropped rather than kept as empty places, so of 0, 5 and -1 one
    // entry remains.
    drop["drop_set1"] = 0;
    drop["drop_set2"] = 5;
    drop["drop_set3"] = -1;
    EXPECT_EQ(r_dungeon_drop_set(Row(drop, "r_dungeon_drop_set")).drop_sets, std::vector<int>{5});

    Json grow = SampleRow("r_equip_grow");
    // Experience is stored from index 0, so level 10 is found at index 9.
    grow["enhance_lv10_exp"] = 4242;
    EXPECT_EQ(r_equip_grow(Row(grow, "r_equip_grow")).enhance_exps[9], 4242);
    // A missing level column refuses the row; it does not shorten the list.
    grow.erase("enhance_lv30_exp");
    EXPECT_EQ(FailingKey<r_equip_grow>(grow, "r_equip_grow"), "enhance_lv30_exp");

    Json option = SampleRow("r_equip_option");
    // Here the index is the level itself, 30 at [30], unlike enhance_exps above, which is shifted
    // by one.
    option["basic_option_lv30"] = "55.5";
    EXPECT_FLOAT_EQ(r_equip_option(Row(option, "r_equip_option")).basic_option_lvs[30], 55.5f);

    Json field = SampleRow("data18");
    // A zero keeps its place in this list, so field_npc5 stays at index 4; drop sets leave zeros
    // out.
    field["field_npc5"] = "0";
    EXPECT_EQ(r_field(Row(field, "data18")).field_npcs[4], 0);

    Json buff = SampleRow("r_buff");
    // The flag is not a test for non-zero: "2" reads as false and "1" as true.
    buff["overlay"] = "2";
    EXPECT_FALSE(r_buff(Row(buff, "r_buff")).overlay);
    buff["overlay"] = "1";
    EXPECT_TRUE(r_buff(Row(buff, "r_buff")).overlay);

    Json star = SampleRow("r_star_reward");
    // The column is looked up under the exact spelling continet_type. A row that has the value
    // under continent_type is refused, and the error gives the expected name.
    star["continent_type"] = star["continet_type"];
    star.erase("continet_type");
    EXPECT_EQ(FailingKey<r_star_reward>(star, "r_star_reward"), "continet_type");

    Json stat = SampleRow("r_guild_boss_stat_up");
    stat.erase("bonus_damge_value");
    stat["bonus_damage_value"] = 1;
    EXPECT_EQ(FailingKey<r_guild_boss_stat_up>(stat, "r_guild_boss_stat_up"), "bonus_damge_value");

    Json reward = SampleRow("r_guild_boss_reward");
    // A number in a text column is taken as its digits, so 12 becomes "12".
    reward["reward_type"] = 12;
    EXPECT_EQ(r_guild_boss_reward(Row(reward, "r_guild_boss_reward")).reward_type, "12");

    Json item = SampleRow("r_main_inventory_item");
    item["item_category"] = "13";
    EXPECT_EQ(static_cast<int>(r_main_inventory_item(Row(item, "r_main_inventory_item")).item_category), 13);

    Json quest = SampleRow("r_quest");
    quest["open_time"] = "2025-03-04 05:06:07";
    auto open = r_quest(Row(quest, "r_quest")).open_time;
    EXPECT_EQ(open, engine::DateTime(2025, 3, 4, 5, 6, 7));
}

TEST_F(RecordsTest, LevelRowsLinkBuffsAndComposeTheirTextKey) {
    BuffList buffs = {std::make_shared<r_buff>(Row(SampleRow("r_buff", 0), "r_buff"))};
    buffs.push_back(std::make_shared<r_buff>());  // a buff 0 row never matches an empty slot
    // The index is made once the list is complete, and the level row below finds its buffs through
    // it.
    BuffIndex index = IndexBuffs(buffs);
    Json json = SampleRow("r_skill_level");
    json["buff1_id"] = buffs[0]->buff_id;
    json["buff2_id"] = 0;
    json["buff3_id"] = 777777;  // names no buff: no link, no error
    json["skill_level"] = 3;
    // The link is the very object in the list, not an equal copy, as the pointer comparison below
    // shows.
    r_skill_level level(Row(json, "r_skill_level"), index);
    EXPECT_EQ(level.buff1, buffs[0]);
    EXPECT_FALSE(level.buff2);
    EXPECT_FALSE(level.buff3);
    // The text key is explanation_tk, an underscore and the level. With no texts loaded the
    // composed key shows as itself, which lets the test read it.
    level.ChangeTextLanguage();
    EXPECT_EQ(level.explanation, json["explanation_tk"].get<std::string>() + "_3");

    // A key with no text shows as itself, whatever the stem's length and the level's digits.
    struct Case {
        size_t stemLength;
        int skillLevel;
        std::string suffix;
    };
    // The composed keys are 3, 127, 129 and 303 characters long: 116 + 11 for the largest int and
    // 117 + 12 for the smallest, whose minus sign is kept. The smallest is written as a
    // subtraction because 2147483648 does not fit an int before it is negated.
    for (const Case& c : {Case{1, 1, "_1"}, Case{116, 2147483647, "_2147483647"},
                          Case{117, -2147483647 - 1, "_-2147483648"}, Case{300, 12, "_12"}}) {
        const std::string stem(c.stemLength, 'K');
        r_skill_level row;
        row.explanation_tk = stem;
        row.skill_level = c.skillLevel;
        row.ChangeTextLanguage();
        EXPECT_EQ(row.explanation, stem + c.suffix) << c.stemLength;
    }
}

TEST_F(RecordsTest, RowsTranslatedOnConstructionUseTheTextsOfThatMoment) {
    Json story = SampleRow("data99");
    // No texts are loaded yet, so the constructor's look-up leaves the key as the name. The same
    // row built after the load below gets the Korean text.
    EXPECT_EQ(r_character_story(Row(story, "data99")).unit_story_main_name, "CHARACTER_STORY_1");
    // The summer festival's quest rows follow the side story's row.
    Json event;
    // Kept in a named variable because the loop walks a reference into the document, which would
    // not outlive a temporary.
    const Json sample = datatest::Sample();
    for (const Json& row : sample["data97"]) {
        if (Row(row, "data97").Int("event_id") == 1) {
            event = row;
            break;
        }
    }
    ASSERT_FALSE(event.is_null());
    ASSERT_TRUE(datatest::Load(datatest::SampleText()));
    EXPECT_EQ(r_character_story(Row(story, "data99")).unit_story_main_name, "세레나의 추억");
    EXPECT_EQ(r_event(Row(event, "data97")).event_name, "여름 축제");

    Json boss = SampleRow("r_guild_boss");
    r_guild_boss built(Row(boss, "r_guild_boss"));
    // Unlike the story and event rows, this one does not translate on construction, even with
    // texts loaded; boss_text stays empty until ChangeTextLanguage.
    EXPECT_EQ(built.boss_text, "");
    built.ChangeTextLanguage();
    EXPECT_EQ(built.boss_text, "물의 공격에 강하다.");
    EXPECT_EQ(holder().Ref_Help_Text_List[0].major_num_tk, "HELP_MAJOR_1") << "titles stay text keys";
}

TEST_F(RecordsTest, NicknameIsFramedInEveryDialogueLine) {
    ASSERT_TRUE(datatest::Load(datatest::SampleText()));
    holder().DialoguePlayerNickNameAdd("하늘");
    const auto& lines = holder().data_r_dialogue;
    auto line = std::find_if(lines.begin(), lines.end(),
                             [](const r_dialogue& l) { return l.dialogue_id == 41910110; });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(line->dialogue_content,
              "[FFC974]하늘[ffffff]... 멋진 이름이네. 앞으로 잘 부탁해, [FFC974]하늘[ffffff]!");
    // Several lines can share a dialogue id, so order_number is needed to pick one. The teller's
    // name is framed just like the content.
    auto teller = std::find_if(lines.begin(), lines.end(), [](const r_dialogue& l) {
        return l.dialogue_id == 41910100 && l.order_number == 2;
    });
    EXPECT_EQ(teller->teller, "[FFC974]하늘[ffffff]");
    // The iterator points at the live row, so the text is copied before the second call to have
    // something to compare with.
    std::string before = line->dialogue_content;
    holder().DialoguePlayerNickNameAdd("바다");
    EXPECT_EQ(line->dialogue_content, before) << "a replaced line no longer holds the placeholder";
}

TEST_F(RecordsTest, OneHolderThatStartsOnItsFirstFrame) {
    InitGameManager* first = InitGameManager::Ins();
    EXPECT_EQ(InitGameManager::Ins(), first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<InitGameManager>(true).size(), 1u);
    EXPECT_EQ(first->gameObject()->name(), "_InitGameManager");
    // The holder exists as soon as Ins() is called, but its colours are still zero and its tables
    // empty; the colours are set during the first frame that Step() runs.
    EXPECT_EQ(first->NameTop[2], Color32{});
    EXPECT_TRUE(first->data_r_voice_list.empty());
    EXPECT_TRUE(first->refContentOpen.empty());
    Step();
    EXPECT_EQ(first->NameTop[2], (Color32{23, 76, 160, 255}));
    EXPECT_EQ(first->NameBottom[2], (Color32{28, 38, 160, 255}));
    EXPECT_TRUE(engine::Services::Device().KeepScreenAwake());
}

}  // namespace
