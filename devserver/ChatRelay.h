// The development server's chat relay: a loopback TCP service for the client's network chat
// service (engine/services/NetChat.h), so several client programs on one server see each other's
// public and private messages and each other's status. One thread serves every connection in turn,
// so everything is delivered in the order the relay read it. A frame over the size limit cuts that
// connection; a connection that ends in the middle of a frame is dropped with what it had sent.
#pragma once

#include <cstddef>
#include <memory>
#include <thread>

#include "engine/services/ChatFrame.h"

namespace devserver {

class ChatRelay {
  public:
    explicit ChatRelay(std::size_t frameLimit = engine::kChatFrameLimit);
    ~ChatRelay();
    ChatRelay(const ChatRelay&) = delete;
    ChatRelay& operator=(const ChatRelay&) = delete;

    // Binds 127.0.0.1 on `port` (0: any free one) and starts serving; returns the port, or -1.
    int Start(int port);
    // Closes every connection and stops serving. Idempotent.
    void Stop();

    class State;

  private:
    void Serve();

    std::size_t frameLimit_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    std::unique_ptr<State> state_;
    std::thread thread_;
};

}  // namespace devserver
