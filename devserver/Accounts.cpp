/*
 * Holds the development server's players and the cookie tokens that stand for them, in maps behind
 * one mutex. Accounts are heap objects owned by the uid map, and the account-id and session maps
 * lead to them by uid text. Signing in only finds or makes an account; a session needs a separate
 * OpenSession, whose token SessionAccount later resolves. The mutex is not recursive, so no method
 * here calls another locking one while holding it. It covers the maps alone: returned pointers and
 * references are used after it is released, and Clear destroys what they point to.
 */
#include "devserver/Accounts.h"

#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace devserver {

namespace {

// 16 bytes from the system's cryptographic source, as hexadecimal.
std::string NewSessionToken() {
    unsigned char bytes[16];
    // RAND_bytes returns 1 only on success; with any other result the buffer must not become a
    // token.
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no session token could be made");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char byte : bytes) {
        // High half first, so byte 0xA7 becomes "a7" and 16 bytes make 32 characters.
        token.push_back(kHex[byte >> 4]);
        token.push_back(kHex[byte & 0x0f]);
    }
    // Unlike a plain memset of a dying buffer, this wipe is not optimised away.
    OPENSSL_cleanse(bytes, sizeof bytes);
    return token;
}

}  // namespace

// Clear creates the fixtures' account, which SignIn and FixturesPlayer look up with at() and so
// need from the start.
Accounts::Accounts(std::string fixtures_uid) : fixtures_uid_(std::move(fixtures_uid)) {
    Clear();
}

Account& Accounts::SignIn(const std::string& account_id, bool* created) {
    std::lock_guard lock(mutex_);
    if (created)
        *created = false;
    if (const auto known = uid_of_account_.find(account_id); known != uid_of_account_.end())
        return *by_uid_.at(known->second);
    Account& fixtures = *by_uid_.at(fixtures_uid_);
    // An empty account_id marks the fixtures' player as unclaimed; filling it in makes the next
    // new id fall through to a fresh account.
    if (fixtures.account_id.empty()) {
        fixtures.account_id = account_id;
        uid_of_account_[account_id] = fixtures.uid;
        if (created)
            *created = true;
        return fixtures;
    }
    auto account = std::make_unique<Account>();
    account->uid = std::to_string(next_uid_++);
    account->account_id = account_id;
    account->name = "Player" + account->uid;
    uid_of_account_[account_id] = account->uid;
    Account& made = *account;
    by_uid_.emplace(made.uid, std::move(account));
    if (created)
        *created = true;
    return made;
}

Account* Accounts::ByAccountId(const std::string& account_id) {
    std::lock_guard lock(mutex_);
    const auto known = uid_of_account_.find(account_id);
    return known == uid_of_account_.end() ? nullptr : by_uid_.at(known->second).get();
}

Account* Accounts::ByUid(const std::string& uid) {
    std::lock_guard lock(mutex_);
    const auto it = by_uid_.find(uid);
    return it == by_uid_.end() ? nullptr : it->second.get();
}

Account& Accounts::FixturesPlayer() {
    std::lock_guard lock(mutex_);
    return *by_uid_.at(fixtures_uid_);
}

// The order is that of the uids as text, not as numbers: "10001" comes before "1042".
std::vector<Account*> Accounts::All() {
    std::lock_guard lock(mutex_);
    std::vector<Account*> all;
    for (auto& [uid, account] : by_uid_)
        all.push_back(account.get());
    return all;
}

// How many ended sessions are told apart from forged ones; past it one of them (any) reads as never
// opened.
constexpr std::size_t kEndedKept = 4096;

std::string Accounts::OpenSession(const Account& account) {
    // Made before the maps are touched, so a failure to get random bytes leaves the earlier
    // session standing.
    std::string token = NewSessionToken();
    std::lock_guard lock(mutex_);
    if (const auto before = uid_session_.find(account.uid); before != uid_session_.end()) {
        session_uid_.erase(before->second);
        if (ended_.size() >= kEndedKept)
            ended_.erase(ended_.begin());
        ended_.insert(before->second);
    }
    uid_session_[account.uid] = token;
    session_uid_[token] = account.uid;
    return token;
}

bool Accounts::EndedElsewhere(const std::string& token) const {
    std::lock_guard lock(mutex_);
    return !token.empty() && ended_.contains(token);
}

bool Accounts::EndSession(const std::string& token) {
    std::lock_guard lock(mutex_);
    const auto it = session_uid_.find(token);
    if (it == session_uid_.end())
        return false;
    // This erase reads the uid through the iterator, so it must come before the iterator's own
    // entry goes.
    uid_session_.erase(it->second);
    session_uid_.erase(it);
    if (ended_.size() >= kEndedKept)
        ended_.erase(ended_.begin());
    ended_.insert(token);
    return true;
}

Account* Accounts::SessionAccount(const std::string& token) {
    if (token.empty())
        return nullptr;
    std::lock_guard lock(mutex_);
    const auto it = session_uid_.find(token);
    return it == session_uid_.end() ? nullptr : by_uid_.at(it->second).get();
}

// The token is tied to no uid, so SessionAccount finds nothing for it; IsTestSession recognises it
// instead.
std::string Accounts::OpenTestSession() {
    std::string token = NewSessionToken();
    std::lock_guard lock(mutex_);
    test_sessions_.insert(token);
    return token;
}

bool Accounts::IsTestSession(const std::string& token) const {
    std::lock_guard lock(mutex_);
    return !token.empty() && test_sessions_.contains(token);
}

Account& Accounts::OfUid(const std::string& uid) {
    std::lock_guard lock(mutex_);
    auto& account = by_uid_[uid];
    if (!account) {
        account = std::make_unique<Account>();
        account->uid = uid;
    }
    return *account;
}

void Accounts::Clear() {
    std::lock_guard lock(mutex_);
    by_uid_.clear();
    uid_of_account_.clear();
    session_uid_.clear();
    uid_session_.clear();
    ended_.clear();
    // Numbering restarts, so uids given out before are given out again.
    next_uid_ = kFirstNewUid;
    auto account = std::make_unique<Account>();
    account->uid = fixtures_uid_;
    account->fixtures = true;
    by_uid_.emplace(fixtures_uid_, std::move(account));
}

// For example, "sid=ab; sid-8080=cd; theme=x" gives "ab" and "cd", in header order.
std::vector<std::string> SessionCookieValues(const std::string& cookie_header) {
    // "name=value; name2=value2"
    std::vector<std::string> values;
    const std::string name = kSessionCookie;
    size_t at = 0;
    while (at < cookie_header.size()) {
        while (at < cookie_header.size() && (cookie_header[at] == ' ' || cookie_header[at] == ';'))
            ++at;
        const size_t end = cookie_header.find(';', at);
        const std::string pair =
            cookie_header.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Splitting at the first equals sign keeps later ones in the value; a pair without one is
        // skipped.
        const size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        if (equals != std::string::npos && (key == name || key.starts_with(name + "-")))
            values.push_back(pair.substr(equals + 1));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return values;
}

}  // namespace devserver
