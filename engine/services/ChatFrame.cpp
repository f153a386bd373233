#include "engine/services/ChatFrame.h"

namespace engine {

std::string EncodeChatFrame(std::string_view payload) {
    const auto size = static_cast<std::uint32_t>(payload.size());
    std::string frame;
    frame.reserve(payload.size() + 4);
    frame.push_back(static_cast<char>((size >> 24) & 0xff));
    frame.push_back(static_cast<char>((size >> 16) & 0xff));
    frame.push_back(static_cast<char>((size >> 8) & 0xff));
    frame.push_back(static_cast<char>(size & 0xff));
    frame.append(payload);
    return frame;
}

ChatFrameReader::Result ChatFrameReader::Next(std::string& payload) {
    if (tooLarge_)
        return Result::TooLarge;
    if (buffer_.size() < 4)
        return Result::NeedMore;
    const auto byte = [this](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(buffer_[i]));
    };
    const std::size_t size = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    if (size > limit_) {
        tooLarge_ = true;
        buffer_.clear();
        return Result::TooLarge;
    }
    if (buffer_.size() < size + 4)
        return Result::NeedMore;
    payload.assign(buffer_, 4, size);
    buffer_.erase(0, size + 4);
    return Result::Frame;
}

}  // namespace engine
