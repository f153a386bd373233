// MyRoom visits between the players: the rooms the visit window recommends are the other players'
// before the fixtures' residents', a visit is kept in the visited room's visitor list, and a room's
// guestbook is closed to a player its owner blocked.
#include "devserver/Turn.h"

namespace devserver {

namespace {

const PlayerTable kVisitors{"visitor", {"friend_uid"}};

json FriendRow(const PlayerCard& card) {
    return {{"friend_uid", card.uid},
            {"nick_name", card.name},
            {"friend_level", card.level},
            {"login_time", card.connect},
            {"friend_oneword", card.oneword}};
}

// Prepends rows to a list of the reply, when it has one.
void Prepend(json& reply, const char* list, const json& rows) {
    if (reply.contains(list) && reply[list].is_array())
        reply[list].insert(reply[list].begin(), rows.begin(), rows.end());
}

// The other players who have signed in, newest account first.
std::vector<Account*> OtherPlayers(Turn& t) {
    std::vector<Account*> others;
    for (Account* account : t.Players().All()) {
        if (account->uid != t.Uid() && !account->account_id.empty())
            others.push_back(account);
    }
    std::sort(others.begin(), others.end(),
              [](const Account* a, const Account* b) { return a->signed_in_ms > b->signed_in_ms; });
    return others;
}

void RecommendPlayers(Turn& t) {
    json friends = json::array();
    json units = json::array();
    for (Account* other : OtherPlayers(t)) {
        const PlayerCard card = t.Card(other->uid);
        friends.push_back(FriendRow(card));
        if (card.unit.is_object())
            units.push_back(card.unit);
    }
    Prepend(t.Reply(), "p_friendList", friends);
    Prepend(t.Reply(), "p_unit", units);
}

// A visit of the player's own room, or of a room of nobody the world holds (-1).
std::optional<std::string> NoRoomToVisit(Turn& t) {
    const std::string owner = t.FormText("fuid");
    if (owner.empty() || owner == t.Uid() || !t.Card(owner).known)
        return "myroom_refused";
    return std::nullopt;
}

void KeepVisit(Turn& t) {
    const std::string owner = t.FormText("fuid");
    if (owner.empty() || owner == t.Uid())
        return;
    t.StateOf(owner).Write(kVisitors, owner,
                           {{"friend_uid", t.Uid()}, {"visit_time", TimeText(t.now, false)}}, true);
}

// The players who visited the room, the latest first, before the fixture's visitors.
void ShowVisitors(Turn& t) {
    json kept = json::array();
    t.Player().Show(kVisitors, t.Uid(), kept, true);
    std::stable_sort(kept.begin(), kept.end(), [](const json& a, const json& b) {
        return Field(a, "visit_time") > Field(b, "visit_time");
    });
    json friends = json::array();
    json units = json::array();
    json visits = json::array();
    for (const json& visit : kept) {
        const PlayerCard card = t.Card(Field(visit, "friend_uid"));
        if (!card.known)
            continue;
        friends.push_back(FriendRow(card));
        if (card.unit.is_object())
            units.push_back(card.unit);
        visits.push_back({{"visit_uid", card.uid}, {"visit_time", Field(visit, "visit_time")}});
    }
    Prepend(t.Reply(), "p_friendList", friends);
    Prepend(t.Reply(), "p_unit", units);
    Prepend(t.Reply(), "visit", visits);
}

// Whether the room's owner has blocked the player.
bool BlockedBy(Turn& t, const std::string& owner) {
    Account* account = t.Players().ByUid(owner);
    if (!account || owner == t.Uid())
        return false;
    const json blocked = t.RowsOf(*account, kBlackList);
    return Find(blocked, "player_uid", t.Uid()) != nullptr;
}

void CheckBlocked(Turn& t) {
    json& reply = t.Reply();
    if (BlockedBy(t, t.FormText("owner_uid")) && reply.contains("data") && reply["data"].is_array() &&
        !reply["data"].empty())
        reply["data"].front()["rt"] = "0";
}

const Rule kVisitRules[] = {
    {"api/MyRoom/SetVisitUserEX", "data", KeepVisit, nullptr, nullptr, NoRoomToVisit},
};

const View kVisitViews[] = {
    {"api/Friend/GetRecommendFriendEx", RecommendPlayers},
    {"api/MyRoom/GetVisitUserEX", ShowVisitors},
    {"api/MyRoom/CheckBlackListEX", CheckBlocked},
};

}  // namespace

// A guestbook line in the room of an owner who blocked the writer is refused.
std::optional<std::string> GuestbookClosed(Turn& t) {
    return BlockedBy(t, t.FormText("muid")) ? std::optional<std::string>("myroom_refused") : std::nullopt;
}

std::span<const Rule> VisitRules() {
    return kVisitRules;
}

std::span<const View> MyRoomViews() {
    return kVisitViews;
}

}  // namespace devserver
