/*
 * Checks both ends of the encrypted traffic with the game server: reading a reply body into a
 * status, result code and error text, and writing a request envelope. Most tests seal a JSON text
 * with the fixture's fixed request time, read it back with that same time and compare what comes
 * out. The time matters because the IV is derived from it, so a body opens only with the time it
 * was sealed for. The last test reads the same bodies as a tree and as tables and demands equal
 * results.
 */
#include "boot/ServerReply.h"

#include <gtest/gtest.h>

#include "boot/tests/TestConfig.h"

namespace {

using Status = ServerReply::Status;

// The base class loads the development configuration in SetUp, after the fixture is constructed.
// Sealing needs the key from it, so call Sealed from a test body, not from a member initialiser.
class ServerReplyTest : public boot_test::ConfiguredTest {
  protected:
    // Just 100 ms before midnight UTC, so a slightly later time falls in another second and on
    // another date. The .900 fraction also shows that sub-second parts do not reach the timestamp
    // text.
    const RequestTime t = RequestTime::FromUnixTimeMilliseconds(1'767'139'199'900);  // 23:59:59.900 UTC
    std::string Sealed(const std::string& json) const { return Common::EncryptPacket(json, t); }
};

TEST_F(ServerReplyTest, QuotedAndUnquotedBodiesReadAlike) {
    const std::string sealed = Sealed(R"({"data":[{"rt":"1"}]})");
    // The server's Base64 text may arrive bare or wrapped in double quotes as a JSON string; both
    // must be read. The code is the text "1" here and still has to come out as the number 1.
    for (const std::string& body : {sealed, "\"" + sealed + "\""}) {
        const ServerReply r = ServerReply::Read(body, t, ResultForm::Default());
        ASSERT_EQ(r.status, Status::Ok) << r.error;
        EXPECT_EQ(r.code, 1);
    }
}

TEST_F(ServerReplyTest, TheTimestampRefusalIsRecognisedQuotedOrNotUnlessTheCallSkipsIt) {
    for (const char* body : {"TIMESTEMP_CHECK_ERROR", "\"TIMESTEMP_CHECK_ERROR\""}) {
        // The refusal is plain text, not a sealed packet, so it has to be recognised before any
        // decryption is tried.
        EXPECT_EQ(ServerReply::Read(body, t, ResultForm::Default()).status, Status::TimestampRefused);
        // A call that skips the test tries to decrypt it, which fails without a crash.
        EXPECT_EQ(ServerReply::Read(body, t, ResultForm::Default(), false).status, Status::Unreadable);
    }
}

TEST_F(ServerReplyTest, ReadsTheCodeInEachForm) {
    // The two rows of each list hold different codes, so reading the wrong row gives a wrong
    // number. Note that rt_type is a column in data1 and also the name of a list.
    const std::string reply = Sealed(R"({
        "data":[{"rt":"-7"},{"rt":"1"}],
        "data1":[{"rt_type":"1","rt_desc":"a"},{"rt_type":"-3","rt_desc":"second"}],
        "rt_type":[{"rt":-2},{"rt":5}]})");
    struct Case {
        ResultForm form;
        int32_t code;
    };
    // Default takes the first data row (-7), while ResultList with true takes the second row of
    // its list (5 or 1). None gives 1 although the first data row says -7.
    const Case cases[] = {
        {ResultForm::Default(), -7},
        {ResultForm::ResultRows(), -3},
        {ResultForm::ResultList(), -2},
        {ResultForm::ResultList("rt_type", true), 5},
        {ResultForm::ResultList("data", true), 1},
        {ResultForm::None(), 1},
    };
    for (const auto& c : cases) {
        const ServerReply r = ServerReply::Read(reply, t, c.form);
        ASSERT_EQ(r.status, Status::Ok) << c.form.list << ": " << r.error;
        EXPECT_EQ(r.code, c.code) << c.form.list;
    }
    // The description comes from the row that supplied the code: "second" stands beside -3.
    EXPECT_EQ(ServerReply::Read(reply, t, ResultForm::ResultRows()).info.rt_desc, "second");
}

TEST_F(ServerReplyTest, UnreadableRepliesEndWithAReason) {
    const std::string good = Sealed(R"({"data":[{"rt":1}]})");
    // The cases fail at successive stages: Base64, decryption, inflation, JSON parsing, then the
    // search for the code. Cutting 16 bytes removes the first CBC block, so the next one is
    // decrypted against the IV instead of the block it was chained to. The truncated deflate
    // stream is encrypted correctly, so only inflation can fail.
    const std::pair<const char*, std::string> cases[] = {
        {"empty body", ""},
        {"bad Base64", "@@@@" + good.substr(4)},
        {"bad padding", PacketCipher::Base64Encode(PacketCipher::Base64Decode(good).substr(16))},
        {"wrong time IV", Common::EncryptPacket(R"({"data":[{"rt":1}]})",
                                                RequestTime::FromUnixTimeMilliseconds(1'767'139'200'300))},
        {"truncated deflate",
         PacketCipher::Base64Encode(PacketCipher::AesCbcEncrypt(
             PacketCipher::RawDeflate(R"({"data":[{"rt":1}],"pad":")" + std::string(500, 'p') + "\"}")
                 .substr(0, 9),
             Define::Ins().aesKey, Common::TimeIV(t)))},
        {"not JSON", Sealed("<html>502 Bad Gateway</html>")},
        {"JSON but not an object", Sealed("[1,2,3]")},
        {"missing list", Sealed(R"({"UserData":[]})")},
        {"empty list", Sealed(R"({"data":[]})")},
        {"list is not a list", Sealed(R"({"data":{"rt":1}})")},
        {"code is not a number", Sealed(R"({"data":[{"rt":"ok"}]})")},
        {"code is null", Sealed(R"({"data":[{"rt":null}]})")},
    };
    for (const auto& [name, body] : cases) {
        const ServerReply r = ServerReply::Read(body, t, ResultForm::Default());
        EXPECT_EQ(r.status, Status::Unreadable) << name;
        EXPECT_FALSE(r.error.empty()) << name;
        // Holds even where the JSON itself parsed, as with a missing list: a caller never gets
        // half a result.
        EXPECT_TRUE(r.reply.is_null()) << name;
        // The error text must not give away the AES key.
        EXPECT_EQ(r.error.find(Define::Ins().aesKey), std::string::npos);
    }
}

TEST_F(ServerReplyTest, AReplyAfterMidnightOpensWithTheRequestTimesIv) {
    // The reply was sealed with the request's IV (23:59:59); reading it with the time it arrived fails.
    const std::string body = Sealed(R"({"data":[{"rt":1}]})");
    EXPECT_EQ(ServerReply::Read(body, t, ResultForm::Default()).status, Status::Ok);
    // This is only 200 ms after the request time, but already 00:00:00 of the next day.
    EXPECT_EQ(ServerReply::Read(body, RequestTime::FromUnixTimeMilliseconds(1'767'139'200'100),
                                ResultForm::Default())
                  .status,
              Status::Unreadable);
}

TEST_F(ServerReplyTest, AnEmptyFormTravelsAsEmptyBraces) {
    // A default-made form and an explicit empty object must look the same to the server.
    for (const Form& form : {Form(), Form::object()}) {
        const auto envelope = nlohmann::json::parse(Common::WriteEnvelope(form, t));
        EXPECT_EQ(Common::DecryptPacket(envelope["contents"].get<std::string>(), t), "{}");
    }
}

TEST_F(ServerReplyTest, TheEnvelopeHoldsTsThenContentsAndOpensOnTheServerSide) {
    Form form;
    form["player_uid"] = 1042;
    form["account_id"] = "0123456789";
    const std::string text = Common::WriteEnvelope(form, t);
    // The order is checked on the raw text because nlohmann::json sorts its keys when parsing,
    // which would put contents before ts.
    EXPECT_EQ(text.find("{\"ts\":\""), 0u);
    EXPECT_LT(text.find("\"ts\""), text.find("\"contents\""));
    const auto envelope = nlohmann::json::parse(text);
    EXPECT_EQ(envelope.size(), 2u);
    // The ts field is decrypted without a time: the receiver needs it first to derive the IV that
    // opens contents.
    EXPECT_EQ(Common::DecryptPacket(envelope["ts"].get<std::string>()), "12/30/2025 23:59:59");
    // The form keeps its order ("player_uid" first).
    EXPECT_EQ(Common::DecryptPacket(envelope["contents"].get<std::string>(), t),
              R"({"player_uid":1042,"account_id":"0123456789"})");
    // The time is rebuilt from the ts text, which has whole seconds, so the .900 of the request
    // time is lost. The IV must therefore not depend on anything finer than a second.
    const Common::OpenedEnvelope opened = Common::OpenEnvelope(text);
    EXPECT_EQ(opened.time.ToString(), "12/30/2025 23:59:59");
    EXPECT_EQ(opened.form["player_uid"], 1042);
    // Two envelopes of the same second share the time IV.
    EXPECT_EQ(Common::TimeIV(opened.time), Common::TimeIV(t));
}

// A reply of tables is read by simdjson into a row document rather than a tree; the result code and
// every refusal read as they do for the tree, and an unreadable reply keeps no document.
TEST_F(ServerReplyTest, AReplyOfTablesReadsAsItsTreeDoes) {
    const std::string codes = R"({
        "data":[{"rt":"-7"},{"rt":"1"}],
        "data1":[{"rt_type":"1","rt_desc":"a"},{"rt_type":"-3","rt_desc":"second"}],
        "rt_type":[{"rt":-2},{"rt":5}]})";
    // No expected results are listed; the tree's reading is the reference, since a body may be
    // fine for one form and unreadable for another. Among the edge cases are an object without its
    // closing brace, a row that is not an object, and 2147483648, one more than int32_t can hold.
    const std::string bodies[] = {
        codes,
        R"({"data":[{"rt":1}],"p_unit":[{"unit_uid":1}]})",
        R"({"data" : [ { "rt" : 1 , "x" : [1,{"y":2}] } ] })",
        R"({"data":[{"rt":"1"}]})",
        "<html>502 Bad Gateway</html>",
        "[1,2,3]",
        "",
        R"({"data":[{"rt":1}])",
        R"({"UserData":[]})",
        R"({"data":[]})",
        R"({"data":{"rt":1}})",
        R"({"data":null})",
        R"({"data":[7]})",
        R"({"data":[{"rt":"ok"}]})",
        R"({"data":[{"rt":null}]})",
        R"({"data":[{"rt":1.5}]})",
        R"({"data":[{"rt":"2147483648"}]})",
    };
    const ResultForm forms[] = {ResultForm::Default(),
                                ResultForm::ResultRows(),
                                ResultForm::ResultList(),
                                ResultForm::ResultList("rt_type", true),
                                ResultForm::ResultList("data", true),
                                ResultForm::None()};
    for (const std::string& body : bodies) {
        for (const ResultForm& form : forms) {
            SCOPED_TRACE(body + " / " + form.list);
            const ServerReply tree = ServerReply::Read(Sealed(body), t, form);
            // Tables wraps the same form, so the rule for finding the code stays equal and only
            // the way of parsing differs.
            const ServerReply tables = ServerReply::Read(Sealed(body), t, ResultForm::Tables(form));
            // A mismatch ends the test here, because the branch below judges both replies by the
            // tree's status.
            ASSERT_EQ(tables.status, tree.status) << tables.error << " | " << tree.error;
            EXPECT_TRUE(tables.reply.is_null()) << "no tree is built";
            if (tree.status == Status::Ok) {
                EXPECT_EQ(tables.code, tree.code);
                EXPECT_EQ(tables.info.rt_desc, tree.info.rt_desc);
                EXPECT_NE(tables.tables, nullptr);
            } else {
                EXPECT_EQ(tables.tables, nullptr);
                EXPECT_FALSE(tables.error.empty());
            }
        }
    }
}

}  // namespace
