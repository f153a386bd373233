// The players the development server holds, and who is signed in as which.
//
// Each account id that signs in ("api/LoginPage/CheckPlayerLoginEX": "userId", a guest's device id)
// has an account of its own: the first one to sign in takes the fixtures' player (its uid is the one
// the sign-in's fixture names), each later one a new player (a uid of its own from kFirstNewUid up, a
// name of its own, the fixtures' starting state). Each sign-in the server accepts opens a session for
// that account, carried by a cookie (kSessionCookie) that the reply sets and the client's HTTP sends
// back; a newer sign-in of the same account ends the session before it. Every member may be called
// from any of the server's threads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/PlayerState.h"

namespace devserver {

// The name of the session cookie.
inline constexpr const char* kSessionCookie = "sid";
// The uid of the first new player; the fixtures' residents all lie below it.
inline constexpr int64_t kFirstNewUid = 10001;

struct Account {
    std::string uid;
    std::string account_id;    // "" while nobody has signed in as the fixtures' player
    bool fixtures = false;     // the fixtures' own player
    std::string name;          // a new player's name; "" for the fixtures' player (its fixtures name it)
    int64_t signed_in_ms = 0;  // the last sign-in
    PlayerState state;
};

class Accounts {
  public:
    explicit Accounts(std::string fixtures_uid = "1042");

    // The account a sign-in of `account_id` signs in: its own when it has one, else the fixtures'
    // player while nobody holds it, else a new player. `created` says whether it was made now.
    Account& SignIn(const std::string& account_id, bool* created = nullptr);
    // The account of that id, when it has signed in before.
    Account* ByAccountId(const std::string& account_id);
    Account* ByUid(const std::string& uid);
    Account& FixturesPlayer();
    std::vector<Account*> All();

    // A new session for the account (its earlier one ends); the cookie's value.
    std::string OpenSession(const Account& account);
    // The account a cookie value signs in; none for a value no session has (ended, forged, empty).
    Account* SessionAccount(const std::string& token);
    // Whether the cookie value is of a session that a newer sign-in of its account ended (the player
    // signed in elsewhere), as opposed to one that never was.
    bool EndedElsewhere(const std::string& token) const;
    // Ends the session as a newer sign-in of its account elsewhere would; false for a value no session
    // has.
    bool EndSession(const std::string& token);

    // For tests that drive the game's managers with players of their own (a server started with
    // --test-sessions): a session that stands for whichever player each post names, and the account
    // of that uid, made on first use with the fixtures' starting state.
    std::string OpenTestSession();
    bool IsTestSession(const std::string& token) const;
    Account& OfUid(const std::string& uid);

    // As when the server started: the fixtures' player alone, held by nobody, and no session but the
    // test sessions.
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Account>> by_uid_;
    std::map<std::string, std::string> uid_of_account_;
    std::map<std::string, std::string> session_uid_;  // cookie value -> uid
    std::map<std::string, std::string> uid_session_;  // uid -> its one cookie value
    std::set<std::string> ended_;                     // cookie values a newer sign-in ended
    std::set<std::string> test_sessions_;
    std::string fixtures_uid_;
    int64_t next_uid_ = kFirstNewUid;
};

// The values of the session cookies in a request's "Cookie" header: kSessionCookie's, and those of
// test sessions ("sid-PORT": cookies are not kept apart by port, and a test may talk to two servers
// of one host at once).
std::vector<std::string> SessionCookieValues(const std::string& cookie_header);

}  // namespace devserver
