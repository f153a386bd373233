// The development server's chat relay under real sockets: clients signed on with the chat tokens of
// their sign-ins see each other's public and private messages in the order they were sent; nobody
// signs on as another player, joins a guild's channel the server does not hold them in, or sends a
// line the others take for the server's; the relay keeps serving everyone past a client that sends
// an oversized frame or goes away in the middle of one.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/services/ChatFrame.h"
#include "engine/services/NetChat.h"
#include "social/tests/chat/RelayFixture.h"

namespace {

using relay_test::Clients;
using relay_test::Frame;
using relay_test::Heard;
using relay_test::RawConnection;
using relay_test::ReadToEnd;
using relay_test::SendRaw;

// Each relay test owns a live relay and drives it from two sides: chat clients turned by
// clients_.Until, whose callbacks fill Heard logs, and raw sockets that send whatever frames the
// test builds. Log entries are colon-joined strings such as "pub:World_1:101:hello", so a test
// waits for an exact entry and then checks what must not be there. Nothing arrives unless Until
// runs, so a result is awaited before it is read. The ChatAccounts tests at the end use no sockets
// and feed server replies straight to AfterReply.
class ChatRelayTest : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so no test talks to a relay that has no
    // port.
    void SetUp() override { ASSERT_GT(relay_.port, 0); }

    // Draws a new token for the uid and returns once the relay has accepted it. The client reports
    // into `heard`, so a test declares its Heard objects before its clients and they are destroyed
    // after them.
    std::unique_ptr<engine::NetChatClient> SignOn(Heard& heard, int uid) {
        auto client = clients_.SignOn(heard, std::to_string(uid), relay_.SignIn(uid));
        // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function
        // that returns a value. The test goes on after a failure here.
        EXPECT_TRUE(clients_.Until([&heard] { return heard.connected; }));
        return client;
    }

    // 101 and 202 signed on and both told they are on `channel`.
    std::pair<std::unique_ptr<engine::NetChatClient>, std::unique_ptr<engine::NetChatClient>> TwoOn(
        Heard& heardA, Heard& heardB, const std::string& channel) {
        auto a = SignOn(heardA, 101);
        auto b = SignOn(heardB, 202);
        a->Subscribe({channel});
        b->Subscribe({channel});
        // This wait too can only record a failure and still return both clients, so callers check
        // HasFailure() before they rely on the subscriptions.
        EXPECT_TRUE(
            clients_.Until([&] { return heardA.Has("sub:" + channel) && heardB.Has("sub:" + channel); }));
        return {std::move(a), std::move(b)};
    }

    // A raw connection signed on as 303 and on "World_1"; -1 when none could be made.
    int RawOnWorld() {
        // The caller closes the returned descriptor. Both frames are written without waiting for
        // an answer; they share one stream, so the connect is read before the subscribe, but the
        // caller must still wait for an effect before assuming 303 is on the channel.
        const int raw = RawConnection(relay_.port);
        if (raw < 0)
            return raw;
        SendRaw(raw, Frame({{"op", "connect"}, {"user", "303"}, {"token", relay_.SignIn(303)}}));
        SendRaw(raw, Frame({{"op", "subscribe"}, {"channels", {"World_1"}}}));
        return raw;
    }

    // Declared before clients_ because clients_ is initialised from relay_.port, and members are
    // built in declaration order. It is also destroyed after clients_.
    relay_test::Relay relay_;
    Clients clients_{relay_.port};
};

TEST_F(ChatRelayTest, TwoClientsSeeEachOthersPublicAndPrivateMessages) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "World_1");
    // TwoOn reports its failures without stopping, so the test stops here instead of publishing to
    // a channel nobody joined.
    ASSERT_FALSE(HasFailure());

    // The return value only says that the client took the line. That it was relayed is shown by
    // the waits on both logs.
    EXPECT_TRUE(a->PublishMessage("World_1", "hello"));
    ASSERT_TRUE(clients_.Until([&] { return heardB.Has("pub:World_1:101:hello"); }));
    EXPECT_TRUE(clients_.Until([&] { return heardA.Has("pub:World_1:101:hello"); }))
        << "the sender hears its own";
    // Read after the wait on heardA, so back() is the flag of "hello" and not of an earlier state.
    EXPECT_FALSE(a->FindChannel("World_1")->systemLines.back()) << "a player's line is never the server's";

    // A private message reaches its target and comes back to its sender, both named after the partner.
    EXPECT_TRUE(b->SendPrivateMessage("101", "psst"));
    // The entry holds the partner, then the sender, then the text: 101 logs "priv:202:202:psst"
    // and 202 logs "priv:101:202:psst" for the same message.
    ASSERT_TRUE(
        clients_.Until([&] { return heardA.Has("priv:202:202:psst") && heardB.Has("priv:101:202:psst"); }));
    ASSERT_NE(a->FindPrivateChannel("202"), nullptr);
    EXPECT_EQ(a->FindPrivateChannel("202")->messages.back(), "psst");

    // Friends hear each other's status.
    a->AddFriends({"202"});
    // Status 2 arrives before b has set any status: adding an already connected friend is enough
    // to hear of it.
    ASSERT_TRUE(clients_.Until([&] { return heardA.Has("status:202:2"); }));
    b->SetOnlineStatus(engine::ChatUserStatus::Playing);
    ASSERT_TRUE(clients_.Until([&] { return heardA.Has("status:202:6"); }));
}

TEST_F(ChatRelayTest, MessagesArriveInTheOrderTheyWereSent) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "AL");
    ASSERT_FALSE(HasFailure());
    std::vector<std::string> sentA, sentB;
    // Even numbers go out from 101 and odd ones from 202, twenty each, and the entry expected for
    // each is stored beside it: i = 0 gives "pub:AL:101:0", i = 1 gives "pub:AL:202:1".
    for (int i = 0; i < 40; ++i) {
        (i % 2 ? sentB : sentA)
            .push_back("pub:AL:" + std::string(i % 2 ? "202" : "101") + ":" + std::to_string(i));
        (i % 2 ? b : a)->PublishMessage("AL", std::to_string(i));
        if (i % 7 == 0)
            b->Service();  // the two sides' requests interleave
    }
    // 41 is the "sub:AL" entry plus the 40 messages. That first entry is why the comparisons below
    // start at begin() + 1.
    ASSERT_TRUE(clients_.Until([&] { return heardA.log.size() >= 41 && heardB.log.size() >= 41; }));
    // Each sender's messages keep their order; the relay's order is the same for every listener.
    const std::vector<std::string> got(heardB.log.begin() + 1, heardB.log.end());
    std::vector<std::string> fromA, fromB;
    // Whatever does not come from 101 lands in fromB, so a stray entry of another kind would also
    // make the comparison with sentB fail.
    for (const auto& line : got)
        (line.starts_with("pub:AL:101") ? fromA : fromB).push_back(line);
    EXPECT_EQ(fromA, sentA);
    EXPECT_EQ(fromB, sentB);
    // Compares the merged sequence as a whole. How the two senders' lines interleave is left open,
    // but both listeners must have seen the same interleaving.
    EXPECT_EQ(std::vector<std::string>(heardA.log.begin() + 1, heardA.log.end()), got);
}

TEST_F(ChatRelayTest, ASignOnWithoutTheTokenOfItsUserIsRefusedAndTheRealOneKeepsItsName) {
    Heard real, watcher;
    auto a = SignOn(real, 1001);
    auto w = SignOn(watcher, 202);
    a->Subscribe({"World_1"});
    w->Subscribe({"World_1"});
    ASSERT_TRUE(clients_.Until([&] { return real.Has("sub:World_1") && watcher.Has("sub:World_1"); }));
    // The token is still unused when the forgeries run, so the cases that present it under "1002"
    // or a malformed name are refused for the name and not for a stale token.
    const std::string realToken = relay_.SignIn(1001);  // a new sign-in: the token before it is spent
    // `what` labels a failure, and `connect` is the whole sign-on payload, so a case can leave the
    // token out altogether.
    struct Forgery {
        const char* what;
        nlohmann::json connect;
    };
    // The third case uses a token that is valid at that moment, only for 303, which shows that the
    // relay ties a token to its user and does not merely check that it exists.
    const std::vector<Forgery> forgeries = {
        {"no token", {{"op", "connect"}, {"user", "1001"}}},
        {"a token of its own making", {{"op", "connect"}, {"user", "1001"}, {"token", std::string(32, '0')}}},
        {"another player's token", {{"op", "connect"}, {"user", "1001"}, {"token", relay_.SignIn(303)}}},
        {"the real token under another name", {{"op", "connect"}, {"user", "1002"}, {"token", realToken}}},
        {"a name the relay does not take", {{"op", "connect"}, {"user", "10\"01"}, {"token", realToken}}},
    };
    for (const Forgery& forgery : forgeries) {
        const int raw = RawConnection(relay_.port);
        ASSERT_GE(raw, 0);
        SendRaw(raw, Frame(forgery.connect));
        SendRaw(raw, Frame({{"op", "subscribe"}, {"channels", {"World_1"}}}));
        SendRaw(raw, Frame({{"op", "publish"}, {"channel", "World_1"}, {"message", "I am 1001"}}));
        const std::string answer = ReadToEnd(raw);
        ::close(raw);
        EXPECT_NE(answer.find("\"cause\":\"authentication\""), std::string::npos)
            << forgery.what << ": " << answer;
    }
    // Sent after all five forged connections have been answered, so once the watcher has this
    // line, a forged one relayed earlier would already be in its log and the loop below can look
    // for it.
    EXPECT_TRUE(a->PublishMessage("World_1", "still me"));
    ASSERT_TRUE(clients_.Until([&] { return watcher.Has("pub:World_1:1001:still me"); }));
    EXPECT_FALSE(real.disconnected) << "no forged sign-on drops the real one";
    for (const auto& line : watcher.log)
        EXPECT_EQ(line.find("I am 1001"), std::string::npos) << line;
    // Five forgeries must count as exactly five refusals; the three genuine users' sign-ons add
    // nothing to the number.
    EXPECT_EQ(relay_.relay.Stats().refusedSignOns, forgeries.size());
}

TEST_F(ChatRelayTest, TheSameUserSigningOnAgainWithItsTokenDropsTheOlderConnection) {
    Heard first, second;
    auto older = SignOn(first, 101);
    // The second sign-on draws its own token for the same uid, so it is a genuine one and takes
    // the name over, unlike a forged sign-on.
    auto newer = SignOn(second, 101);
    ASSERT_TRUE(clients_.Until([&] { return first.disconnected; }));
    // The older client learns why it was dropped, which lets it tell a takeover from a lost
    // connection. The newer one must stay usable, so the relay may not drop both.
    EXPECT_EQ(older->DisconnectedCause(), engine::ChatDisconnectCause::DuplicateUserId);
    EXPECT_TRUE(newer->CanChat());
}

TEST_F(ChatRelayTest, AGuildChannelTakesOnlyTheMembersTheServerHolds) {
    // Only 101 and 202 are in guild 12; 303 and 404, used below, are in no list.
    relay_.Members(12, {{101, "Alice"}, {202, "Bob"}});
    Heard member, outsider;
    auto a = SignOn(member, 101);
    auto c = SignOn(outsider, 303);
    a->Subscribe({"Guild_12"});
    // One request mixes a refused and an allowed channel, and the allowed one must still be
    // joined.
    c->Subscribe({"Guild_12", "World_1"});
    // Names that are no valid guild: letters for the number, zero, a negative number. The last is
    // no guild name at all, but one character longer than the limit.
    c->Subscribe({"Guild_x", "Guild_0", "Guild_-12", std::string(engine::kChatNameLimit + 1, 'W')});
    ASSERT_TRUE(clients_.Until([&] { return member.Has("sub:Guild_12") && outsider.Has("sub:World_1"); }));
    // The overlong name stands last in the second request, so its refusal is the one waited for
    // and the other four are then checked without a wait. The prefix "refused:WWW" saves spelling
    // out the whole name.
    ASSERT_TRUE(clients_.Until([&] { return outsider.HasPrefix("refused:WWW"); }));
    for (const char* name : {"Guild_12", "Guild_x", "Guild_0", "Guild_-12"})
        EXPECT_TRUE(outsider.Has(std::string("refused:") + name)) << name;
    EXPECT_EQ(c->FindChannel("Guild_12"), nullptr) << "a refused channel is not kept";
    // The client itself turns this down, since it keeps no such channel, so the relay never sees
    // the line. That is why the next part goes through a raw connection.
    EXPECT_FALSE(c->PublishMessage("Guild_12", "let me in"));

    // Even past its own client's check, the relay takes no line for a channel it refused.
    const int raw = RawConnection(relay_.port);
    ASSERT_GE(raw, 0);
    SendRaw(raw, Frame({{"op", "connect"}, {"user", "404"}, {"token", relay_.SignIn(404)}}));
    SendRaw(raw, Frame({{"op", "subscribe"}, {"channels", {"Guild_12"}}}));
    SendRaw(raw, Frame({{"op", "publish"}, {"channel", "Guild_12"}, {"message", "sneaked"}}));
    // Silence cannot be waited for, so a member's line that must arrive marks the moment at which
    // the logs are searched for "sneaked".
    EXPECT_TRUE(a->PublishMessage("Guild_12", "members only"));
    ASSERT_TRUE(clients_.Until([&] { return member.Has("pub:Guild_12:101:members only"); }));
    ::close(raw);
    for (const Heard* heard : {&member, &outsider}) {
        for (const auto& line : heard->log)
            EXPECT_EQ(line.find("sneaked"), std::string::npos) << line;
    }
    EXPECT_FALSE(outsider.HasPrefix("pub:Guild_12")) << "the outsider reads nothing of the guild";
}

TEST_F(ChatRelayTest, OnlyTheServersLinesAreMarkedAsSystemLines) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "World_1");
    ASSERT_FALSE(HasFailure());
    // A client that claims the relay's mark for its line gets it relayed as its own, unmarked.
    const int raw = RawOnWorld();
    ASSERT_GE(raw, 0);
    // The extra "system" and "sender" fields are claims by the client. The entry awaited below
    // names 303, so the sender comes from the sign-on and not from the frame.
    SendRaw(raw, Frame({{"op", "publish"},
                        {"channel", "World_1"},
                        {"message", "forged"},
                        {"system", true},
                        {"sender", ""}}));
    ASSERT_TRUE(clients_.Until([&] { return heardB.Has("pub:World_1:303:forged"); }));
    EXPECT_FALSE(b->FindChannel("World_1")->systemLines.back());
    ::close(raw);

    relay_.relay.PostSystemLine("World_1", "from the server");
    // The two colons in a row are an empty sender, which is how a line from the server reads in
    // the log.
    ASSERT_TRUE(clients_.Until([&] { return heardA.Has("pub:World_1::from the server"); }));
    EXPECT_TRUE(a->FindChannel("World_1")->systemLines.back());
}

TEST_F(ChatRelayTest, TheLargestMessageTheRelayTakesReachesEveryoneAndALongerOneIsRefused) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "World_1");
    ASSERT_FALSE(HasFailure());
    // The limit counts the message as quoted JSON: kChatMessageLimit - 2 letters plus two quotes
    // is exactly the limit. The letter L needs no escaping, which would add to the length.
    const std::string largest(engine::kChatMessageLimit - 2, 'L');  // its quotes make the limit
    const int raw = RawOnWorld();
    ASSERT_GE(raw, 0);
    // From a client that does not check: the longest within the frame limit, which the relay could
    // not wrap into a frame of its own.
    const std::string tooLong(engine::kChatFrameLimit - 60, 'T');
    const std::string request = Frame({{"op", "publish"}, {"channel", "World_1"}, {"message", tooLong}});
    // The frame without its 4-byte header has to be legal, or the relay would cut the connection
    // for the frame's size and the message check would not be reached.
    ASSERT_LE(request.size() - 4, engine::kChatFrameLimit);
    SendRaw(raw, request);
    // Sent on the same connection after the overlong one. Its arrival shows that the relay kept
    // the connection open and had already dealt with the earlier message, so the later check that
    // nobody got "TTT" does not come too early.
    SendRaw(raw, Frame({{"op", "publish"}, {"channel", "World_1"}, {"message", largest}}));
    ASSERT_TRUE(clients_.Until([&] { return heardB.Has("pub:World_1:303:" + largest); }));
    EXPECT_TRUE(clients_.Until([&] { return heardA.Has("pub:World_1:303:" + largest); }));
    EXPECT_FALSE(heardA.disconnected);
    EXPECT_FALSE(heardB.disconnected);
    EXPECT_FALSE(heardB.HasPrefix("pub:World_1:303:TTT")) << "the longer one went to nobody";
    const std::string answer = relay_test::ReadFor(raw, 300);
    ::close(raw);
    EXPECT_NE(answer.find("too long"), std::string::npos) << "its sender is told";
    EXPECT_EQ(relay_.relay.Stats().refusedMessages, 1u);

    // The client's own check agrees with the relay's.
    EXPECT_TRUE(a->PublishMessage("World_1", largest));
    // One letter more is one over the limit. Public and private sends both have to refuse it
    // before anything goes out.
    EXPECT_FALSE(a->PublishMessage("World_1", largest + "L"));
    EXPECT_FALSE(a->SendPrivateMessage("202", largest + "L"));
    ASSERT_TRUE(clients_.Until([&] { return heardB.Has("pub:World_1:101:" + largest); }));
}

TEST_F(ChatRelayTest, AnOversizedFrameCutsOnlyItsOwnConnection) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "World_1");
    ASSERT_FALSE(HasFailure());

    const int raw = RawOnWorld();
    ASSERT_GE(raw, 0);
    // The header alone announces a body over the limit: the relay refuses it without waiting for it.
    const std::string header =
        engine::EncodeChatFrame(std::string(engine::kChatFrameLimit + 1, 'x')).substr(0, 4);
    // Four header bytes that announce kChatFrameLimit + 1, followed by only 15 bytes of body. A
    // relay that waited for the rest would never answer.
    SendRaw(raw, header + "{\"op\":\"publish\"");
    const std::string answer = ReadToEnd(raw);
    ::close(raw);
    EXPECT_NE(answer.find("\"cause\":\"refused\""), std::string::npos) << answer;

    EXPECT_TRUE(a->PublishMessage("World_1", "still here"));
    ASSERT_TRUE(clients_.Until([&] { return heardB.Has("pub:World_1:101:still here"); }));
    EXPECT_FALSE(heardA.disconnected);
    EXPECT_FALSE(heardB.disconnected);
}

TEST_F(ChatRelayTest, AClientThatGoesAwayMidFrameIsDroppedAndTheOthersGoOn) {
    Heard heardA, heardB;
    auto [a, b] = TwoOn(heardA, heardB, "World_1");
    ASSERT_FALSE(HasFailure());
    // Made a friend before 303 signs on, so b hears both its arrival and its departure.
    b->AddFriends({"303"});

    const int raw = RawOnWorld();
    ASSERT_GE(raw, 0);
    // Waits until the relay has accepted 303. Closing the socket earlier could end the connection
    // before the sign-on, and no change to offline would follow.
    ASSERT_TRUE(clients_.Until([&] { return heardB.Has("status:303:2"); }));
    const std::string frame = Frame({{"op", "publish"}, {"channel", "World_1"}, {"message", "cut"}});
    SendRaw(raw, frame.substr(0, frame.size() / 2));
    ::close(raw);

    // The half frame is never delivered; the friend hears the user went offline.
    ASSERT_TRUE(clients_.Until([&] { return heardB.Has("status:303:0"); }));
    // Comes after the drop has been seen, so anything relayed from the half frame would stand
    // before it in heardB.log.
    EXPECT_TRUE(a->PublishMessage("World_1", "after"));
    ASSERT_TRUE(clients_.Until([&] { return heardB.Has("pub:World_1:101:after"); }));
    for (const auto& line : heardB.log)
        EXPECT_EQ(line.find("cut"), std::string::npos) << line;
}

// A subscribe as long as a frame holds, of channels all refused (guilds the player is in none of), is
// answered within a frame: the channel taken, the refused names that fit, and how many more were
// refused; a name asked for again is answered once.
TEST_F(ChatRelayTest, ASubscribeThatFillsAFrameIsAnsweredWithinOne) {
    // Not RawOnWorld, because the player must not yet be on World_1 when the long request asks for
    // it.
    const int raw = RawConnection(relay_.port);
    ASSERT_GE(raw, 0);
    SendRaw(raw, Frame({{"op", "connect"}, {"user", "303"}, {"token", relay_.SignIn(303)}}));
    nlohmann::json names = nlohmann::json::array({"World_1", "World_1"});
    std::string request;
    // Adds one guild at a time and encodes the whole request again, since only the encoded size
    // tells whether it fits. `request` keeps the last one that did; starting at 100000 keeps the
    // names equally long.
    for (int guild = 100000;; ++guild) {
        names.push_back("Guild_" + std::to_string(guild));
        const std::string next = Frame({{"op", "subscribe"}, {"channels", names}});
        if (next.size() - 4 > engine::kChatFrameLimit)
            break;
        request = next;
    }
    // The last name added is the one that broke the limit and was never sent. Without this erase
    // the count below would be one too high.
    names.erase(names.end() - 1);
    SendRaw(raw, request);
    const std::string answer = relay_test::ReadFor(raw, 300);
    ::close(raw);
    engine::ChatFrameReader reader;
    reader.Append(answer.data(), answer.size());
    std::string payload;
    nlohmann::json subscribed;
    // The bytes read may hold several frames, such as the answer to the sign-on, so each is parsed
    // and only the "subscribed" event is kept.
    while (reader.Next(payload) == engine::ChatFrameReader::Result::Frame) {
        const auto event = nlohmann::json::parse(payload);
        if (event.value("ev", "") == "subscribed")
            subscribed = event;
    }
    // A default-constructed json is null, so this fails when no such event was among the frames.
    ASSERT_TRUE(subscribed.is_object()) << "no answer came";
    EXPECT_EQ(subscribed["channels"], nlohmann::json::array({"World_1"}));
    const std::size_t more = subscribed.value("refused_more", std::size_t{0});
    EXPECT_GT(more, 0u);
    // The 2 are the two World_1 entries. With 102 names sent, 100 guilds were refused, and 30
    // names listed would need refused_more to be 70.
    EXPECT_EQ(subscribed["refused"].size() + more, names.size() - 2) << "every guild's name, once";
    EXPECT_EQ(subscribed["refused"][0], "Guild_100000") << "in the order asked";
}

// A ban or a leave the server accepted is announced on the guild's channel by the server itself,
// to every member; the player who went is taken off the channel.
TEST_F(ChatRelayTest, TheServerAnnouncesABanAndALeaveToTheGuildAndTakesThePlayerOffItsChannel) {
    relay_.Members(700, {{1042, "Tester"}, {2001, "Mira"}, {2002, "Bella"}});
    Heard master, mira, bella;
    auto m = SignOn(master, 1042);
    auto a = SignOn(mira, 2001);
    auto b = SignOn(bella, 2002);
    for (auto* client : {m.get(), a.get(), b.get()})
        client->Subscribe({"Guild_700"});
    ASSERT_TRUE(clients_.Until([&] {
        return master.Has("sub:Guild_700") && mira.Has("sub:Guild_700") && bella.Has("sub:Guild_700");
    }));

    relay_.Accepted("api/Guild/Guild_Member_FireEx", {{"player_uid", "1042"}, {"guild_member_uid", "2001"}});
    // Matches an announcement by its empty sender, its text key and the name given for "#1". The
    // line carries the key and not a finished sentence.
    const auto banLine = [](const Heard& heard) {
        return std::any_of(heard.log.begin(), heard.log.end(), [](const std::string& line) {
            return line.starts_with("pub:Guild_700::") && line.find("\"GUILD_BAN\"") != std::string::npos &&
                   line.find("\"#1\":\"Mira\"") != std::string::npos;
        });
    };
    // Mira is among those who must see the ban, so the line has to go out before she is taken off
    // the channel.
    ASSERT_TRUE(clients_.Until([&] { return banLine(master) && banLine(bella) && banLine(mira); }));
    EXPECT_TRUE(m->FindChannel("Guild_700")->systemLines.back());
    ASSERT_TRUE(clients_.Until([&] { return mira.Has("unsub:Guild_700"); })) << "the banned member leaves";
    // The membership is gone from the accounts too, and not only the subscription.
    EXPECT_FALSE(relay_.accounts.GuildMember(2001, 700));
    EXPECT_FALSE(bella.Has("unsub:Guild_700"));

    // Here player_uid is the one who goes; the ban call names its target separately in
    // guild_member_uid.
    relay_.Accepted("api/Guild/Secession_p_guildEx", {{"player_uid", "2002"}});
    // The ban line already has the same prefix, so the wait looks at the last entry for the new
    // key.
    ASSERT_TRUE(clients_.Until([&] {
        return master.HasPrefix("pub:Guild_700::") &&
               master.log.back().find("GUILD_SECESSION") != std::string::npos && bella.Has("unsub:Guild_700");
    }));
    EXPECT_NE(master.log.back().find("\"#1\":\"Bella\""), std::string::npos) << master.log.back();
    // A refused call announces nothing.
    nlohmann::json refused = {{"data", {{{"rt", "-2"}}}}};
    // Calls AfterReply directly so that the test can pass a reply with a negative result; the
    // membership must be left as it was.
    relay_.accounts.AfterReply("api/Guild/Guild_Member_FireEx",
                               {{"player_uid", "2002"}, {"guild_member_uid", "1042"}}, refused);
    EXPECT_TRUE(relay_.accounts.GuildMember(1042, 700));
}

TEST(ChatAccounts, ThePlayersMembershipAsTheRunChangedItOutweighsTheMemberLists) {
    devserver::ChatAccounts accounts;
    devserver::World player;
    accounts.SetWorld(&player);
    nlohmann::json members = {{"p_guild_member",
                               {{{"guild_uid", "12"}, {"guild_member_uid", "101"}, {"player_name", "Alice"}},
                                {{"guild_uid", "12"}, {"guild_member_uid", "202"}, {"player_name", "Bob"}}}}};
    // The accounts learn who belongs to a guild by looking at this reply of the server, whose uids
    // are strings.
    accounts.AfterReply("api/Guild/Get_p_guild_memberEx", nlohmann::json::object(), members);
    EXPECT_TRUE(accounts.GuildMember(101, 12));
    // 101 is in the list and leaves, 303 is not in it and joins, so each direction contradicts or
    // extends the list once.
    player.LeaveGuild("101");
    player.JoinGuild("303", "12");
    EXPECT_FALSE(accounts.GuildMember(101, 12)) << "the run took the player out";
    EXPECT_TRUE(accounts.GuildMember(303, 12)) << "the run put the player in";
    EXPECT_TRUE(accounts.GuildMember(202, 12)) << "the lists speak for the others";
    EXPECT_FALSE(accounts.GuildMember(202, 13));
}

TEST(ChatAccounts, ASignInGivesItsPlayerAFreshTokenAndARefusedOneGivesNone) {
    devserver::ChatAccounts accounts;
    struct Case {
        const char* what;
        nlohmann::json data1;
        bool token;
    };
    // Result codes and uids come both as strings and as numbers, and both forms must work. A
    // negative code or a missing player_uid gives no token.
    const std::vector<Case> cases = {
        {"an existing account", {{{"rt_type", "1"}, {"player_uid", "1042"}}}, true},
        {"a new account", {{{"rt_type", 2}, {"player_uid", 1042}}}, true},
        {"a refusal", {{{"rt_type", "-2"}, {"player_uid", "1042"}}}, false},
        {"no player", {{{"rt_type", "1"}}}, false},
    };
    std::vector<std::string> given;
    // All cases share one `accounts`, so the second sign-in of 1042 replaces the token of the
    // first.
    for (const Case& c : cases) {
        nlohmann::json reply = {{"data1", c.data1}};
        accounts.AfterReply("api/LoginPage/CheckPlayerLoginEX", nlohmann::json::object(), reply);
        // AfterReply writes the token into the reply it is handed, in the row of data1. A row
        // without one reads as an empty string.
        const std::string token = reply["data1"].back().value("chat_token", "");
        EXPECT_EQ(!token.empty(), c.token) << c.what;
        if (token.empty())
            continue;
        EXPECT_EQ(token.size(), 32u) << c.what;
        // Checked before the next case runs, because the following sign-in of the same player ends
        // this token.
        EXPECT_TRUE(accounts.SignOnAllowed("1042", token)) << c.what;
        given.push_back(token);
    }
    // Stops before given[0] and given[1] are read if a case gave no token.
    ASSERT_EQ(given.size(), 2u);
    EXPECT_NE(given[0], given[1]) << "each sign-in draws its own";
    EXPECT_FALSE(accounts.SignOnAllowed("1042", given[0])) << "the sign-in after it spends the older one";
    EXPECT_FALSE(accounts.SignOnAllowed("1043", given[1]));
    EXPECT_FALSE(accounts.SignOnAllowed("1042", ""));
}

}  // namespace
