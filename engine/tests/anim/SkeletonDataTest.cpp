/*
 * Exercises skeleton data from lookup by name to parsing of raw text. The library is one shared
 * instance, so a skeleton found in one test is still the library's own in the next. Find reports a
 * missing name as null, while Get gives a usable fallback for it. Parse is called directly for
 * malformed text, where the result is null and the reason comes back through the error string.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

TEST(SkeletonData, LoadsClipsEventsBonesSkinsAndMixes) {
    SkeletonDataPtr d = SkeletonDataLibrary::Ins().Find("test_unit");
    ASSERT_NE(d, nullptr);
    const SkeletonAnimationClip* skill = d->FindAnimation("Skill");
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->duration, 2.0f);
    ASSERT_EQ(skill->events.size(), 3u);
    EXPECT_EQ(skill->events[2].intValue, 60);
    // Three events are stored but two are counted, so the count depends on the name passed in and
    // is not the size of the list.
    EXPECT_EQ(skill->CountEvents("Skill"), 2);
    EXPECT_EQ(d->FindAnimation("Attack")->CountEvents("Attack_"), 3);
    // 0.25 is exact in binary floating point, so plain equality is enough here.
    EXPECT_EQ(d->FindAnimation("Attack")->events[1].floatValue, 0.25f);
    EXPECT_EQ(d->FindAnimation("Nope"), nullptr);
    // A mix belongs to an ordered pair: Attack to Idle gives 0.2, while the reverse gives 0.
    EXPECT_FLOAT_EQ(d->GetMix(d->FindAnimation("Attack"), d->FindAnimation("Idle")), 0.2f);
    EXPECT_FLOAT_EQ(d->GetMix(d->FindAnimation("Idle"), d->FindAnimation("Attack")), 0.0f);
    EXPECT_TRUE(d->HasSkin("Char_1"));
    EXPECT_GE(d->FindBone("Talk"), 0);
    EXPECT_EQ(SkeletonDataLibrary::Ins().Find("test_unit"), d);  // loaded once
}

TEST(SkeletonData, SecondPageAndDataScale) {
    // Page 1 keeps the bare name and page 2 gets the suffix "_2", so each page is looked up as a
    // skeleton of its own.
    EXPECT_EQ(SkeletonDataLibrary::PageName("test_unit", 1), "test_unit");
    EXPECT_EQ(SkeletonDataLibrary::PageName("test_unit", 2), "test_unit_2");
    SkeletonDataPtr d = SkeletonDataLibrary::Ins().Find(SkeletonDataLibrary::PageName("test_unit", 2));
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->bones()[1].y, 20.0f);  // y 10 at scale 2
    EXPECT_FLOAT_EQ(d->defaultMix(), 0.1f);
    EXPECT_EQ(d->skins(), std::vector<std::string>{"default"});
}

TEST(SkeletonData, MissingOrUnsafeNamesGiveTheFallback) {
    for (const char* name : {"no_such_skeleton", "../test_unit", "/etc/passwd", "a/b", ""}) {
        EXPECT_EQ(SkeletonDataLibrary::Ins().Find(name), nullptr) << name;
        SkeletonDataPtr d = SkeletonDataLibrary::Ins().Get(name);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isFallback());
        // The fallback must hold this clip and the bone below, so a caller asking for them by name
        // still gets an answer.
        EXPECT_NE(d->FindAnimation("Idle"), nullptr);
        EXPECT_GE(d->FindBone("Effect_3"), 0);
    }
}

TEST(SkeletonData, OnlyANamedMissingSkeletonIsWarnedAbout) {
    std::vector<std::string> warnings;
    auto previous = Debug::SetSink([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info)
            warnings.emplace_back(text);
    });
    SkeletonDataLibrary::Ins().Get("");  // a figure still waiting for its data
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    SkeletonDataLibrary::Ins().Get("no_such_figure");
    EXPECT_EQ(warnings.size(), 1u);
    // The sink above captures the local warnings list by reference, so the previous one must be
    // back before that list is destroyed.
    Debug::SetSink(previous);
}

TEST(SkeletonData, UnreadableFilesFailNamingTheKey) {
    struct Case {
        const char* text;
        // Part of the expected message, not the whole of it. For example, an event at time 2 in a
        // clip lasting 1 must be reported as "outside".
        const char* mentions;
    } cases[] = {
        {"{", "parse"},
        {"[]", "not an object"},
        {R"({"bones": []})", "\"animations\""},
        {R"({"animations": [{"duration": 1}]})", "\"name\""},
        {R"({"animations": [{"name": "A"}]})", "\"duration\""},
        {R"({"animations": [{"name": "A", "duration": -1}]})", "negative"},
        {R"({"animations": [{"name": "A", "duration": "1"}]})", "\"duration\" is not a number"},
        {R"({"animations": [{"name": "A", "duration": 1, "events": [{"name": "E", "time": 2}]}]})",
         "outside"},
        {R"({"animations": [{"name": "A", "duration": 1}, {"name": "A", "duration": 2}]})", "twice"},
        {R"({"bones": [{"name": "b", "parent": "x"}], "animations": []})", "parent"},
        {R"({"bones": [], "animations": [{"name": "A", "duration": 1, "bones": {"x": {}}}]})", "bone x"},
        {R"({"animations": [], "mixes": [{"from": "A", "to": "B"}]})", "\"duration\""},
        // An event's whole number that no int holds is refused, never cast.
        {R"({"animations": [{"name": "A", "duration": 1, "events": [{"name": "E", "time": 0, "int": 3e9}]}]})",
         "event E: \"int\" is outside the range of an int"},
        {R"({"animations": [{"name": "A", "duration": 1, "events": [{"name": "E", "time": 0, "int": -1e300}]}]})",
         "\"int\" is outside"},
    };
    for (const Case& c : cases) {
        // A new string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(c.text, "broken", &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find("broken"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
