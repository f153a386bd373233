#include "boot/RowReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "boot/RowDocument.h"

namespace rows {
namespace {

// Runs `check` on the row `text` as each reader gives it: from an nlohmann tree and from a document
// read by simdjson. Both must read alike.
void OnBothReaders(const std::string& text, std::string_view table,
                   const std::function<void(const Row&)>& check) {
    {
        SCOPED_TRACE("tree row");
        const Json json = Json::parse(text);
        check(Row(json, table));
    }
    {
        SCOPED_TRACE("document row");
        RowDocument document("{\"" + std::string(table) + "\":[" + text + "]}", "document");
        int rows = 0;
        document.EachRow(
            table, [](size_t count) { EXPECT_EQ(count, 1u); },
            [&](const Row& row) {
                ++rows;
                check(row);
            });
        EXPECT_EQ(rows, 1);
    }
}

struct IntCase {
    const char* row;
    bool ok;
    int32_t value;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.row;
}

class RowIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RowIntTest, ReadsThroughTheTextForm) {
    const auto& c = GetParam();
    OnBothReaders(c.row, "r_unit", [&c](const Row& row) {
        if (c.ok) {
            EXPECT_EQ(row.Int("v"), c.value);
        } else {
            try {
                row.Int("v");
                ADD_FAILURE() << "expected a failure for " << c.row;
            } catch (const RowError& e) {
                EXPECT_EQ(e.table(), "r_unit");
                EXPECT_EQ(e.key(), "v");
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowIntTest,
    ::testing::Values(IntCase{R"({"v":7})", true, 7}, IntCase{R"({"v":"7"})", true, 7},
                      IntCase{R"({"v":"-12"})", true, -12}, IntCase{R"({"v":2147483647})", true, 2147483647},
                      IntCase{R"({"v":2147483648})", false, 0}, IntCase{R"({"v":"7.0"})", false, 0},
                      IntCase{R"({"v":7.5})", false, 0}, IntCase{R"({"v":""})", false, 0},
                      IntCase{R"({"v":"abc"})", false, 0}, IntCase{R"({"v":null})", false, 0},
                      IntCase{R"({"w":1})", false, 0}, IntCase{R"({"v":true})", false, 0},
                      IntCase{R"({"v":[1]})", false, 0}, IntCase{R"({"v":{"a":1}})", false, 0},
                      IntCase{R"({"v":" 7 "})", true, 7}, IntCase{R"({"w":1,"v":"3","x":null})", true, 3},
                      IntCase{R"({"v":"\u0037"})", true, 7},
                      // The edges of the plain-digits reading and of the general one.
                      IntCase{R"({"v":999999999})", true, 999999999},
                      IntCase{R"({"v":1000000000})", true, 1000000000},
                      IntCase{R"({"v":-2147483648})", true, INT32_MIN}, IntCase{R"({"v":"007"})", true, 7},
                      IntCase{R"({"v":"+7"})", true, 7}, IntCase{R"({"v":"7x"})", false, 0},
                      IntCase{R"({"v":1e3})", false, 0}));

TEST(Row, FloatsUseAPointWhateverTheCulture) {
    OnBothReaders(R"({"a":"1.5","b":2,"c":0.25,"d":"1,5","e":-3.5e2})", "t", [](const Row& row) {
        EXPECT_FLOAT_EQ(row.Float("a"), 1.5f);
        EXPECT_FLOAT_EQ(row.Float("b"), 2.0f);
        EXPECT_FLOAT_EQ(row.Float("c"), 0.25f);
        EXPECT_FLOAT_EQ(row.Float("e"), -350.0f);
        EXPECT_DOUBLE_EQ(row.Double("c"), 0.25);
        EXPECT_THROW(row.Float("d"), RowError);
    });
}

// The general parse of a decimal column: an optional '+', then std::from_chars over the whole text.
template <class T>
bool GeneralDecimal(std::string_view text, T& out) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Short decimals are read without the general parse: each must still be the nearest float and double,
// bit for bit, and forms the short read does not take must still read as the general parse has them.
TEST(Row, ShortDecimalsReadAsTheGeneralParse) {
    std::vector<std::string> texts = {"0",         "-0",       "1",       "0.1",       "0.3",       "1.1",
                                      "2.675",     "-0.25",    "9999999", "999999.9",  "0.0000001", "1234567",
                                      "3.1415926", "16777217", "1.",      ".5",        "+1.5",      "1.2.3",
                                      "-",         "00.50",    "-.5",     "12345678.5"};
    for (int n = 0; n < 3000; n += 7) {
        for (size_t places = 1; places <= 6; ++places) {
            std::string digits = std::to_string(n * 7919 % 1000003);
            if (digits.size() <= places)
                digits.insert(0, places + 1 - digits.size(), '0');
            digits.insert(digits.size() - places, ".");
            texts.push_back(digits);
            texts.push_back("-" + digits);
        }
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        float f = 0;
        float fExpected = 0;
        const bool fTaken = GeneralDecimal(text, fExpected);
        ASSERT_EQ(ParseFloat(text, f), fTaken);
        if (fTaken) {
            EXPECT_EQ(std::bit_cast<uint32_t>(f), std::bit_cast<uint32_t>(fExpected));
        }
        double d = 0;
        double dExpected = 0;
        const bool dTaken = GeneralDecimal(text, dExpected);
        ASSERT_EQ(ParseDouble(text, d), dTaken);
        if (dTaken) {
            EXPECT_EQ(std::bit_cast<uint64_t>(d), std::bit_cast<uint64_t>(dExpected));
        }
    }
}

// A plain row's decimals come with their digits and scale as the row is read: each must read as the
// general parse has its text, bit for bit (the sign of a zero too), on either side of seven digits and
// with an exponent; a number JSON does not write so is no plain row.
TEST(Row, PlainRowDecimalsReadAsTheGeneralParse) {
    std::vector<std::string> texts = {
        "0.0",   "-0.0",    "-0.00",    "0.5",       "-0.5",     "163.5",     "49.0",      "0.1",
        "2.675", "-0.25",   "999999.9", "-999999.9", "0.000001", "0.0000001", "3.1415926", "12345678.5",
        "1.5e1", "-2.5E-1", "1.0e0",    "7",         "-7",       "1234567.0", "1234567.8"};
    for (int n = 0; n < 3000; n += 7) {
        std::string digits = std::to_string(n * 7919 % 1000003);
        const size_t places = 1 + static_cast<size_t>(n) % 6;
        if (digits.size() <= places)
            digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, ".");
        texts.push_back(digits);
        texts.push_back("-" + digits);
    }
    std::string rowsText;
    for (const std::string& text : texts)
        rowsText += (rowsText.empty() ? "" : ",") + std::string(R"({"id":1,"v":)") + text + "}";
    std::string buffer = rowsText;
    buffer.reserve(buffer.size() + 64);
    std::vector<std::pair<float, std::string>> read;
    ListRows::Planned({"p", buffer, buffer.data() + buffer.capacity()}).EachRow([&read](const Row& row) {
        read.emplace_back(row.Float("v"), row.Text("v"));
    });
    ASSERT_EQ(read.size(), texts.size());
    for (size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(texts[k]);
        float expected = 0;
        ASSERT_TRUE(GeneralDecimal(texts[k], expected));
        EXPECT_EQ(std::bit_cast<uint32_t>(read[k].first), std::bit_cast<uint32_t>(expected));
        EXPECT_EQ(read[k].second, texts[k]);
    }
    for (const char* refused : {"1.", ".5", "-.5", "00.5", "01.5", "1.2.3", "+1.5", "1.5e", "1.5e+", "-"}) {
        SCOPED_TRACE(refused);
        std::string text = std::string(R"({"id":1,"v":0.5},{"id":2,"v":)") + refused + "}";
        text.reserve(text.size() + 64);
        EXPECT_THROW(ListRows::Planned({"p", text, text.data() + text.capacity()}).EachRow([](const Row&) {}),
                     NotPlainRows);
    }
}

TEST(Row, TextKeepsStringsAndRendersNumbers) {
    OnBothReaders(
        R"({"a":"hello","b":42,"c":"","d":"line\nbreak \"q\" \u00e9","e":9007199254740993,"n":null})", "t",
        [](const Row& row) {
            EXPECT_EQ(row.Text("a"), "hello");
            EXPECT_EQ(row.Text("b"), "42");
            EXPECT_EQ(row.Text("c"), "");
            EXPECT_EQ(row.Text("d"), "line\nbreak \"q\" \u00e9");
            EXPECT_EQ(row.Long("e"), 9007199254740993);
            EXPECT_TRUE(row.Has("a"));
            EXPECT_FALSE(row.Has("n")) << "a null is not there";
            EXPECT_FALSE(row.Has("z"));
            EXPECT_THROW(row.Text("n"), RowError);
            // The pooled form reads alike, failures included.
            for (const char* key : {"a", "b", "c", "d"}) {
                EXPECT_EQ(row.PooledText(key), row.Text(key)) << key;
            }
            EXPECT_THROW(row.PooledText("n"), RowError);
            EXPECT_THROW(row.PooledText("z"), RowError);
        });
}

TEST(RowDocument, ListsFailNamingTheirKeyAndDamagedTextFailsAtOnce) {
    RowDocument document(R"({"a":[{"id":1},{"id":2}],"b":{},"c":null,"d":[5]})", "doc");
    std::vector<int32_t> ids;
    // Lists are found in any order, and more than once.
    for (int pass = 0; pass < 2; ++pass) {
        ids.clear();
        document.EachRow(
            "a", [](size_t) {}, [&](const Row& row) { ids.push_back(row.Int("id")); });
        EXPECT_EQ(ids, (std::vector<int32_t>{1, 2}));
        EXPECT_THROW(document.EachRow(
                         "d", [](size_t) {}, [](const Row&) {}),
                     RowError)
            << "a row that is not an object";
    }
    for (const char* key : {"b", "c", "missing"}) {
        try {
            document.EachRow(
                key, [](size_t) {}, [](const Row&) {});
            ADD_FAILURE() << key;
        } catch (const RowError& e) {
            EXPECT_EQ(e.table(), key);
        }
    }
    for (const char* text :
         {"", "not json", "[1,2]", "null", "{\"a\": [", "\"text\"", "{\"a\":[{\"id\":1]}"}) {
        EXPECT_THROW(RowDocument(text, "doc"), RowError) << text;
    }
}

// A long list is parsed in pieces, some of them ahead on workers; its rows still come in order on the
// calling thread, and a failure in a later piece comes after every row before it.
TEST(RowDocument, ALongListReadsInOrderAndFailsAtItsFirstBadRow) {
    constexpr int kRows = 6000;  // some 600 kB of text: several pieces
    auto document = [](int badRow, const std::string& bad) {
        std::string text = "{\"short\":[{\"id\":7}],\"long\":[";
        for (int i = 0; i < kRows; ++i) {
            if (i > 0)
                text += ',';
            text += i == badRow ? bad
                                : "{\"id\":" + std::to_string(i) + ",\"name\":\"row number " +
                                      std::to_string(i) + " with some text to make it longer\",\"n\":null}";
        }
        return text + "]}";
    };
    struct Case {
        const char* name;
        int badRow;  // -1: none
        std::string bad;
        const char* key;  // of the failure; "" when it names no key
    };
    const std::vector<Case> cases = {
        {"whole", -1, "", ""},
        {"bad value in a late piece", 5000, R"({"id":"x","name":"","n":null})", "id"},
        {"not an object in a late piece", 4000, "5", ""},
        {"fraction in a late piece", 3000, R"({"id":7.5,"name":"","n":null})", "id"},
        {"bad value in the first piece", 10, R"({"name":"","n":null})", "id"},
    };
    const std::thread::id caller = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowDocument doc(document(c.badRow, c.bad), "doc");
        std::vector<int32_t> ids;
        size_t counted = 0;
        bool elsewhere = false;
        auto read = [&] {
            doc.EachRow(
                "long", [&](size_t count) { counted = count; },
                [&](const Row& row) {
                    elsewhere = elsewhere || std::this_thread::get_id() != caller;
                    ids.push_back(row.Int("id"));
                    EXPECT_FALSE(row.Has("n"));
                });
        };
        const int good = c.badRow < 0 ? kRows : c.badRow;
        if (c.badRow < 0) {
            read();
        } else {
            try {
                read();
                ADD_FAILURE() << "no failure";
            } catch (const RowError& e) {
                EXPECT_EQ(e.table(), "long");
                EXPECT_EQ(e.key(), c.key);
            }
        }
        EXPECT_EQ(counted, static_cast<size_t>(kRows));
        EXPECT_FALSE(elsewhere) << "rows are taken on the calling thread";
        ASSERT_EQ(ids.size(), static_cast<size_t>(good)) << "every row before the bad one, and no other";
        for (int i = 0; i < good; ++i) {
            ASSERT_EQ(ids[static_cast<size_t>(i)], i);
        }
        // The document stays readable after a failure.
        int shortRows = 0;
        doc.EachRow(
            "short", [](size_t) {}, [&](const Row& row) { shortRows += row.Int("id"); });
        EXPECT_EQ(shortRows, 7);
    }
}

// A list handed off in pieces of whole rows, each read later on a thread of its own: the pieces give the
// list's rows in order, and the failures a read of the whole list gives.
TEST(ReadEachList, PiecesGiveTheRowsAndTheFailuresOfTheWholeList) {
    constexpr int kRows = 3000;
    std::string text = "{\"long\":[";
    for (int i = 0; i < kRows; ++i) {
        if (i > 0)
            text += ", ";
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"row " + std::to_string(i) + "\"}";
    }
    text += R"(],"empty":[],"null":null,"object":{},"bad":[{"id":1},5,{"id":2}]})";
    std::map<std::string, std::vector<ListRows>> pieces;
    ReadEachList(text, "doc", [&](ListRows& rows) {
        // "bad" a row a piece, so its rows fall in three pieces.
        rows.HandOffPieces(rows.key() == "bad" ? 1 : 1000,
                           [&](const ListRows& piece) { pieces[std::string(rows.key())].push_back(piece); });
    });

    const auto& longPieces = pieces["long"];
    ASSERT_GT(longPieces.size(), 20u);
    std::vector<std::vector<int32_t>> ids(longPieces.size());
    std::vector<std::thread> readers;
    for (size_t k = 0; k < longPieces.size(); ++k) {
        readers.emplace_back([&, k] {
            longPieces[k].EachRow([&](const Row& row) {
                ids[k].push_back(row.Int("id"));
                EXPECT_EQ(row.Text("name"), "row " + std::to_string(ids[k].back()));
            });
        });
    }
    for (auto& reader : readers)
        reader.join();
    std::vector<int32_t> joined;
    for (const auto& piece : ids) {
        EXPECT_FALSE(piece.empty()) << "every piece holds whole rows";
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    ASSERT_EQ(joined.size(), static_cast<size_t>(kRows));
    for (int i = 0; i < kRows; ++i)
        ASSERT_EQ(joined[static_cast<size_t>(i)], i);

    ASSERT_EQ(pieces["empty"].size(), 1u);
    int emptyRows = 0;
    pieces["empty"][0].EachRow([&](const Row&) { ++emptyRows; });
    EXPECT_EQ(emptyRows, 0);

    // A value that is not a list is one piece, failing as the whole list's read does.
    for (const auto& [key, reason] :
         {std::pair{"null", "list missing"}, std::pair{"object", "not a list of rows"}}) {
        ASSERT_EQ(pieces[key].size(), 1u) << key;
        try {
            pieces[key][0].EachRow([](const Row&) {});
            ADD_FAILURE() << key;
        } catch (const RowError& e) {
            EXPECT_EQ(e.table(), key);
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
    const auto& bad = pieces["bad"];
    ASSERT_EQ(bad.size(), 3u);
    std::vector<int32_t> badIds;
    bad[0].EachRow([&](const Row& row) { badIds.push_back(row.Int("id")); });
    EXPECT_THROW(bad[1].EachRow([](const Row&) {}), RowError) << "a row that is not an object";
    bad[2].EachRow([&](const Row& row) { badIds.push_back(row.Int("id")); });
    EXPECT_EQ(badIds, (std::vector<int32_t>{1, 2}));
}

// What a pass over a document tells its reader, as one text: each key heard, each row read (lists whose
// key starts with 'p' handed off in pieces of a few rows, read as they come) and each failure.
std::string PassLog(std::string text) {
    std::string log;
    auto readRows = [&log](const ListRows& rows) {
        try {
            rows.EachRow([&log](const Row& row) { log += " " + row.Text("id"); });
        } catch (const RowError& e) {
            log += " [" + e.table() + "/" + e.key() + ": " + e.what() + "]";
        }
    };
    try {
        ReadEachList(text, "doc", [&](ListRows& rows) {
            log += "\n" + std::string(rows.key()) + ":";
            if (rows.key().starts_with('p')) {
                rows.HandOffPieces(24, [&](const ListRows& piece) {
                    log += " |";
                    readRows(piece);
                });
            } else if (rows.key().starts_with('h')) {
                readRows(rows.HandOff());
            } else if (!rows.key().starts_with('u')) {  // 'u': left unread
                readRows(rows);
            }
        });
    } catch (const TextDamaged& e) {
        log += "\ndamaged [" + e.table() + "/" + e.key() + ": " + e.what() + "]";
    }
    return log;
}

// Rows whose strings hold runs of backslashes, escaped quotes and brackets at every place around the
// 32- and 64-byte marks of the text.
std::string RowsAcrossBlocks() {
    std::string rows = "[";
    for (size_t pad = 0; pad < 70; ++pad) {
        if (pad)
            rows += ",";
        rows += "{\"id\":" + std::to_string(pad) + ",\"s\":\"" + std::string(pad, 'a') +
                "\\\\\\\"]}[\\\\\",\"t\":[\"{\"]}";
    }
    return rows + "]";
}

// The lists are found by a scan of the structure, and a text the scan does not take is read by the
// parser's pass: both must tell a reader the same. A first key written with an escape sends the whole
// text to the pass; its log is the one the scan must give.
TEST(ReadEachList, TheScanTellsWhatTheParsedPassTells) {
    const std::string rows =
        R"([{"id":1,"t":"a,b"},{"id":"2","t":"x\"]}"},{"id":3,"t":"é"},{"id":4},{"id":5}])";
    struct Case {
        const char* name;
        std::string rest;         // after the first key
        bool sameHearing = true;  // false: damage the parser finds before its first key
    };
    const std::string acrossBlocks = RowsAcrossBlocks();
    const std::vector<Case> cases = {
        {"lists read, handed off and in pieces",
         ":[{\"id\":0}],\"list\":" + rows + ",\"plist\":" + rows + ",\"hlist\":" + rows + "}"},
        {"space everywhere",
         " : [ { \"id\" : 0 } ] ,\n \"plist\" :\t[ {\"id\":1} ,\r\n {\"id\":2} ] , \"pnull\" : null ,"
         " \"hnull\" : null , \"null\" : null }  \n"},
        {"values that are no lists",
         R"(:{},"obj":{"a":[1]},"pobj":{},"str":"s","pnum":-5,"t":true,"hf":false,"pempty":[],"empty":[]})"},
        {"rows that are no objects",
         R"(:[],"list":[{"id":1},5,"s",null],"plist":[{"id":1},[2],true,{"id":3}]})"},
        {"unread lists", R"(:[],"ulist":[{"x":[1,{"y":"]"}]}],"uobj":{"k":[]},"list":[{"id":9}]})"},
        {"a row error and then more rows",
         R"(:[],"plist":[{"id":1},{"id":"x"},{"id":3}],"list":[{"id":[1]},{"id":2}]})"},
        {"no colon inside a row", R"(:[],"list":[{"id":1},{"id" 2}],"plist":[{"id":1},{"id":2},{"id" 3}]})"},
        {"a later row's first key with no colon", R"(:[],"plist":[{"id":1},{"id":2},{"id" 3}],"x":[]})"},
        {"a row's first key with nothing after it",
         R"(:[],"list":[{"id":1}],"plist":[{"id":1},{"i2"},{"id":3}]})"},
        {"a row's later key with no colon", R"(:[],"plist":[{"id":1},{"id":2,"n" 3}],"x":[]})"},
        {"an object value's first key with no colon", R"(:[],"list":[{"id":1}],"hobj":{"a" 1},"x":[]})"},
        {"rows that open with no key",
         R"(:[],"plist":[{"id":1},{*id":1},{"id":2}],"hlist":[{@id":4}],"x":[{"y":[1]}]})"},
        {"a row that opens with a list", R"(:[],"plist":[{"id":1},{[1]},{"id":2}],"x":[]})"},
        {"an object value that opens with no key", R"(:[],"hobj":{1:2},"x":[]})"},
        {"a row's first value a string with a colon after it",
         R"(:[],"plist":[{"id":1},{"id":"a":7":3}],"hlhst":[{"id":4}":4}],"ulist":[{"|"{"iib"})"},
        {"a row that is a list opening with a string and a colon",
         R"(:[],"plist":[{"id":1},["a":[1],2]],"x":[]})"},
        {"a row's first value a colon", R"(:[],"plist":[{"id":1},{"id"::4}],"x":[{"y":1}]})"},
        {"a row's first value a comma", R"(:[],"plist":[{"id":1},{"id":,4}],"x":[{"y":1}]})"},
        {"a row's first value missing", R"(:[],"plist":[{"id":1},{"id":}],"x":[{"y":1}]})"},
        {"a row that is a list opening with a comma", R"(:[],"plist":[{"id":1},[,1]],"x":[{"y":1}]})"},
        {"a control byte in a value", ":[],\"pd\":1\f\f,\"n\":\"2\"}"},
        {"a control byte in a row", ":[],\"plist\":[{\"id\":1},1\f,2],\"n\":[]}"},
        {"a bracket too many in a later list",
         R"(:[],"list":[{"id":1}],"plist":[{"id":1},{"id":2}]],"x":[]})"},
        {"brackets that do not match", R"(:[],"list":[{"id":1}],"ulist":[{"id":1]}],"list2":[{"id":2}]})"},
        {"a bracket too few", R"(:[],"list":[{"id":1}],"plist":[{"id":1},{"id":2})"},
        {"no comma between rows", R"(:[],"list":[{"id":1}],"plist":[{"id":1} {"id":2}]})"},
        {"a comma after the last row", R"(:[],"list":[{"id":1}],"plist":[{"id":1},]})"},
        {"no colon after a key", R"(:[],"list":[{"id":1}],"plist" [{"id":1}]})"},
        {"two values", R"(:[],"list":[{"id":1}],"n":1 2,"list2":[]})"},
        {"text after the object", R"(:[],"list":[{"id":1}]} x)"},
        {"an escaped key later", R"(:[],"list":[{"id":1}],"pl\u0069st":[{"id":2}]})"},
        {"a string left open", R"(:[],"list":[{"id":1}],"plist":[{"id":"1}]})", false},
        {"a control byte in a string", ":[],\"list\":[{\"id\":1}],\"plist\":[{\"id\":\"1\t\"}]}", false},
        {"bytes that are no UTF-8", ":[],\"list\":[{\"id\":1}],\"plist\":[{\"id\":\"\xC3\x28\"}]}", false},
        {"damage in a row read at the pass, then a string left open",
         R"(:[{"id":1}],"list":[{"id":1,"n"a:",b"}],"x":"open})", false},
        {"damage in a row read at the pass that the pass reads past",
         ":[{\"id\":p}],\"lt\":\x01d\x01\":4}],\"}{]}"},
        {"strings with escapes and brackets across the blocks",
         ":[],\"plist\":" + acrossBlocks + ",\"x\":[]}"},
        {"a string left open across the blocks", ":[],\"plist\":" + acrossBlocks.substr(0, 150), false},
    };
    // Each way the scan looks at its blocks (where the processor has only the narrow one, twice).
    for (const bool narrow : {false, true}) {
        UseNarrowScan(narrow);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (narrow ? ", narrow" : ""));
            const std::string scanned = PassLog("{\"first\"" + c.rest);
            const std::string parsed = PassLog("{\"\\u0066irst\"" + c.rest);
            if (c.sameHearing) {
                EXPECT_EQ(scanned, parsed);
            } else {
                // The keys before the damage may be heard first; the failure is the parser's.
                EXPECT_EQ(scanned.substr(scanned.rfind('\n')), parsed.substr(parsed.rfind('\n')));
                EXPECT_NE(parsed.find("damaged [doc/"), std::string::npos) << parsed;
            }
        }
    }
    UseNarrowScan(false);
}

// The scan takes such strings in its stride with either width: the list is its own (it counted the
// rows), not left to the parser's pass, and each row holds what it was written with.
TEST(ReadEachList, TheScanReadsStringsAcrossItsBlocks) {
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "narrow" : "wide");
        UseNarrowScan(narrow);
        std::string text = "{\"plist\":" + RowsAcrossBlocks() + "}";
        std::vector<std::string> texts;
        ReadEachList(text, "doc", [&](ListRows& rows) {
            EXPECT_EQ(rows.CountedRows(), 70u);
            rows.EachRow([&](const Row& row) { texts.push_back(row.Text("s")); });
        });
        ASSERT_EQ(texts.size(), 70u);
        EXPECT_EQ(texts[63], std::string(63, 'a') + "\\\"]}[\\");
    }
    UseNarrowScan(false);
}

// A reader's own failure leaves the pass as it is, unless the text is one the parser refuses before
// it reads any key: then the failure is the damage, as it was before the scan.
TEST(ReadEachList, AReaderFailureInAnUnparsableTextIsTheDamage) {
    struct Case {
        const char* text;
        bool damaged;
    };
    for (const Case& c :
         {Case{R"({"first":[{"id":1}],"x":"y"})", false}, Case{R"({"first":[{"id":1}],"x":"open})", true}}) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        try {
            ReadEachList(text, "doc", [](ListRows&) { throw RowError("first", "id", "bad"); });
            ADD_FAILURE() << "no failure";
        } catch (const TextDamaged& e) {
            EXPECT_TRUE(c.damaged) << e.what();
            EXPECT_EQ(e.table(), "doc");
        } catch (const RowError& e) {
            EXPECT_FALSE(c.damaged) << e.what();
            EXPECT_EQ(e.table(), "first");
        }
    }
}

// The rows of a list handed off as one piece, read: each of a few keys' text (or failure) per row.
std::string PieceLog(const std::string& rowsText) {
    std::string text = "{\"p\":[" + rowsText + "]}";
    std::vector<ListRows> pieces;
    std::string log;
    try {
        ReadEachList(text, "doc", [&](ListRows& rows) {
            rows.HandOffPieces(1u << 20, [&](const ListRows& piece) { pieces.push_back(piece); });
        });
        for (const auto& piece : pieces) {
            piece.EachRow([&log](const Row& row) {
                log += "\n";
                for (const char* key : {"id", "n", "m", "e"}) {
                    log += std::string(" ") + key + "=";
                    try {
                        log += row.Has(key) ? "<" + row.Text(key) + ">" : "-";
                    } catch (const RowError& e) {
                        log += e.what();
                    }
                    // The numbers too: the plain reader gives an integer's value as it meets it.
                    for (const bool asFloat : {false, true}) {
                        try {
                            log += asFloat ? " f" + std::to_string(std::signbit(row.Float(key)) ? -1 : 1) +
                                                 ":" + std::to_string(row.Float(key))
                                           : " i" + std::to_string(row.Int(key));
                        } catch (const RowError& e) {
                            log += std::string(" !") + e.what();
                        }
                    }
                }
            });
        }
    } catch (const RowError& e) {
        log += std::string("\nfailed: ") + e.what();
    }
    return log;
}

// Plain rows are read straight from the text; a piece with a row that is not plain (here the one with a
// nested value, put first) is read by the parser. Either way a row reads alike, and a row that is not
// JSON fails alike.
TEST(ListRowsPiece, PlainRowsReadAsTheParserReadsThem) {
    const std::string parsedRow = R"({"z":[1]})";
    const std::vector<std::string> rows = {
        R"({"id":1,"n":"plain"})",
        R"({"id":-0,"n":999999999,"m":-999999999,"e":0})",
        R"({"id":1234567890,"n":-2147483648,"m":2147483648,"e":-12345678901})",
        R"({"id":1.0,"n":1e2,"m":"7","e":16777217})",
        // Digits on either side of a word of eight, and a fraction or exponent after eight.
        R"({"id":12345678,"n":123456789,"m":-87654321,"e":1234567})",
        R"({"id":12345678.5,"n":99999999e1,"m":-10000000,"e":90000009})",
        // One and two digits, read apart from the word of eight.
        R"({"id":5,"n":-7,"m":42,"e":-10,"z":0})",
        R"({"id":9.5,"n":12.25,"m":3e1,"e":10E-1,"z":-0.0})",
        R"({"id":00})",
        R"({"id":-01})",
        R"({"id":1x})",
        R"({"id":12x})",
        // Rows laid out apart: each key tried as the one in its place before, which may be a prefix
        // or an extension of it, or differ in its last byte past sixteen or thirty-two bytes.
        R"({"id":1,"n":2},{"idx":3,"n":4},{"i":5,"id":6},{"n":7},{"id":8,"n":9,"m":10})",
        R"({"key_of_sixteen_a":1,"id":2},{"key_of_sixteen_b":3,"id":4},{"key_of_sixteen_":5,"n":6})",
        R"({"a_key_that_runs_past_thirty_two_bytes_1":1,"id":2},{"a_key_that_runs_past_thirty_two_bytes_2":3,"id":4})",
        // The colon after a key tried as it lay in the row before, laid apart from it or not.
        R"({"id":1,"n":2},{"id" :3,"n": 4},{"id":5,"n" :6})",
        R"({"id" :1},{"id":2})",
        " { \"id\" : 2 ,\n\t\"n\" : \"a b\" } ",
        R"({"id":-0.5e+3,"n":0,"m":10.25,"e":1E5})",
        R"({"id":true,"n":false,"m":null})",
        R"({"id":"a\"b\\c\/d\n\t\b\f\r","n":"\\"})",
        R"({"id":"\u00e9"})",
        R"({"id":"x\\"})",
        R"({})",
        R"({"id":1,"id":2,"n":""})",
        "{\"id\":\"\xC3\xA9\xED\x95\x9C\"}",
        R"({"id":01})",
        R"({"id":1.})",
        R"({"id":.5})",
        R"({"id":-})",
        R"({"id":1e})",
        R"({"id":tru})",
        R"({"id":nul})",
        R"({"id":truex})",
        R"({"id":x})",
        R"({"id":+1})",
        R"({"id":1,})",
        R"({"id" 1})",
        R"({"id":1 "n":2})",
        R"({"id":"a\x"})",
        R"({"i\u0064":1})",
        "{\"id\":\"a\tb\"}",
        R"(5)",
        R"("s")",
        R"([1])",
    };
    const std::string parsedLog = PieceLog(parsedRow);
    for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        const std::string plain = PieceLog(row + "," + row);
        const std::string parsed = PieceLog(parsedRow + "," + row + "," + row);
        if (parsed.starts_with("\nfailed:")) {  // at the pass, before any piece is read
            EXPECT_EQ(plain, parsed);
            continue;
        }
        ASSERT_EQ(parsed.substr(0, parsedLog.size()), parsedLog);
        EXPECT_EQ(plain, parsed.substr(parsedLog.size()));
    }
}

// Plain rows are read a few at a time; from the first row that is not plain on (at the start of a go or
// within one, after many plain rows) the rest goes to the parser, and the rows and the failure are the
// same as when the parser reads the whole piece.
TEST(ListRowsPiece, RowsAfterTheFirstThatIsNotPlainAreTheParsers) {
    const std::string parsedRow = R"({"z":[1]})";
    const std::string parsedLog = PieceLog(parsedRow);
    std::string twoFields;  // 600 fields
    std::string oneField;   // 256 fields
    for (int i = 0; i < 300; ++i)
        twoFields += R"({"id":)" + std::to_string(i) + R"(,"n":"t"},)";
    for (int i = 0; i < 256; ++i)
        oneField += R"({"id":)" + std::to_string(i) + "},";
    const std::vector<std::string> tails = {
        R"({"id":1})",
        parsedRow + R"(,{"id":2,"n":"after"})",
        R"({"id":"\u00e9"},{"id":3})",
        R"({"id":4,"n":[5]},{"id":6},{"id":7})",
        R"({"id":1 "n":2},{"id":8})",
        R"({"id":9,})",
        // A key held twice: which one a look-up finds follows where the look-ups of the rows before found
        // theirs.
        R"({"id":"x","n":[1],"id":null})",
    };
    for (const std::string& lead : {twoFields, oneField}) {
        for (const std::string& tail : tails) {
            SCOPED_TRACE(tail);
            const std::string rowsText = lead + tail;
            const std::string plain = PieceLog(rowsText);
            const std::string parsed = PieceLog(parsedRow + "," + rowsText);
            ASSERT_FALSE(parsed.starts_with("\nfailed:"));
            ASSERT_EQ(parsed.substr(0, parsedLog.size()), parsedLog);
            EXPECT_EQ(plain, parsed.substr(parsedLog.size()));
            EXPECT_GE(std::count(plain.begin(), plain.end(), '\n'), 257);
        }
    }
}

// The plan of a document of lists: each list's key and the text between its brackets, found with no
// read of the rows, whether its parts are written with whitespace between them or none; a document with
// anything else between them has none. A "]" in a string, or a nested list that looks like the end of
// one, may mislead the plan: the rows' read tells (see below).
TEST(PlanLists, FindsTheListsOfADocumentOfLists) {
    const struct {
        std::string text;
        const char* plan;  // null: no plan
    } cases[] = {
        {R"({"a":[{"x":1},{"x":2}],"b":[],"c":[{"y":"z"}]})", R"(a={"x":1},{"x":2} b= c={"y":"z"})"},
        {R"({"only":[{"x":1}]})", R"(only={"x":1})"},
        {R"({"a":[{"s":"]"},{"t":"],"},{"u":"]}"}],"b":[1]})", R"(a={"s":"]"},{"t":"],"},{"u":"]}"} b=1)"},
        // Misled: the plan ends the list at the nested one, whose rows are then no plain rows.
        {R"({"a":[{"n":{"b":[1],"c":[2]}}],"d":[]})", R"(a={"n":{"b":[1 c=2]}} d=)"},
        {R"({ "a":[]})", "a="},
        {R"({"a": []})", "a="},
        {R"({"a":[] })", "a="},
        {"{\"a\":[]}\n", "a="},
        {"\r\n\t{ \"a\" :\t[ {\"x\": 1},\n  {\"x\": 2}\n ],\n \"b\": [ ] }\n",
         "a= {\"x\": 1},\n  {\"x\": 2}\n  b= "},
        {"{\"a\":[]\f}", nullptr},  // not JSON whitespace
        {"{\"a\"\v:[]}", nullptr},
        // Misled too: no comma after the first list, so it runs on to the last "]".
        {R"({"a":[] "b":[]})", R"(a=] "b":[)"},
        {R"({"a":[],"n":1})", nullptr},
        {R"({"n":1,"a":[]})", nullptr},
        {R"({"a\u0062":[]})", nullptr},
        {"{\"\xC3\x28\":[]}", nullptr},
        {R"({"a":[{"x":1}])", nullptr},
        {R"({})", nullptr},
        {R"([{"a":1}])", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        std::vector<PlannedList> lists;
        const bool planned = PlanLists(text, lists);
        ASSERT_EQ(planned, c.plan != nullptr);
        if (!planned)
            continue;
        std::string plan;
        for (const auto& list : lists) {
            plan += (plan.empty() ? "" : " ") + std::string(list.key) + "=" + std::string(list.rows);
        }
        EXPECT_EQ(plan, c.plan);
    }
}

TEST(PlanLists, CutsPiecesWhereARowLikelyStarts) {
    const std::string rowsText = R"({"a":1},{"b":"},{"},{"c":[{"d":1},{"e":2}]})";
    EXPECT_EQ(GuessRowStart(" {\"a\":1} ,\n {\"b\":2}", 0), 12u) << "at the brace, past the whitespace";
    EXPECT_EQ(GuessRowStart(R"({"a":1} x,{"b":2})", 0), 17u) << "only whitespace around the comma";
    EXPECT_EQ(GuessRowStart(rowsText, 0), 8u);
    EXPECT_EQ(GuessRowStart(rowsText, 8), 16u) << "a guess: this one lies in a string";
    EXPECT_EQ(GuessRowStart(rowsText, 17), 20u);
    EXPECT_EQ(GuessRowStart(rowsText, 21), 34u) << "and this one in a nested list";
    EXPECT_EQ(GuessRowStart(rowsText, 35), rowsText.size());
    EXPECT_EQ(GuessRowStart("", 0), 0u);

    // Pieces of at least the size asked for, joined by the commas they were cut before.
    const std::vector<std::pair<size_t, size_t>> cuts = {{1, 5}, {9, 3}, {16, 2}, {SIZE_MAX, 1}};
    for (const auto& [bytes, count] : cuts) {
        SCOPED_TRACE(bytes);
        std::vector<std::string> pieces;
        EachPlannedPiece({"p", rowsText}, bytes, [&](const PlannedList& piece) {
            EXPECT_EQ(piece.key, "p");
            pieces.emplace_back(piece.rows);
        });
        std::string joined;
        for (const auto& piece : pieces)
            joined += (joined.empty() ? "" : ",") + piece;
        EXPECT_EQ(joined, rowsText);
        for (size_t k = 0; k + 1 < pieces.size(); ++k)
            EXPECT_GE(pieces[k].size(), bytes);
        EXPECT_EQ(pieces.size(), count);
    }
    // Written with whitespace: each piece ends before its comma and the next starts at its row.
    std::vector<std::string> spaced;
    EachPlannedPiece({"p", "\n {\"a\":1} ,\n {\"b\":2},{\"c\":3}\n"}, 1,
                     [&](const PlannedList& piece) { spaced.emplace_back(piece.rows); });
    EXPECT_EQ(spaced, (std::vector<std::string>{"\n {\"a\":1} ", "{\"b\":2}", "{\"c\":3}\n"}));
    std::vector<std::string> none;
    EachPlannedPiece({"p", ""}, 4, [&](const PlannedList& piece) { none.emplace_back(piece.rows); });
    EXPECT_EQ(none, std::vector<std::string>{""}) << "an empty list is one piece of no rows";
}

// A planned list reads plain rows as a piece of the pass does, and refuses, rather than parses, any text
// that is not such rows: a row that is not plain, a cut that is no row boundary, bytes that are no
// UTF-8. So a plan that misled is found out by the read.
TEST(PlanLists, APlannedListReadsPlainRowsAndRefusesTheRest) {
    std::string buffer;
    const auto planned = [&buffer](const std::string& rowsText) {
        buffer = rowsText;
        buffer.reserve(buffer.size() + 64);
        std::vector<std::string> ids;
        ListRows::Planned({"p", buffer, buffer.data() + buffer.capacity()}).EachRow([&ids](const Row& row) {
            ids.push_back(row.Text("id"));
        });
        return ids;
    };
    EXPECT_EQ(planned(R"({"id":1,"n":"a"},{"id":"x\n","n":2.5},{"id":-3})"),
              (std::vector<std::string>{"1", "x\n", "-3"}));
    EXPECT_TRUE(planned("").empty());
    EXPECT_EQ(ListRows::Planned({"p", R"({"id":1},{"id":2})"}).CountedRows(), 2u) << "room to reserve";
    for (const std::string& refused : {
             std::string(R"({"id":1},{"id":[2]})"),            // a nested value
             std::string(R"({"id":1},{"id":"\u00e9"})"),       // an escape the parser reads
             std::string(R"({"id":1},{"id":"a},{)"),           // cut in a string
             std::string(R"({"id":1},{"id":{"b":[1)"),         // cut in a nested row
             std::string(R"({"id":1},5)"),                     // a row that is no object
             std::string(R"({"id":1}],"q":[{"id":2})"),        // the end of a list, and another
             std::string("{\"id\":1},{\"id\":\"\xC3\x28\"}"),  // no UTF-8
         }) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(planned(refused), NotPlainRows);
    }
    // A long list is checked a few rows at a time as it is read: a character that is no UTF-8 far into
    // it is found, and the characters of rows on either side of each cut are not refused.
    std::string many;
    for (int i = 0; i < 2000; ++i)
        many +=
            (i ? "," : "") + std::string("{\"id\":\"\xED\x95\x9C") + std::to_string(i) + "\xED\x95\x9C\"}";
    EXPECT_EQ(planned(many).size(), 2000u);
    EXPECT_THROW(planned(many + ",{\"id\":\"\xED\x95\"}"), NotPlainRows);
}

TEST(ReadList, BuildsInOrderAndNamesTheFailingTable) {
    struct Rec {
        explicit Rec(const Row& r) : id(r.Int("id")) {}
        int32_t id;
    };
    auto list = ReadList<Rec>(Json::parse(R"([{"id":3},{"id":"1"}])"), "data1");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[1].id, 1);
    EXPECT_THROW(ReadList<Rec>(Json::parse(R"([{"id":3},5])"), "data1"), RowError);
    EXPECT_THROW(List(Json::parse(R"({"data":{}})"), "data"), RowError);
    EXPECT_THROW(List(Json::parse(R"({})"), "data"), RowError);
}

}  // namespace
}  // namespace rows
