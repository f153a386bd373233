#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "engine/platform/Random.h"

namespace engine {
namespace {

struct NumberCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(FormatNumber, StandardAndCustomFormatsOfDoubles) {
    const NumberCase cases[] = {
        {1234567.0, "N0", "1,234,567"},
        {1234.5678, "N0", "1,235"},
        {-1234.0, "N0", "-1,234"},
        {999.5, "N0", "1,000"},  // exact tie, odd neighbour: up
        {2.5, "N0", "2"},        // exact ties go to the even neighbour
        {3.5, "N0", "4"},
        {-2.5, "N0", "-2"},
        {0.5, "N0", "0"},
        {-0.4, "N0", "0"},  // rounds to zero: no sign
        {1234.56, "N1", "1,234.6"},
        {0.25, "N1", "0.2"},
        {0.35, "N1", "0.3"},  // 0.34999999999999997...
        {0.45, "N1", "0.5"},  // 0.45000000000000001...
        {1234.5, "N", "1,234.50"},
        {1.25, "F1", "1.2"},
        {1.35, "F1", "1.4"},
        {-0.04, "F1", "0.0"},
        {12345.67, "F1", "12345.7"},
        {1.005, "F2", "1.00"},  // 1.00499999999999989...
        {0.125, "F2", "0.12"},
        {0.375, "F2", "0.38"},
        {9.995, "F2", "9.99"},  // 9.99499999999999957...
        {99.96, "F1", "100.0"},
        {2.675, "F2", "2.67"},  // 2.67499999999999982...
        {0.15, "N1", "0.1"},    // 0.14999999999999999...
        {123456789.123, "N2", "123,456,789.12"},
        {1e16, "N0", "10,000,000,000,000,000"},
        {0.1, "F20", "0.10000000000000000555"},
        {1e21, "F0", "1000000000000000000000"},
        {0.5, "P1", "50.0%"},
        {0.125, "P0", "12%"},
        {0.0001234, "P4", "0.0123%"},
        {1234.5, "P1", "123,450.0%"},
        {5.5, "00", "06"},
        {4.5, "00", "04"},
        {0.0, "#,###", ""},
        {0.4, "#,###", ""},
        {1234567.0, "#,###", "1,234,567"},
        {-1234.0, "#,###", "-1,234"},
        {0.0, "#,##0", "0"},
        {999.0, "#,##0", "999"},
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {0.5, "#.##", ".5"},
        {0.25, "0%", "25%"},
        {1234567890.0, "#,##0,,", "1,235"},
        {-5.0, "#;(#);zero", "(5)"},
        {0.0, "#;(#);zero", "zero"},
        {-0.2, "0;(0)", "0"},
        {5.0, "'#'0", "#5"},
        {5.0, "\\#0", "#5"},
        {5551234567.0, "(###) ###-####", "(555) 123-4567"},
        {12.0, "0.00 pts", "12.00 pts"},
        {1234.5678, "E2", "1.23E+003"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1.0 / 3, "G4", "0.3333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected);
    }
}

TEST(FormatNumber, IntegerFormats) {
    struct Case {
        std::int64_t value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {0, "", "0"},
        {-42, "", "-42"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {1234567, "N0", "1,234,567"},
        {-1234, "N0", "-1,234"},
        {5, "F1", "5.0"},
        {7, "D2", "07"},
        {123, "D2", "123"},
        {-5, "D2", "-05"},
        {0, "D2", "00"},
        {3, "00", "03"},
        {0, "#,###", ""},
        {1000, "#,###", "1,000"},
        {0, "#,##0", "0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {12, "P0", "1,200%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected);
    }
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
}

TEST(FormatNumber, DefaultTextOfFloatsAndDoubles) {
    struct FloatCase {
        float value;
        const char* expected;
    };
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1.0f / 3, "0.3333333"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {100.0f, "100"},
        {-2.5f, "-2.5"},
        {1e7f, "1E+07"},
        {1234567.5f, "1234568"},  // exact tie: to even
        {1234568.5f, "1234568"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {3.4028235e38f, "3.402823E+38"},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(ToText(c.value), c.expected) << c.expected;
    }
    struct DoubleCase {
        double value;
        const char* expected;
    };
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-1e-7, "-1E-07"},
        {static_cast<double>(0.1f), "0.100000001490116"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(ToText(c.value), c.expected) << c.expected;
    }
    EXPECT_EQ(ToText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity(), "N0"), "-Infinity");
    EXPECT_EQ(ToText(42), "42");
}

TEST(FormatNumber, FloatsFormatTheirExactValue) {
    EXPECT_EQ(FormatNumber(0.03f, "P1"), "3.0%");   // 0.0299999993...
    EXPECT_EQ(FormatNumber(12.25f, "F1"), "12.2");  // exact tie
    EXPECT_EQ(FormatNumber(0.15f, "F1"), "0.2");    // 0.150000006...
    EXPECT_EQ(FormatNumber(2.5f, "N0"), "2");
    EXPECT_EQ(FormatNumber(123456.7f, "N1"), "123,456.7");
    EXPECT_EQ(FormatNumber(0.1f, "F10"), "0.1000000015");
    EXPECT_EQ(FormatNumber(1234567.0f, "N0"), "1,234,567");
    EXPECT_EQ(FormatNumber(16777217.0f, "N0"), "16,777,216");  // not a float: the nearest one
}

// The C library's printf also rounds the exact binary value with ties to even, and its %g follows
// the same plain-or-scientific rule as "G", so it is an independent check over many values.
std::string Printf(const char* format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::string text = buffer;
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);  // a value rounded to zero prints without its sign here
    }
    for (char& c : text) {
        c = c == 'e' ? 'E' : c;
    }
    return text;
}

// The values of one stream, checked a quarter a test: the draws before a quarter are made and passed
// over, so each quarter checks the very values it held in one long run.
constexpr int kManyValues = 20000;
constexpr int kQuarter = kManyValues / 4;

class OverManyValues : public ::testing::TestWithParam<int> {};

TEST_P(OverManyValues, AgreesWithPrintf) {
    const int from = GetParam() * kQuarter;
    RandomSource random(20240501);
    for (int i = 0; i < from + kQuarter; ++i) {
        // Values of every size, many of them on or near decimal ties.
        const int magnitude = random.Range(-8, 12);
        const int digits = random.Range(1, 10);
        double value = static_cast<double>(random.Range(0, 1000000000)) / std::pow(10.0, digits);
        value *= std::pow(10.0, magnitude - 3);
        if (random.Range(0, 2) == 0) {
            value = -value;
        }
        if (i < from) {
            continue;
        }
        const float single = static_cast<float>(value);
        for (int decimals = 0; decimals <= 4; ++decimals) {
            const std::string format = "F" + std::to_string(decimals);
            const std::string c = "%." + std::to_string(decimals) + "f";
            ASSERT_EQ(FormatNumber(value, format), Printf(c.c_str(), value)) << format << " of " << value;
            ASSERT_EQ(FormatNumber(single, format), Printf(c.c_str(), single))
                << format << " of float " << single;
        }
        ASSERT_EQ(ToText(single), Printf("%.7G", single)) << "float " << single;
        ASSERT_EQ(ToText(value), Printf("%.15G", value)) << value;
    }
}

INSTANTIATE_TEST_SUITE_P(FormatNumber, OverManyValues, ::testing::Range(0, kManyValues / kQuarter),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Values" + std::to_string(info.param * kQuarter) + "To" +
                                    std::to_string((info.param + 1) * kQuarter - 1);
                         });

TEST(FormatDate, CustomAndStandardForms) {
    const DateTime value = DateTime(2024, 3, 7, 13, 5, 9).AddTicks(1234567);
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"HH:mm", "13:05"},
        {"yyyy-MM-dd", "2024-03-07"},
        {"yyyy.MM.dd", "2024.03.07"},
        {"MM/dd/yyyy HH:mm:ss", "03/07/2024 13:05:09"},
        {"yyyy-MM-dd hh:mm:ss", "2024-03-07 01:05:09"},
        {"yyyy/MM/dd hh:mm", "2024/03/07 01:05"},
        {"s", "2024-03-07T13:05:09"},
        {"", "03/07/2024 13:05:09"},
        {"G", "03/07/2024 13:05:09"},
        {"d", "03/07/2024"},
        {"t", "13:05"},
        {"T", "13:05:09"},
        {"%d", "7"},
        {"M/d/yy", "3/7/24"},
        {"h:mm tt", "1:05 PM"},
        {"h:mm t", "1:05 P"},
        {"ddd, MMM d", "Thu, Mar 7"},
        {"dddd d MMMM", "Thursday 7 March"},
        {"HH:mm:ss.fff", "13:05:09.123"},
        {"ss.fffffff", "09.1234567"},
        {"ss.FFFFFFF", "09.1234567"},
        {"'at' HH\\h", "at 13h"},
        {"yyyyMMdd", "20240307"},
        {"D", "Thursday, 07 March 2024"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDate(value, c.format), c.expected) << c.format;
    }
    EXPECT_EQ(FormatDate(DateTime(2009, 1, 2), "yy hh tt ss.FFF"), "09 12 AM 00");
    EXPECT_EQ(FormatDate(DateTime(2024, 3, 7, 12, 0, 0), "hh tt"), "12 PM");
    EXPECT_EQ(FormatDate(DateTime::SpecifyKind(value, DateTimeKind::Utc), "o"),
              "2024-03-07T13:05:09.1234567Z");
    EXPECT_EQ(FormatDate(value, "o"), "2024-03-07T13:05:09.1234567");
    EXPECT_EQ(FormatDate(DateTime(5, 1, 1), "yyyy"), "0005");
}

TEST(FormatDate, LocalKindCarriesTheConfiguredOffset) {
    DateTime::SetLocalOffset(TimeSpan(9, 0, 0));
    DateTime local = DateTime(2024, 3, 7, 4, 5, 9, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(FormatDate(local, "o"), "2024-03-07T13:05:09.0000000+09:00");
    EXPECT_EQ(FormatDate(local, "zz"), "+09");
    EXPECT_EQ(FormatDate(local, "u"), "2024-03-07 04:05:09Z");
    DateTime::ResetLocalOffset();
}

TEST(FormatTimeSpan, ConstantAndCustomForms) {
    TimeSpan span(1, 2, 3, 4, 500);
    EXPECT_EQ(FormatTimeSpan(span), "1.02:03:04.5000000");
    EXPECT_EQ(FormatTimeSpan(span, "hh\\:mm\\:ss"), "02:03:04");
    EXPECT_EQ(FormatTimeSpan(span, "d'd 'h'h'"), "1d 2h");
    EXPECT_EQ(FormatTimeSpan(span, "ss\\.ff"), "04.50");
}

TEST(Format, CompositeTexts) {
    const DateTime date(2024, 3, 7, 13, 5, 9);
    EXPECT_EQ(Format("{0}", 5), "5");
    EXPECT_EQ(Format("{0:N0} gold", 1234567), "1,234,567 gold");
    EXPECT_EQ(Format("{1:00}:{0:00}", 5, 3), "03:05");
    EXPECT_EQ(Format("{0:#,###}", 0), "");
    EXPECT_EQ(Format("{0:#,###}", 25000), "25,000");
    EXPECT_EQ(Format("{0:D2}", 7), "07");
    EXPECT_EQ(Format("{0:s}", date), "2024-03-07T13:05:09");
    EXPECT_EQ(Format("{0} {1} {2} {3}", 0.1f, 0.1, std::string("x"), true), "0.1 0.1 x True");
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("[{0,5}][{0,-3}]", 42), "[   42][42 ]");
    EXPECT_EQ(Format("{0} and {0:F1}", 2.25), "2.25 and 2.2");
    EXPECT_EQ(Format("{0}", date), "03/07/2024 13:05:09");
    // Unreadable items stay as written instead of throwing.
    EXPECT_EQ(Format("{2} {0}", 1), "{2} 1");
    EXPECT_EQ(Format("{x} {0", 1), "{x} {0");
}

}  // namespace
}  // namespace engine
