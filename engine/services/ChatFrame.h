// The chat relay's wire form, shared by the network chat client and the development server's relay:
// each frame is a 4-byte big-endian length and that many bytes of JSON text. A reader refuses a
// frame whose length is over its limit before any of its body is buffered, so a peer cannot make
// the other side hold an unbounded frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The largest frame body either side accepts.
inline constexpr std::size_t kChatFrameLimit = 64 * 1024;

// The frame of one payload.
std::string EncodeChatFrame(std::string_view payload);

class ChatFrameReader {
  public:
    enum class Result { NeedMore, Frame, TooLarge };

    explicit ChatFrameReader(std::size_t limit = kChatFrameLimit) : limit_(limit) {}

    void Append(const char* data, std::size_t size) { buffer_.append(data, size); }
    // The next whole frame's body into `payload`; TooLarge stays the answer once given.
    Result Next(std::string& payload);
    // Bytes of a frame that has begun but not ended.
    std::size_t Pending() const { return buffer_.size(); }

  private:
    std::size_t limit_;
    std::string buffer_;
    bool tooLarge_ = false;
};

}  // namespace engine
