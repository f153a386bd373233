// The character checks, clock text, direction angle and platform paths of Common.
#include <gtest/gtest.h>

#include "boot/Common.h"

namespace {

TEST(CommonWordCheck, NamesAndChatLines) {
    struct Case {
        const char* text;
        bool name;
        bool chat;
    };
    // Each text runs through both checks, since they differ: a lone Hangul letter or punctuation
    // such as ? passes only the chat check. A blank is accepted where a tab is not.
    const Case cases[] = {
        {"", true, true},
        {"ab 12", true, true},
        {"  가나 다  ", true, true},
        {"Ab12가힣", true, true},
        {"a_b", false, false},
        {"abㄱ", false, true},  // a Hangul letter outside the syllable block
        {"ㅏ", false, true},
        {"ab?!/%:;~@.,()^-=+#", false, true},
        {"a*b", false, false},
        // Chat lines take everything from U+3131 to U+D7A3: CJK ideographs, but not kana.
        {"かな", false, false},
        {"漢字", false, true},
        {"ｱ", false, false},  // half-width kana lie past the range
        {"😀", false, false},
        {"a\tb", false, false},  // only the blank is set aside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::WordCheck(c.text), c.name) << c.text;
        EXPECT_EQ(Common::WordCheckChat(c.text), c.chat) << c.text;
    }
}

TEST(CommonWordCheck, SingleCharacterClasses) {
    struct Case {
        char16_t c;
        bool korean, english, integer;
    };
    // The codes sit on the edges of each range: U+ABFF and U+D7A4 lie just outside the syllables 가
    // to 힣, U+318F just past the letters that start at U+3131, and [ and / directly beside Z and 0
    // in character order.
    const Case cases[] = {
        {u'가', true, false, false},   {u'힣', true, false, false},  {0xD7A4, false, false, false},
        {0xABFF, false, false, false}, {0x3131, true, false, false}, {0x318E, true, false, false},
        {0x318F, false, false, false}, {u'a', false, true, false},   {u'Z', false, true, false},
        {u'[', false, false, false},   {u'0', false, false, true},   {u'9', false, false, true},
        {u'/', false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::IsKorean(c.c), c.korean) << static_cast<int>(c.c);
        EXPECT_EQ(Common::IsEnglish(c.c), c.english) << static_cast<int>(c.c);
        EXPECT_EQ(Common::IsInteger(c.c), c.integer) << static_cast<int>(c.c);
    }
}

TEST(CommonCreateStringTime, HoursMinutesSeconds) {
    // Hours are not wrapped at a day and take a third digit when needed: 360000 / 3600 is 100.
    // 35999 and 36000 straddle the step from a padded hour to a two-digit one.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},    {60, "00:01:00"},    {3723, "01:02:03"},
        {35999, "09:59:59"}, {36000, "10:00:00"}, {86399, "23:59:59"}, {360000, "100:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Common::CreateStringTime(seconds), text) << seconds;
}

TEST(CommonReplace, EveryMarkerOrTheFirst) {
    using Replace = std::string (*)(std::string, std::string_view, std::string_view);
    const Replace all = &Common::ReplaceAll, first = &Common::ReplaceFirst;
    struct Case {
        Replace replace;
        const char* text;
        const char* marker;
        const char* value;
        const char* expected;
    };
    // Replacement must continue behind the inserted value: "#value1" put in for "#value" contains
    // the marker again, and a search from the start would never end. ReplaceFirst matches plain
    // text, not whole words, so "#value" hits the start of "#value2" and leaves "72".
    const Case cases[] = {
        {all, "#V1 opens (#V1)", "#V1", "Ardor", "Ardor opens (Ardor)"},
        {all, "no marker", "#V1", "x", "no marker"},
        {all, "#value#value", "#value", "#value1", "#value1#value1"},  // an inserted marker stays
        {all, "[DCDC00]#valueMB", "#value", "12.5", "[DCDC00]12.5MB"},
        {all, "left alone", "", "x", "left alone"},
        {first, "#value days, #value left", "#value", "3", "3 days, #value left"},
        {first, "#value1 of #value2", "#value1", "5", "5 of #value2"},
        {first, "#value2 after #value", "#value", "7",
         "72 after #value"},  // the first match, a longer one too
        {first, "no marker", "#value", "x", "no marker"},
        {first, "left alone", "", "x", "left alone"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.replace(c.text, c.marker, c.value), c.expected) << c.text;
}

TEST(CommonContAngle, DirectionsFromUp) {
    struct Case {
        engine::Vector3 from, to;
        float degrees;
    };
    // Angles run counterclockwise from up. With the target to the left the plain angle is
    // expected, 90 for (-1, 0); otherwise it is taken from 359.9, so right gives 359.9 - 90 =
    // 269.9 and down 359.9 - 180 = 179.9.
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}, 359.9f}, {{0, 0, 0}, {1, 0, 0}, 269.9f}, {{0, 0, 0}, {0, -1, 0}, 179.9f},
        {{0, 0, 0}, {-1, 0, 0}, 90.0f}, {{2, 2, 0}, {1, 3, 0}, 45.0f},  {{0, 0, 0}, {5, 5, 0}, 314.9f},
        {{1, 1, 0}, {1, 1, 0}, 269.9f},  // no direction: a right angle to up
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Common::ContAngle2(c.from, c.to), c.degrees, 1e-3f) << c.to.x << "," << c.to.y;
        // Pins ContAngle to the result of ContAngle2, whose values the line above checks.
        EXPECT_FLOAT_EQ(Common::ContAngle(c.from, c.to), Common::ContAngle2(c.from, c.to));
    }
}

TEST(CommonPlatformPaths, BundleFolderAndDocumentsFile) {
    using P = Common::RuntimePlatform;
    EXPECT_EQ(Common::GetPlatformPath(P::IPhonePlayer), "AssetBundle/iOS/");
    EXPECT_EQ(Common::GetPlatformPath(P::Android), "AssetBundle/AOS/");
    EXPECT_EQ(Common::GetPlatformPath(), "AssetBundle/AOS/");

    // Here two levels, Data and Game.app, are dropped before Documents is added; the two cases
    // that follow drop only the last folder.
    EXPECT_EQ(Common::pathForDocumentsFile("a.txt", P::IPhonePlayer, "/var/app/Game.app/Data"),
              "/var/app/Documents/a.txt");
    EXPECT_EQ(Common::pathForDocumentsFile("a.txt", P::Android, "/data/files/game"), "/data/files/a.txt");
    EXPECT_EQ(Common::pathForDocumentsFile("a.txt", P::Other, "/home/u/.local/gameclient"),
              "/home/u/.local/a.txt");
    // A name with a slash or backslash in it, or "..", is refused, so a file name cannot lead out
    // of the folder or into another one.
    for (const char* bad : {"", "../a.txt", "sub/a.txt", "/etc/passwd", "a\\b", ".."}) {
        EXPECT_EQ(Common::pathForDocumentsFile(bad, P::Other, "/home/u/data"), "") << bad;
    }
}

}  // namespace

#include "engine/core/GameObject.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/testing/EngineFixture.h"

namespace {

class CommonReAssignShader : public engine::testing::EngineFixture {};

TEST_F(CommonReAssignShader, MaterialsBelowTheObjectGetTheLoadedShaderOfTheirName) {
    auto* root = engine::GameObject::Create("PF_SkillEffect");
    auto* hidden = engine::GameObject::Create("Smoke");
    hidden->transform()->SetParent(root->transform());
    // The child is inactive so that the test fails if the walk skips inactive objects.
    hidden->SetActive(false);
    auto* particles = hidden->AddComponent<engine::ParticleSystem>();
    auto* line = root->AddComponent<engine::LineRenderer>();
    // Materials from a bundle carry shader records of their own, not the loaded ones.
    auto stray = std::make_shared<engine::Shader>("Particles/Additive");
    particles->renderer.material = std::make_shared<engine::Material>(stray);
    line->material = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Unlit/Color"));
    // Shares stray with the particle material and must keep it, which shows that materials are
    // repointed one by one and the shared shader record is not what changes.
    auto* other = engine::GameObject::Create("Elsewhere")->AddComponent<engine::LineRenderer>();
    other->material = std::make_shared<engine::Material>(stray);

    Common::ReAssignShader(root);
    // A null object must be accepted without effect.
    Common::ReAssignShader(nullptr);
    // Both shaders bear the same name, so the comparison is by identity: only the record that
    // Shader::Find returns will do.
    EXPECT_EQ(particles->renderer.material->shader(), engine::Shader::Find("Particles/Additive"));
    EXPECT_EQ(line->material->shader(), engine::Shader::Find("Unlit/Color"));
    EXPECT_EQ(other->material->shader(), stray) << "outside the object";
}

}  // namespace
