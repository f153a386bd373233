// The chat relay's wire form, shared by the network chat client and the development server's relay:
// each frame is a 4-byte big-endian length and that many bytes of JSON text. A reader refuses a
// frame whose length is over its limit before any of its body is buffered, so a peer cannot make
// the other side hold an unbounded frame; a burst of frames costs a reader time in proportion to its
// size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The largest frame body either side accepts.
inline constexpr std::size_t kChatFrameLimit = 64 * 1024;
// The largest message (its JSON string, quotes and escapes included) either side sends or relays:
// what the relay wraps around it (the event's keys, a channel and a user name of at most
// kChatNameLimit plain characters each) stays within the rest of a frame.
inline constexpr std::size_t kChatMessageLimit = kChatFrameLimit - 1024;
// The longest user id or channel name, of printable ASCII without quotes or backslashes, so it is
// written into a frame as it is.
inline constexpr std::size_t kChatNameLimit = 64;

// Whether `name` is a user id or channel name the relay takes.
bool ChatNameAllowed(std::string_view name);
// The length of `message` as a JSON string, which is what it takes of a frame.
std::size_t ChatMessageBytes(std::string_view message);

// The frame of one payload.
std::string EncodeChatFrame(std::string_view payload);

class ChatFrameReader {
  public:
    enum class Result { NeedMore, Frame, TooLarge };

    explicit ChatFrameReader(std::size_t limit = kChatFrameLimit) : limit_(limit) {}

    // Keeps what arrived; what earlier frames left at the front goes first, once per call.
    void Append(const char* data, std::size_t size);
    // The next whole frame's body into `payload`; TooLarge stays the answer once given.
    Result Next(std::string& payload);
    // Bytes of a frame that has begun but not ended, and of whole frames not yet taken.
    std::size_t Pending() const { return buffer_.size() - offset_; }
    // Bytes moved within the buffer so far to drop frames already taken: at most what was appended.
    std::size_t BytesMoved() const { return moved_; }

  private:
    std::size_t limit_;
    std::string buffer_;
    std::size_t offset_ = 0;  // where the next frame starts
    std::size_t moved_ = 0;
    bool tooLarge_ = false;
};

}  // namespace engine
