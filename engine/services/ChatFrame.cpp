/*
 * Checks names, measures messages as JSON strings, and writes and reads length-prefixed frames. A
 * reader is fed with Append in pieces of whatever size, and Next is then called until it stops
 * answering Frame. Both share one buffer and an offset: Next moves the offset, and Append later
 * drops the bytes before it.
 */
#include "engine/services/ChatFrame.h"

namespace engine {

bool ChatNameAllowed(std::string_view name) {
    if (name.empty() || name.size() > kChatNameLimit)
        return false;
    for (const char c : name) {
        // Bytes of non-ASCII text fail here whether char is signed (below 0x21) or unsigned (above
        // 0x7e).
        if (c < 0x21 || c > 0x7e || c == '"' || c == '\\')
            return false;
    }
    return true;
}

// An a, a quote and a newline take 2 + 1 + 2 + 2 = 7 bytes.
std::size_t ChatMessageBytes(std::string_view message) {
    std::size_t bytes = 2;  // the quotes
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t') {
            bytes += 2;
        } else if (byte < 0x20) {
            bytes += 6;  // \u00XX
        } else {
            bytes += 1;
        }
    }
    return bytes;
}

std::string EncodeChatFrame(std::string_view payload) {
    const auto size = static_cast<std::uint32_t>(payload.size());
    std::string frame;
    frame.reserve(payload.size() + 4);
    // A payload of 300 bytes starts with 00 00 01 2c.
    frame.push_back(static_cast<char>((size >> 24) & 0xff));
    frame.push_back(static_cast<char>((size >> 16) & 0xff));
    frame.push_back(static_cast<char>((size >> 8) & 0xff));
    frame.push_back(static_cast<char>(size & 0xff));
    frame.append(payload);
    return frame;
}

void ChatFrameReader::Append(const char* data, std::size_t size) {
    if (tooLarge_)
        return;
    // Frames taken since the last call leave the front all at once: a byte moves at most once, so
    // a burst of small frames costs its size, not its size times its frame count.
    if (offset_ > 0) {
        moved_ += buffer_.size() - offset_;
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    buffer_.append(data, size);
}

ChatFrameReader::Result ChatFrameReader::Next(std::string& payload) {
    if (tooLarge_)
        return Result::TooLarge;
    if (Pending() < 4)
        return Result::NeedMore;
    const auto byte = [this](std::size_t i) {
        // Without the unsigned step a byte of 0x80 or more would sign-extend and spoil the length.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(buffer_[offset_ + i]));
    };
    const std::size_t size = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    if (size > limit_) {
        tooLarge_ = true;
        buffer_.clear();
        buffer_.shrink_to_fit();
        offset_ = 0;
        return Result::TooLarge;
    }
    // The header stays in the buffer and is read again on the next call.
    if (Pending() < size + 4)
        return Result::NeedMore;
    payload.assign(buffer_, offset_ + 4, size);
    offset_ += size + 4;
    // An emptied buffer is reset here, so the next Append has nothing to move.
    if (offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    }
    return Result::Frame;
}

}  // namespace engine
