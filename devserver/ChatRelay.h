// The development server's chat relay: a loopback TCP service for the client's network chat
// service (engine/services/NetChat.h), so several client programs on one server see each other's
// public and private messages and each other's status. One thread serves every connection in turn:
// each request is delivered to everyone it reaches at once, so they all see one order, and each
// client's requests in the order it sent them.
//
// It trusts no client: a sign-on needs the chat token the game server gave that player at sign-in,
// a guild's channel takes only the players the server holds as its members, and only the server's
// own lines (PostSystemLine) are marked as system lines. What it holds for one client is bounded: a
// frame over the size limit cuts that connection, a message too long to be relayed whole is refused,
// and each client's queue is bounded in bytes and in time: a request whose deliveries would not fit
// the queues it reaches waits, with everything its client sends after it, while those queues go out,
// and a client that holds a request back without catching up in time is cut; every other client goes
// on meanwhile, so one client's slowness costs only that client (and, for at most the stall time, the
// requests it holds back). Out of file handles, it stops taking connections for a moment instead of
// trying again at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/ChatFrame.h"

namespace devserver {

// What the relay asks of the game server. Called on the relay's thread while the server's own
// threads go on: an implementation takes its own lock.
class ChatAccess {
  public:
    virtual ~ChatAccess() = default;
    // Whether `token` is the chat token the server gave `user` (a player uid as decimal text) at its
    // last sign-in.
    virtual bool SignOnAllowed(const std::string& user, const std::string& token) const = 0;
    // Whether the server holds the player `uid` as a member of the guild `guildUid`.
    virtual bool GuildMember(int uid, int guildUid) const = 0;
};

struct ChatRelayLimits {
    std::size_t frame = engine::kChatFrameLimit;  // the largest frame either way
    std::size_t queue = std::size_t{1} << 20;     // bytes waiting for one client at most
    // How long a client that holds back another's request (its queue has no room for it) may take to
    // catch up, its queue run empty, before it is cut.
    int stallMs = 250;
    std::size_t readPerTurn = std::size_t{256} << 10;  // bytes read from one client before the next
    std::size_t channels = 16;                         // channels one connection may be on
    std::size_t friends = 256;                         // users one connection may watch
    int closingMs = 2000;  // how long a dropped connection is given to take its last words
};

// What the relay holds and has refused, for the harness and the tests.
struct ChatRelayStats {
    std::size_t connections = 0;
    std::size_t signedOn = 0;
    std::size_t bufferedIn = 0;       // bytes of frames begun and not ended
    std::size_t bufferedOut = 0;      // bytes waiting to be sent
    std::size_t peakOut = 0;          // the most waiting for one client at any moment
    std::size_t turns = 0;            // times the serving loop woke
    std::size_t bytesRead = 0;        // from every client, all told
    std::size_t bytesMoved = 0;       // moved within the readers to drop frames read: at most bytesRead
    std::size_t waitingRequests = 0;  // requests read that wait for room in the queues they reach
    std::size_t refusedSignOns = 0;
    std::size_t refusedChannels = 0;
    std::size_t refusedMessages = 0;
    std::size_t cutSlow = 0;       // clients cut for not reading, or not in time
    std::size_t cutOversized = 0;  // clients cut for a frame over the limit
    std::size_t acceptPauses = 0;  // times it stopped taking connections, out of file handles
};

class ChatRelay {
  public:
    explicit ChatRelay(const ChatAccess& access, ChatRelayLimits limits = {});
    ~ChatRelay();
    ChatRelay(const ChatRelay&) = delete;
    ChatRelay& operator=(const ChatRelay&) = delete;

    // Binds 127.0.0.1 on `port` (0: any free one) and starts serving; returns the port, or -1.
    int Start(int port);
    // Closes every connection and stops serving. Idempotent.
    void Stop();

    // A line of the server's own on `channel`, delivered to everyone on it marked as a system line
    // (sent by no user). Safe from any thread.
    void PostSystemLine(const std::string& channel, const std::string& message);
    // The server no longer holds `user` in the guild of `channel`: its connections leave that channel
    // and are told so. Safe from any thread.
    void Leave(const std::string& user, const std::string& channel);

    ChatRelayStats Stats() const;

    class State;

  private:
    void Serve();
    void Post(std::function<void(State&)> job);

    int listen_ = -1;
    int wake_[2] = {-1, -1};
    std::unique_ptr<State> state_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex jobsMutex_;
    std::vector<std::function<void(State&)>> jobs_;
    ChatRelayStats published_;  // under jobsMutex_
};

}  // namespace devserver
