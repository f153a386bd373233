/*
 * Checks the value types and field readers the engine builds on: colours, angles and rotations,
 * JSON forms, rectangles and bounds. Each test builds its values in place and compares them with
 * results worked out by hand, so the tests share no state and can run in any order. The JSON tests
 * also fix the error contract: a value of the wrong type throws AssetError with the field's name
 * in its message, while an absent field only returns false.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Serialize.h"

namespace engine {
namespace {

TEST(CoreMath, ColorHexParsingAndPrinting) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Six or eight hex digits parse, in either case and with an optional '#'; without the last two
    // digits alpha is 1. Three digits, seven digits, a letter past 'f' and empty text give
    // nullopt.
    const Case cases[] = {
        {"ff0000", Color(1, 0, 0, 1)},
        {"00FF0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#0000ff", Color(0, 0, 1, 1)},
        {"fff", std::nullopt},
        {"gg0000", std::nullopt},
        {"ff00000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        auto got = Color::FromHex(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << c.text;
        }
    }
    // Bytes read as the hex digits of the same colour.
    EXPECT_EQ(Color::FromBytes(255, 136, 0), *Color::FromHex("FF8800"));
    EXPECT_EQ(Color::FromBytes(72, 52, 124, 128), *Color::FromHex("48347C80"));
    // Half a channel is 0.5 * 255 = 127.5, which prints as 80 (128), so printing rounds instead of
    // cutting to 7F. Alpha is printed only on request.
    EXPECT_EQ(Color(1, 0.5f, 0).ToHex(), "FF8000");
    EXPECT_EQ(Color::clear.ToHex(true), "00000000");
}

TEST(CoreMath, AnglesAndRotations) {
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::up, Vector3::forward), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::up, Vector3::right, Vector3::forward), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2(-1, 0)), 180.0f);
    // The short way round: 10 - 350 = -340, and a full turn more gives 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::up, Vector3::forward);
    // Euler angles survive a round trip through the quaternion (Z, X, Y order).
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(45, 0, 300), Vector3(0, 0, 0)}) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3f);
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Code that rounds halves
    // upward would differ on the first.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
}

TEST(CoreMath, JsonForms) {
    using nlohmann::json;
    EXPECT_EQ(json::parse("[1, 2]").get<Vector3>(), Vector3(1, 2, 0));
    EXPECT_EQ(json::parse(R"({"x": 1, "y": 2, "z": 3})").get<Vector3>(), Vector3(1, 2, 3));
    EXPECT_EQ(json::parse(R"("ff000080")").get<Color>(), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(json::parse("[0, 0, 1]").get<Color>(), Color::blue);
    EXPECT_EQ(json::parse("[1, 2, 3, 4]").get<Rect>(), Rect(1, 2, 3, 4));
    EXPECT_THROW(json::parse("[1]").get<Vector3>(), AssetError);
    EXPECT_THROW(json::parse(R"(["a", 1])").get<Vector2>(), AssetError);
    // The flag is the number 1, which a bool accepts; "7" is text, which an int refuses even
    // though it holds a digit.
    json fields = json::parse(R"({"n": 3, "s": "x", "flag": 1, "bad": "7"})");
    int n = 0;
    std::string s;
    bool flag = false;
    EXPECT_TRUE(ReadField(fields, "n", n));
    EXPECT_TRUE(ReadField(fields, "s", s));
    EXPECT_TRUE(ReadField(fields, "flag", flag));
    EXPECT_FALSE(ReadField(fields, "missing", n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(flag);
    try {
        ReadField(fields, "bad", n);
        ADD_FAILURE() << "expected an error";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("'bad'"), std::string::npos);
    }
}

// A component's fields read through a FieldReader read as ReadField reads them, whether the object was
// gathered (few keys) or is searched (many): present values, absent and null ones left alone, a wrong
// type named.
TEST(CoreMath, FieldReaderReadsAsReadFieldDoes) {
    // Five keys in the first pass and twenty-five in the second, to go through both ways of
    // looking up a field.
    for (const int extra : {0, 20}) {
        nlohmann::json fields = {{"n", 3}, {"s", "text"}, {"flag", 1}, {"none", nullptr}, {"bad", "x"}};
        for (int i = 0; i < extra; ++i)
            fields["pad" + std::to_string(i)] = i;
        const FieldReader in(fields);
        // Starts at 7 so that a null field that wrote 0 over it would show.
        int n = 0, none = 7;
        std::string s;
        bool flag = false;
        EXPECT_TRUE(in.Read("n", n)) << extra;
        EXPECT_TRUE(in.Read("s", s));
        EXPECT_TRUE(in.Read("flag", flag));
        EXPECT_FALSE(in.Read("none", none));
        EXPECT_FALSE(in.Read("missing", n));
        EXPECT_EQ(n, 3);
        EXPECT_EQ(s, "text");
        EXPECT_TRUE(flag);
        EXPECT_EQ(none, 7);
        EXPECT_EQ(in.Find("missing"), nullptr);
        try {
            in.Read("bad", n);
            ADD_FAILURE() << "expected an error";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("field 'bad'"), std::string::npos) << e.what();
        }
    }
    // Not an object: nothing to read.
    int n = 1;
    EXPECT_FALSE(FieldReader(nlohmann::json::array({1, 2})).Read("n", n));
    EXPECT_EQ(n, 1);
}

TEST(CoreMath, RectAndBounds) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({9.9f, 4.9f}));
    // The far edge is outside: x = 10 on a width of 10 is not contained, so rectangles side by
    // side do not both claim a point.
    EXPECT_FALSE(r.Contains({10, 0}));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    // The box runs from -1 to 1 on each axis, since the second argument is the full size. Taking
    // in x = 3 moves only that side.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
}

}  // namespace
}  // namespace engine
