#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/UserDataManager.h"
#include "data/tests/MasterDataTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/platform/Jobs.h"

namespace {

using datatest::FreshHolder;
using datatest::Load;
using datatest::RunToEnd;
using datatest::Sample;
using rows::Json;

class MasterDataLoaderTest : public FreshHolder {};

TEST_F(MasterDataLoaderTest, SampleLoadsWholeInTwentyThreeSteps) {
    auto loader = holder().MakeLoader(datatest::SampleText());
    EXPECT_EQ(loader->step(), 0);
    int steps = 1;
    while (loader->Step()) {
        ++steps;
        EXPECT_FALSE(holder().isDataLoad) << "complete only after the last step";
        EXPECT_TRUE(holder().data_r_unit_list.empty()) << "tables change only when the whole load is done";
    }
    EXPECT_EQ(steps, 23);
    EXPECT_EQ(loader->state(), MasterDataLoader::State::Succeeded);
    EXPECT_FALSE(loader->Step()) << "an ended loader does nothing";
    EXPECT_TRUE(holder().isDataLoad);
    EXPECT_FALSE(holder().dataLoadFailed);

    // Every table of the document arrived.
    Json doc = Sample();
    EXPECT_EQ(holder().data_r_unit_list.size(), doc["data1"].size());
    EXPECT_EQ(holder().RefTranslationDic.size(), doc["r_translation"].size());
    EXPECT_EQ(holder().Ref_Help_Text_List.size(), doc["r_help_text"].size());
    EXPECT_EQ(master::DocumentTables().size(), 73u);
    for (const auto& table : master::DocumentTables()) {
        EXPECT_TRUE(doc.contains(table.key)) << table.key;
        EXPECT_FALSE(doc[std::string(table.key)].empty()) << table.key;
    }
}

TEST_F(MasterDataLoaderTest, TheLoaderRoutineSetsTheFlagNoSoonerThanTwentyTwoFramesAfterItStarts) {
    auto load = holder().StartCoroutine(holder().GetInitRefData(datatest::SampleText()));
    Step(21);
    EXPECT_FALSE(holder().isDataLoad);
    // The loader works on workers, in real time.
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_TRUE(holder().isDataLoad);
    EXPECT_FALSE(holder().data_r_unit_list.empty());
}

// The parse and the tables run on workers: the frames go on while they do, one step of the load a
// frame at most. The workers are held busy at first, so the parse waits in the queue for frames on end
// and no frame waits for it.
TEST_F(MasterDataLoaderTest, FramesGoOnWhileALargeDocumentLoads) {
    Json doc = Sample();
    Json large = Json::object();
    for (auto& [table, list] : doc.items()) {
        large[table] = list;
    }
    for (int copy = 1; copy < 10; ++copy) {
        for (const auto& unit : doc["data1"]) {
            large["data1"].push_back(unit);
        }
    }
    engine::JobSystem& jobs = engine::JobSystem::Ins();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<unsigned> holding{0};
    std::vector<engine::JobHandle<void>> holds;
    for (unsigned i = 0; i < jobs.WorkerCount(); ++i) {
        holds.push_back(jobs.Schedule([&holding, gate] {
            ++holding;
            gate.wait();
        }));
    }
    while (holding.load() < jobs.WorkerCount()) {
        std::this_thread::yield();
    }

    auto loader = holder().MakeLoader(large.dump());
    int frames = 0;
    int steps = 0;
    int waitingFrames = 0;
    engine().AddFrameHook(engine::FramePhase::AfterUpdate, [&] {
        ++frames;
        if (!loader->Ready()) {
            ++waitingFrames;
        } else if (loader->Step()) {
            ++steps;
        }
    });
    Step(30);
    EXPECT_EQ(steps, 2) << "the wait, then the parse handed to a worker";
    EXPECT_EQ(waitingFrames, 28) << "every later frame went on while the parse waited";
    EXPECT_EQ(loader->state(), MasterDataLoader::State::Running);
    release.set_value();
    for (auto& hold : holds) {
        hold.Wait();
    }

    ASSERT_TRUE(StepUntil([&] { return loader->state() != MasterDataLoader::State::Running; }));
    EXPECT_EQ(loader->state(), MasterDataLoader::State::Succeeded);
    EXPECT_EQ(steps, 22) << "the last step ends the load";
    EXPECT_EQ(frames, steps + 1 + waitingFrames) << "one step a frame at most; no frame skipped";
    EXPECT_EQ(holder().data_r_unit_list.size(), 10 * doc["data1"].size());
}

TEST_F(MasterDataLoaderTest, OrdersLinksAndDerivedValues) {
    ASSERT_TRUE(Load(datatest::SampleText()));
    const auto& h = holder();

    EXPECT_TRUE(std::is_sorted(h.data_r_area_list.begin(), h.data_r_area_list.end(),
                               [](const r_area& a, const r_area& b) { return a.area_id < b.area_id; }));
    EXPECT_EQ(h.data_r_unit_need_exp.front().unit_level, 60);
    EXPECT_EQ(h.data_r_unit_need_exp.back().unit_level, 1);
    EXPECT_EQ(h.data_r_cgacha_list.front().gacha_order, 1);
    EXPECT_EQ(h.data_r_guild_boss_stamina_list.front().consume_food, 5);
    EXPECT_EQ(h.data_r_guild_boss_stamina_list.back().consume_food, 20);
    EXPECT_EQ(UserDataManager::USER_MAX_LEVEL, 70);
    EXPECT_EQ(h.data_rGuild.guild_create_need_luna, 300);

    // Levels are written highest first in the sample; each skill holds them by ascending level, and the
    // very objects of the level table.
    for (const auto& skill : h.data_r_skill) {
        ASSERT_EQ(skill.levels.size(), static_cast<size_t>(skill.max_Skill_lv)) << skill.skill_id;
        for (size_t i = 0; i < skill.levels.size(); ++i) {
            EXPECT_EQ(skill.levels[i]->skill_level, static_cast<int>(i) + 1);
            EXPECT_NE(std::find(h.data_r_skill_level.begin(), h.data_r_skill_level.end(), skill.levels[i]),
                      h.data_r_skill_level.end());
        }
    }
    auto level = *std::find_if(h.data_r_skill_level.begin(), h.data_r_skill_level.end(),
                               [](const auto& l) { return l->skill_id == 211001 && l->skill_level == 2; });
    ASSERT_TRUE(level->buff1);
    EXPECT_EQ(level->buff1->buff_id, 510002);
    EXPECT_EQ(level->buff1.get(), std::find_if(h.data_r_buff.begin(), h.data_r_buff.end(), [](const auto& b) {
                                      return b->buff_id == 510002;
                                  })->get());
    EXPECT_FALSE(level->buff2);

    // Voices: one list per unit, the same rows as the flat list, in document order (her four lines and
    // the pledge's).
    ASSERT_EQ(h.data_r_voice_list.at(110001).size(), 5u);
    EXPECT_EQ(h.data_r_voice_list.at(110001)[0].get(), h.r_voice_list[0].get());
    EXPECT_EQ(h.data_r_voice_list.at(110001)[1]->voice_type, VoiceType::MY_TURN);

    // Re-translation has run: display texts come from the translation table.
    EXPECT_EQ(h.data_r_unit_list.front().name, "세레나");
    EXPECT_EQ(h.data_r_buff.front()->explanation, "공격력이 #value% 오른다.");
    EXPECT_EQ(level->explanation, "적 전체에게 큰 피해를 준다. 위력 140%.");
    EXPECT_EQ(h.data_r_cgacha_list.front().gacha_name, "1회 모집");
    EXPECT_EQ(h.Ref_Help_Text_List.front().help_text, "속도가 빠른 유닛이 먼저 행동한다.");
}

// A dungeon's battle fights the waves that carry its dungeon id; one without them is lost before it
// begins ("the battle's area has no fields"), and its ready screen lists no enemy.
TEST_F(MasterDataLoaderTest, EveryDungeonOfTheSampleHasWavesToFight) {
    ASSERT_TRUE(Load(datatest::SampleText()));
    const auto& h = holder();
    ASSERT_FALSE(h.data_r_dungeon_list.empty());
    for (const r_dungeon& dungeon : h.data_r_dungeon_list) {
        const bool fought = std::any_of(h.data_r_field_list.begin(), h.data_r_field_list.end(),
                                        [&](const r_field& f) { return f.area_id == dungeon.dungeon_id; });
        EXPECT_TRUE(fought) << dungeon.dungeon_id;
    }
}

TEST_F(MasterDataLoaderTest, ASecondLoadReplacesEveryTable) {
    ASSERT_TRUE(Load(datatest::SampleText()));
    Json doc = Sample();
    doc["data1"].erase(1);
    doc["r_voice"] = Json::array({doc["r_voice"][0]});
    ASSERT_TRUE(Load(doc.dump()));
    EXPECT_EQ(holder().data_r_unit_list.size(), doc["data1"].size());
    ASSERT_EQ(holder().data_r_voice_list.size(), 1u) << "the voice index is rebuilt, not appended to";
    EXPECT_EQ(holder().data_r_voice_list.begin()->second.size(), 1u);
}

// A load's tables outlive the next load (screens may still hold its rows) and are freed by the one
// after that, on a worker, but always before another load starts: none is kept longer, none twice.
// The shared rows live in blocks, so they are followed through the last pointers to them.
TEST_F(MasterDataLoaderTest, RetiredTablesAreFreedBeforeTheLoadAfterNext) {
    ASSERT_TRUE(Load(datatest::SampleText()));
    ASSERT_GT(holder().data_r_skill_level.size(), 256u) << "rows in more than one block";
    const std::weak_ptr<r_skill_level> firstLevel = holder().data_r_skill_level.front();
    const std::weak_ptr<r_skill_level> lastLevel = holder().data_r_skill_level.back();
    const std::weak_ptr<r_buff> buff = holder().data_r_buff.front();
    const std::weak_ptr<r_voice> voice = holder().r_voice_list.front();
    auto anyAlive = [&] {
        return !firstLevel.expired() || !lastLevel.expired() || !buff.expired() || !voice.expired();
    };
    auto allAlive = [&] {
        return !firstLevel.expired() && !lastLevel.expired() && !buff.expired() && !voice.expired();
    };

    ASSERT_TRUE(Load(datatest::SampleText()));
    EXPECT_TRUE(allAlive()) << "the load before the current one is kept";
    EXPECT_NE(holder().data_r_skill_level.front(), firstLevel.lock());
    ASSERT_TRUE(Load(datatest::SampleText()));
    auto next = holder().MakeLoader(datatest::SampleText());
    EXPECT_FALSE(anyAlive()) << "freed before the next load starts";
    RunToEnd(*next);
    EXPECT_EQ(next->state(), MasterDataLoader::State::Succeeded);
}

// The document's top level written by hand: its tables in the order given, a key any number of times.
std::string Written(const std::vector<std::pair<std::string, Json>>& tables) {
    std::string text = "{";
    for (const auto& [key, list] : tables) {
        if (text.size() > 1)
            text += ',';
        text += Json(key).dump() + ":" + list.dump();
    }
    return text + "}";
}

// The sample with its units written `1 + moreUnits` times (a document large enough that its lists are
// handed off to workers).
Json SampleWithMoreUnits(int moreUnits) {
    Json doc = Sample();
    const Json units = doc["data1"];
    for (int copy = 0; copy < moreUnits; ++copy) {
        for (const auto& unit : units)
            doc["data1"].push_back(unit);
    }
    return doc;
}

// The sample cut down to a document read whole however it is written (indented, below the size from
// which a document is read in pieces): the level rows go from the end, a tenth at a time, until it is.
Json SmallSample() {
    Json doc = Sample();
    auto& levels = doc["r_skill_level"];
    while (doc.dump(1).size() >= (2u << 20) - (64u << 10) && levels.size() > 10)
        levels.erase(levels.end() - static_cast<std::ptrdiff_t>(levels.size() / 10), levels.end());
    return doc;
}

// The tables as `doc` lists them, with `first` moved to the front in that order.
std::vector<std::pair<std::string, Json>> SampleWith(const std::vector<std::string>& first,
                                                     const Json& doc = Sample()) {
    std::vector<std::pair<std::string, Json>> tables;
    for (const auto& key : first)
        tables.emplace_back(key, doc[key]);
    for (const auto& [key, list] : doc.items()) {
        if (std::find(first.begin(), first.end(), key) == first.end())
            tables.emplace_back(key, list);
    }
    return tables;
}

// The text list grown past a piece (about 1.3 MB) with rows of fresh keywords.
void GrowTexts(Json& doc) {
    auto& texts = doc["r_translation"];
    const Json first = texts[0];
    for (int i = 0; i < 14000; ++i) {
        Json text = first;
        text["keyword"] = "GROWN_" + std::to_string(i);
        texts.push_back(std::move(text));
    }
}

struct BrokenCase {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* table;
    const char* key;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenDocumentTest : public FreshHolder, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDocumentTest, FailsNamingTableAndKeyAndKeepsThePreviousTables) {
    ASSERT_TRUE(Load(datatest::SampleText()));
    const auto units = holder().data_r_unit_list.size();
    const std::string firstName = holder().data_r_unit_list.front().name;
    const int maxLevel = UserDataManager::USER_MAX_LEVEL;

    // The sample, whose lists are read where the pass stands, and the sample with many more units,
    // whose lists are handed off to workers.
    for (const int moreUnits : {0, 10}) {
        SCOPED_TRACE(moreUnits);
        std::vector<std::string> log;
        auto previous =
            engine::Debug::SetSink([&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        Json doc = SampleWithMoreUnits(moreUnits);
        GetParam().breakIt(doc);
        auto loader = holder().MakeLoader(doc.dump());
        RunToEnd(*loader);
        engine::Debug::SetSink(previous);

        EXPECT_EQ(loader->state(), MasterDataLoader::State::Failed);
        EXPECT_EQ(loader->errorTable(), GetParam().table);
        EXPECT_EQ(loader->errorKey(), GetParam().key);
        EXPECT_TRUE(holder().dataLoadFailed) << "the start-up is told, so it can show an error and retry";
        EXPECT_NE(holder().dataLoadError.find(GetParam().table), std::string::npos);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(GetParam().table), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(GetParam().key), std::string::npos) << log[0];
    }

    EXPECT_TRUE(holder().isDataLoad) << "the first load still counts";
    EXPECT_EQ(holder().data_r_unit_list.size(), units);
    EXPECT_EQ(holder().data_r_unit_list.front().name, firstName);
    EXPECT_EQ(UserDataManager::USER_MAX_LEVEL, maxLevel);
    EXPECT_FALSE(holder().RefTranslationDic.empty());

    // A retry with a good document succeeds and clears the failure.
    ASSERT_TRUE(Load(datatest::SampleText()));
    EXPECT_FALSE(holder().dataLoadFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDocumentTest,
    ::testing::Values(
        BrokenCase{"MissingTable", [](Json& d) { d.erase("r_help_text"); }, "r_help_text", ""},
        BrokenCase{"TableNotAList", [](Json& d) { d["r_equip"] = Json::object(); }, "r_equip", ""},
        BrokenCase{"MissingField", [](Json& d) { d["data1"][2].erase("unit_id"); }, "data1", "unit_id"},
        BrokenCase{"NullValue", [](Json& d) { d["r_skill_level"][0]["buff1_rate"] = nullptr; },
                   "r_skill_level", "buff1_rate"},
        BrokenCase{"TextInIntColumn", [](Json& d) { d["data85"][0]["need_exp"] = "abc"; }, "data85",
                   "need_exp"},
        BrokenCase{"FloatInIntColumn", [](Json& d) { d["r_equip"][0]["tier"] = 1.5; }, "r_equip", "tier"},
        BrokenCase{"FractionTextInIntColumn", [](Json& d) { d["r_attendance"][0]["reward_id"] = "7.0"; },
                   "r_attendance", "reward_id"},
        BrokenCase{"EmptyPlayerLevels", [](Json& d) { d["data23"] = Json::array(); }, "data23", "user_level"},
        BrokenCase{"RowNotAnObject", [](Json& d) { d["r_produce"].push_back(5); }, "r_produce", ""},
        BrokenCase{"DuplicateMapKey", [](Json& d) { d["daily_mission"].push_back(d["daily_mission"][0]); },
                   "daily_mission", "mission_id"},
        BrokenCase{"DuplicateKeyword", [](Json& d) { d["r_translation"].push_back(d["r_translation"][3]); },
                   "r_translation", "keyword"},
        BrokenCase{"ServerSpellingRequired",
                   [](Json& d) {
                       auto& row = d["r_cavalier"][0];
                       row["magic_defence_grow"] = row["magin_defence_grow"];
                       row.erase("magin_defence_grow");
                   },
                   "r_cavalier", "magin_defence_grow"},
        BrokenCase{"BadDate", [](Json& d) { d["r_quest"][0]["open_time"] = "soon"; }, "r_quest", "open_time"},
        BrokenCase{"BuffListedTwice", [](Json& d) { d["r_buff"].push_back(d["r_buff"][1]); }, "r_skill_level",
                   "buff1_id"},
        BrokenCase{"ShopAmountMissing", [](Json& d) { d["r_shop"][1].erase("item3_amount"); }, "r_shop",
                   "item3_amount"},
        // A long list of the large document is read in pieces side by side: a bad row in a later piece
        // fails as one in the first, and of two bad rows in different pieces the earlier is named.
        BrokenCase{"MissingFieldInTheLastRow", [](Json& d) { d["data1"].back().erase("story_tk"); }, "data1",
                   "story_tk"},
        BrokenCase{"TwoBadRowsOfOneListNameTheEarlier",
                   [](Json& d) {
                       auto& units = d["data1"];
                       units[units.size() / 2]["attack"] = "abc";
                       units.back().erase("unit_id");
                   },
                   "data1", "attack"},
        BrokenCase{"RowNotAnObjectInTheMiddleOfALongList",
                   [](Json& d) {
                       auto& levels = d["r_skill_level"];
                       levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 2),
                                     Json(5));
                   },
                   "r_skill_level", ""},
        // A long map list too: a key in a later piece that an earlier one holds fails as the row would,
        // before a bad row after it and after one before it.
        BrokenCase{"DuplicateKeywordInALaterPiece",
                   [](Json& d) {
                       GrowTexts(d);
                       auto& texts = d["r_translation"];
                       Json bad = texts[1];
                       bad.erase("kr");
                       texts.push_back(texts[3]);
                       texts.push_back(bad);
                   },
                   "r_translation", "keyword"},
        BrokenCase{"BadRowBeforeADuplicateKeyword",
                   [](Json& d) {
                       GrowTexts(d);
                       auto& texts = d["r_translation"];
                       texts[texts.size() / 2].erase("kr");
                       texts.push_back(texts[3]);
                   },
                   "r_translation", "kr"},
        // Tables are read side by side, the largest first: the one named is still the first in
        // processing order, not the first to fail.
        BrokenCase{"TwoBrokenTablesNameTheEarlier",
                   [](Json& d) {
                       d["r_translation"].push_back(d["r_translation"][3]);
                       d["r_help_text"][0].erase("help_image");
                       d["data6"][0]["need_exp"] = "abc";
                   },
                   "data6", "need_exp"}),
    [](const auto& info) { return info.param.name; });

TEST_F(MasterDataLoaderTest, UnreadableDocumentsFailAtTheParse) {
    for (const char* text : {"", "not json", "[1,2]", "null", "{\"data1\": [", "\"text\""}) {
        auto loader = holder().MakeLoader(text);
        // The parse runs on a worker; its failure is heard at the step after it started.
        EXPECT_EQ(RunToEnd(*loader), 3) << text;
        EXPECT_EQ(loader->state(), MasterDataLoader::State::Failed) << text;
        EXPECT_TRUE(holder().dataLoadFailed);
        EXPECT_FALSE(holder().isDataLoad);
    }
}

// A skill gets the level rows of its id wherever the document lists them: apart from each other, out of
// level order, a level listed twice (document order kept between the two), and a skill row listed twice
// (each gets them all).
TEST_F(MasterDataLoaderTest, ASkillGetsItsLevelRowsWhereverTheyStand) {
    Json doc = Sample();
    Json& levels = doc["r_skill_level"];
    std::map<int, int> rowsOf;
    for (const auto& level : levels)
        ++rowsOf[level["skill_id"].get<int>()];
    const int id = std::max_element(rowsOf.begin(), rowsOf.end(), [](const auto& a, const auto& b) {
                       return a.second < b.second;
                   })->first;
    Json own = Json::array();
    Json others = Json::array();
    for (const auto& level : levels)
        (level["skill_id"].get<int>() == id ? own : others).push_back(level);
    ASSERT_GE(own.size(), 3u);
    Json twin = own[0];
    own.push_back(twin);  // level of own[0] again, after it
    // Each row told apart by value4: its place in the list below.
    std::vector<std::pair<int, int>> expected;  // (level, marker) in document order
    Json placed = Json::array();
    auto place = [&](Json row) {
        row["value4"] = static_cast<int>(expected.size());
        expected.emplace_back(row["skill_level"].get<int>(), static_cast<int>(expected.size()));
        placed.push_back(row);
    };
    place(own[1]);
    for (size_t i = 0; i < others.size(); ++i) {
        if (i == others.size() / 2)
            place(own[0]);
        placed.push_back(others[i]);
    }
    for (size_t i = own.size(); i-- > 2;)
        place(own[i]);  // the rest, last level first, the twin among them
    levels = std::move(placed);
    Json& skills = doc["r_skill"];
    const auto skill =
        std::find_if(skills.begin(), skills.end(), [id](const Json& s) { return s["skill_id"] == id; });
    ASSERT_NE(skill, skills.end());
    skills.push_back(*skill);
    ASSERT_TRUE(Load(doc.dump()));

    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int withId = 0;
    for (const r_skill& s : holder().data_r_skill) {
        if (s.skill_id != id)
            continue;
        ++withId;
        std::vector<std::pair<int, int>> got;
        for (const auto& level : s.levels)
            got.emplace_back(level->skill_level, level->value4);
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(withId, 2);
}

// A skill's level rows in two runs apart, each in level order: the list is in level order whether the
// second run goes on from the first or starts below it.
TEST_F(MasterDataLoaderTest, ASkillsRunsOfLevelsInOrderJoinInLevelOrder) {
    const Json doc = Sample();
    std::map<int, int> rowsOf;
    for (const auto& level : doc["r_skill_level"])
        ++rowsOf[level["skill_id"].get<int>()];
    const int id = std::max_element(rowsOf.begin(), rowsOf.end(), [](const auto& a, const auto& b) {
                       return a.second < b.second;
                   })->first;
    Json own = Json::array();
    Json others = Json::array();
    for (const auto& level : doc["r_skill_level"])
        (level["skill_id"].get<int>() == id ? own : others).push_back(level);
    std::stable_sort(own.begin(), own.end(),
                     [](const Json& a, const Json& b) { return a["skill_level"] < b["skill_level"]; });
    ASSERT_GE(own.size(), 2u);
    ASSERT_LT(own.front()["skill_level"], own.back()["skill_level"]);
    std::vector<int> expected;
    for (const auto& row : own)
        expected.push_back(row["skill_level"].get<int>());
    const size_t half = own.size() / 2;
    for (const bool lowerFirst : {true, false}) {
        SCOPED_TRACE(lowerFirst ? "lower levels first" : "higher levels first");
        const Json lower(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(half));
        const Json higher(own.begin() + static_cast<std::ptrdiff_t>(half), own.end());
        Json levels = lowerFirst ? lower : higher;
        for (const auto& row : others)
            levels.push_back(row);
        for (const auto& row : lowerFirst ? higher : lower)
            levels.push_back(row);
        Json changed = doc;
        changed["r_skill_level"] = levels;
        ASSERT_TRUE(Load(changed.dump()));
        const auto& skills = holder().data_r_skill;
        const auto skill =
            std::find_if(skills.begin(), skills.end(), [id](const r_skill& s) { return s.skill_id == id; });
        ASSERT_NE(skill, skills.end());
        std::vector<int> got;
        for (const auto& level : skill->levels)
            got.push_back(level->skill_level);
        EXPECT_EQ(got, expected);
    }
}

// The read is one pass in document order: skills may come before their levels and levels before their
// buffs, and a table listed twice counts as its last listing, whatever the first held. On the sample and
// on a document large enough that its lists are handed off to workers (the units ten more times over).
class TablesInAnyOrderTest : public MasterDataLoaderTest, public ::testing::WithParamInterface<int> {};

TEST_P(TablesInAnyOrderTest, TablesLinkInAnyOrderTheDocumentListsThem) {
    const Json doc = SampleWithMoreUnits(GetParam());
    ASSERT_TRUE(Load(Written(SampleWith({"r_skill", "r_skill_level", "r_buff"}, doc))));
    const auto& h = holder();
    auto level = *std::find_if(h.data_r_skill_level.begin(), h.data_r_skill_level.end(),
                               [](const auto& l) { return l->skill_id == 211001 && l->skill_level == 2; });
    ASSERT_TRUE(level->buff1);
    EXPECT_EQ(level->buff1->buff_id, 510002);
    const auto skill = std::find_if(h.data_r_skill.begin(), h.data_r_skill.end(),
                                    [](const r_skill& s) { return s.skill_id == 211001; });
    ASSERT_NE(skill, h.data_r_skill.end());
    ASSERT_EQ(skill->levels.size(), static_cast<size_t>(skill->max_Skill_lv));
    EXPECT_EQ(skill->levels[1], level);
}

TEST_P(TablesInAnyOrderTest, ATableListedTwiceCountsAsItsLastListing) {
    const Json doc = SampleWithMoreUnits(GetParam());
    const auto& h = holder();
    Json broken = doc["data1"];
    broken[0].erase("unit_id");
    Json otherBuffs = doc["r_buff"];
    otherBuffs.push_back(otherBuffs[1]);  // a buff listed twice, in the listing that does not count
    auto twice = SampleWith({"data1", "r_buff"}, doc);
    twice.emplace_back("data1", doc["data1"]);
    twice.emplace_back("r_buff", doc["r_buff"]);
    twice[0].second = broken;
    twice[1].second = otherBuffs;
    ASSERT_TRUE(Load(Written(twice)));
    EXPECT_EQ(h.data_r_unit_list.size(), doc["data1"].size()) << "the last listing, not both";
    EXPECT_EQ(h.data_r_buff.size(), doc["r_buff"].size());

    // The other way round: the listing that counts is the broken one.
    std::swap(twice[0].second, twice[twice.size() - 2].second);
    auto loader = holder().MakeLoader(Written(twice));
    RunToEnd(*loader);
    EXPECT_EQ(loader->state(), MasterDataLoader::State::Failed);
    EXPECT_EQ(loader->errorTable(), "data1");
    EXPECT_EQ(loader->errorKey(), "unit_id");
}

INSTANTIATE_TEST_SUITE_P(MasterDataLoaderTest, TablesInAnyOrderTest, ::testing::Values(0, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param ? "UnitsTimes" + std::to_string(info.param + 1)
                                               : std::string("Sample");
                         });

// Text damaged inside a list is the whole document's failure, heard at the parse, naming the list;
// the tables before it in the text do not count.
TEST_F(MasterDataLoaderTest, DamagedTextInsideAListFailsTheWholeDocumentAtTheParse) {
    ASSERT_TRUE(Load(datatest::SampleText()));
    const auto units = holder().data_r_unit_list.size();
    struct Case {
        std::string text;
        const char* table;
    };
    std::vector<Case> cases;
    {
        std::string text = Written(SampleWith({"data1"}));
        const std::string mark = "\"r_help_text\":[{";
        const size_t at = text.find(mark);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + mark.size(), "\"help_image\" 1,");  // no colon
        cases.push_back({text, "r_help_text"});
    }
    {
        // The last row of a long list, in the last of its pieces.
        Json large = SampleWithMoreUnits(10);
        large["data1"].back()["name"] = "LAST-UNIT";
        std::string text = large.dump();
        const std::string mark = "\"name\":\"LAST-UNIT\"";
        const size_t at = text.find(mark);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, mark.size(), "\"name\" \"LAST-UNIT\"");
        cases.push_back({text, "data1"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        auto previous = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        auto loader = holder().MakeLoader(c.text);
        EXPECT_EQ(RunToEnd(*loader), 3);
        engine::Debug::SetSink(previous);
        EXPECT_EQ(loader->state(), MasterDataLoader::State::Failed);
        EXPECT_EQ(loader->errorTable(), c.table);
        EXPECT_NE(loader->errorMessage().find("not JSON"), std::string::npos) << loader->errorMessage();
        EXPECT_EQ(holder().data_r_unit_list.size(), units);
    }
}

// The pieces of a long list are joined in document order, and the parts of the tables they link stay
// linked: the tables are those a read of the whole list makes.
TEST_F(MasterDataLoaderTest, ListsReadInPiecesKeepTheDocumentOrder) {
    Json doc = SampleWithMoreUnits(10);
    int id = 0;
    for (auto& unit : doc["data1"])
        unit["unit_id"] = ++id;  // every row told apart
    ASSERT_TRUE(Load(doc.dump()));
    const auto& h = holder();

    ASSERT_EQ(h.data_r_unit_list.size(), doc["data1"].size());
    for (size_t i = 0; i < h.data_r_unit_list.size(); ++i) {
        ASSERT_EQ(h.data_r_unit_list[i].unit_id, static_cast<int>(i + 1)) << i;
    }
    const Json& levelRows = doc["r_skill_level"];
    ASSERT_EQ(h.data_r_skill_level.size(), levelRows.size());
    for (size_t i = 0; i < levelRows.size(); ++i) {
        ASSERT_EQ(h.data_r_skill_level[i]->skill_id, levelRows[i]["skill_id"].get<int>()) << i;
        ASSERT_EQ(h.data_r_skill_level[i]->skill_level, levelRows[i]["skill_level"].get<int>()) << i;
    }
    size_t attached = 0;
    for (const auto& skill : h.data_r_skill) {
        for (const auto& level : skill.levels) {
            ASSERT_EQ(level->skill_id, skill.skill_id);
            ++attached;
        }
    }
    EXPECT_GT(attached, 0u);
    EXPECT_TRUE(std::is_sorted(h.data_r_area_list.begin(), h.data_r_area_list.end(),
                               [](const r_area& a, const r_area& b) { return a.area_id < b.area_id; }));
    EXPECT_EQ(h.data_r_area_list.size(), doc["data17"].size());
}

// A document of lists is read by a plan of its lists (a large one cut where rows likely start); where
// that misleads (a text holding what looks like a row boundary, a nested row in a list no table reads),
// the read is as the pass's of the same document with its first key written with an escape, which no
// plan is made for. So at either size, written compactly or with whitespace.
TEST_F(MasterDataLoaderTest, APlanThatMisleadsReadsAsThePass) {
    const auto summary = [this](const std::string& text) {
        if (!Load(text))
            return std::string("failed");
        const auto& h = holder();
        std::string out = std::to_string(h.data_r_unit_list.size()) + " units, " +
                          std::to_string(h.RefTranslationDic.size()) + " texts:";
        for (const char* key : {"GROWN_0", "GROWN_6999", "GROWN_13999"}) {
            const auto it = h.RefTranslationDic.find(key);
            out += " " + (it == h.RefTranslationDic.end() ? std::string("-") : std::string(it->second.kr));
        }
        for (const auto& unit : h.data_r_unit_list)
            out += " " + std::to_string(unit.unit_id);
        return out;
    };
    const struct {
        const char* name;
        std::function<void(Json&)> change;
    } cases[] = {
        {"plain", [](Json&) {}},
        {"row boundaries in texts",
         [](Json& d) {
             for (auto& unit : d["data1"]) {
                 for (const char* key : {"name", "story", "story_tk"})
                     unit[key] = "a},{\"b\":1},{c";
             }
         }},
        {"a nested row in a list no table reads, first in the document",
         [](Json& d) { d["a_unread"] = Json::parse(R"([{"n":{"b":[1],"c":[2]}},{"d":[]}])"); }},
        {"a nested value in a unit's row",
         [](Json& d) { d["data1"][3]["extra"] = Json::parse(R"({"k":[1]})"); }},
    };
    for (const bool large : {true, false}) {
        for (const int indent : {-1, 1}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (large ? ", large" : ", small") +
                             (indent < 0 ? ", compact" : ", indented"));
                Json doc = large ? SampleWithMoreUnits(10) : SmallSample();
                if (large)
                    GrowTexts(doc);
                int id = 0;
                for (auto& unit : doc["data1"])
                    unit["unit_id"] = ++id;
                c.change(doc);
                const std::string text = doc.dump(indent);
                if (large)
                    ASSERT_GT(text.size(), 2u << 20) << "large enough to be read in pieces";
                else
                    ASSERT_LT(text.size(), 2u << 20) << "small enough to be read whole";
                const std::string planned = summary(text);
                const std::string passed = summary(R"({"\u0078_first":[],)" + text.substr(1));
                EXPECT_NE(passed, "failed");
                EXPECT_EQ(planned, passed);
            }
        }
    }
}

TEST_F(MasterDataLoaderTest, EdgeRowsOfTheDocument) {
    Json doc = Sample();
    // Two areas with one id keep their document order; a type without a name is kept.
    Json twin = doc["data17"][0];
    twin["area_type"] = 8;
    twin["area_name_tk"] = "TWIN";
    doc["data17"].push_back(twin);
    // The last guild row wins.
    Json guild = doc["r_guild"][0];
    guild["guild_create_need_luna"] = 999;
    doc["r_guild"].push_back(guild);
    // A skill without level rows gets an empty array.
    Json lonely = doc["r_skill"][0];
    lonely["skill_id"] = 299999;
    doc["r_skill"].push_back(lonely);
    ASSERT_TRUE(Load(doc.dump()));

    const auto& areas = holder().data_r_area_list;
    std::vector<const r_area*> same;
    for (const auto& a : areas) {
        if (a.area_id == twin["area_id"].get<int>()) {
            same.push_back(&a);
        }
    }
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[1]->area_name, "TWIN") << "a key without a text shows as the key";
    EXPECT_EQ(static_cast<int>(same[1]->area_type), 8);
    EXPECT_EQ(holder().data_rGuild.guild_create_need_luna, 999);
    EXPECT_TRUE(holder().data_r_skill.back().levels.empty());

    Json empty = Sample();
    empty["r_guild"] = Json::array();
    ASSERT_TRUE(Load(empty.dump()));
    EXPECT_EQ(holder().data_rGuild.guild_create_need_player_rank, 0)
        << "an empty table leaves a record of zeros";
    EXPECT_EQ(holder().data_rGuild.guild_rejoin_condition_time, 0);
}

TEST_F(MasterDataLoaderTest, ContentOpenTableIsRefilledInPlace) {
    const auto* list = &holder().refContentOpen;
    Json reply = Json::parse(R"({"r_content_open":[{"content":"arena","area_id":"1004"},
                                                   {"content":"arena","area_id":1005}]})");
    ASSERT_TRUE(holder().SetContentOpen(reply));
    ASSERT_EQ(holder().refContentOpen.size(), 2u);
    EXPECT_EQ(holder().refContentOpen[0].area_id, 1004);

    ASSERT_TRUE(Load(datatest::SampleText()));
    EXPECT_EQ(&holder().refContentOpen, list);
    EXPECT_EQ(holder().refContentOpen.size(), 2u) << "master-data loads leave the content-open table alone";

    EXPECT_FALSE(holder().SetContentOpen(Json::parse(R"({"other":[]})")));
    EXPECT_FALSE(holder().SetContentOpen(Json::parse(R"({"r_content_open":[{"content":"x"}]})")));
    EXPECT_EQ(holder().refContentOpen.size(), 2u) << "an unreadable reply changes nothing";
    ASSERT_TRUE(holder().SetContentOpen(Json::parse(R"({"r_content_open":[]})")));
    EXPECT_TRUE(holder().refContentOpen.empty());
}

// The re-ordered lists come out in their order whatever order the document gives them in, rows of one
// key in document order: lists already in order, reversed and mixed, each with a key held twice.
TEST_F(MasterDataLoaderTest, ReorderedListsAreStableFromAnyDocumentOrder) {
    using Placed = std::vector<std::pair<int, int>>;  // (key, place of the row in the document)
    struct Case {
        const char* name;
        std::vector<int> keys;  // in document order
        Placed ascending;       // areas: by area_id, ascending
        Placed descending;      // level costs: by unit_level, descending
    };
    const Case cases[] = {
        {"in order", {1, 2, 2, 3}, {{1, 0}, {2, 1}, {2, 2}, {3, 3}}, {{3, 3}, {2, 1}, {2, 2}, {1, 0}}},
        {"reversed", {3, 2, 2, 1}, {{1, 3}, {2, 1}, {2, 2}, {3, 0}}, {{3, 0}, {2, 1}, {2, 2}, {1, 3}}},
        {"mixed", {2, 3, 1, 2}, {{1, 2}, {2, 0}, {2, 3}, {3, 1}}, {{3, 1}, {2, 0}, {2, 3}, {1, 2}}},
    };
    for (const Case& c : cases) {
        Json doc = Sample();
        Json area = doc["data17"][0];
        Json level = doc["data85"][0];
        doc["data17"] = Json::array();
        doc["data85"] = Json::array();
        for (size_t i = 0; i < c.keys.size(); ++i) {
            area["area_id"] = c.keys[i];
            area["area_type"] = static_cast<int>(i);
            doc["data17"].push_back(area);
            level["unit_level"] = c.keys[i];
            level["need_exp"] = static_cast<int>(i);
            doc["data85"].push_back(level);
        }
        ASSERT_TRUE(Load(doc.dump())) << c.name;
        Placed areas;
        for (const auto& a : holder().data_r_area_list)
            areas.emplace_back(a.area_id, static_cast<int>(a.area_type));
        EXPECT_EQ(areas, c.ascending) << c.name;
        Placed levels;
        for (const auto& l : holder().data_r_unit_need_exp)
            levels.emplace_back(l.unit_level, l.need_exp);
        EXPECT_EQ(levels, c.descending) << c.name;
    }
}

}  // namespace
