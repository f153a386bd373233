// The chat relay's frame reader: frames split out of whatever pieces the socket hands over, and a
// burst of small frames read at a cost in proportion to its size, never to its square.
#include "engine/services/ChatFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A burst of `count` frames of `body` bytes each, handed over in pieces of `piece` bytes as a
// socket would, every whole frame read after each piece (the client) or after the whole burst (a
// reader that drains the socket first, as the relay does).
struct Burst {
    std::size_t count;
    std::size_t body;
    std::size_t piece;
    bool readAfterEachPiece;
};

TEST(ChatFrameReader, ABurstOfSmallFramesMovesEachByteAtMostOnce) {
    for (const Burst& burst : {Burst{8000, 27, 16384, false}, Burst{8000, 27, 16384, true},
                               Burst{3000, 200, 7, true}, Burst{50, 60000, 16384, true}}) {
        std::string bytes;
        for (std::size_t i = 0; i < burst.count; ++i)
            bytes += EncodeChatFrame(std::string(burst.body, static_cast<char>('a' + i % 26)));
        ChatFrameReader reader;
        std::size_t frames = 0;
        std::string payload;
        const auto drain = [&] {
            while (reader.Next(payload) == ChatFrameReader::Result::Frame) {
                ASSERT_EQ(payload, std::string(burst.body, static_cast<char>('a' + frames % 26)));
                ++frames;
            }
        };
        for (std::size_t at = 0; at < bytes.size(); at += burst.piece) {
            reader.Append(bytes.data() + at, std::min(burst.piece, bytes.size() - at));
            if (burst.readAfterEachPiece)
                drain();
        }
        drain();
        EXPECT_EQ(frames, burst.count);
        EXPECT_EQ(reader.Pending(), 0u);
        EXPECT_LE(reader.BytesMoved(), bytes.size())
            << burst.count << " frames of " << burst.body << " bytes in pieces of " << burst.piece;
    }
}

TEST(ChatFrameReader, AFrameOverTheLimitIsRefusedFromItsHeaderAlone) {
    ChatFrameReader reader(100);
    const std::string good = EncodeChatFrame("{}");
    const std::string big = EncodeChatFrame(std::string(101, 'x')).substr(0, 4);
    reader.Append(good.data(), good.size());
    reader.Append(big.data(), big.size());
    std::string payload;
    EXPECT_EQ(reader.Next(payload), ChatFrameReader::Result::Frame);
    EXPECT_EQ(payload, "{}");
    EXPECT_EQ(reader.Next(payload), ChatFrameReader::Result::TooLarge);
    EXPECT_EQ(reader.Pending(), 0u) << "nothing of the refused frame is kept";
    reader.Append(good.data(), good.size());
    EXPECT_EQ(reader.Next(payload), ChatFrameReader::Result::TooLarge) << "the connection stays refused";
}

}  // namespace
}  // namespace engine
