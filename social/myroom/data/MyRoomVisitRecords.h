// The players whose rooms can be visited, the visits to the player's room, and one guestbook message;
// each built from one reply row, every value read through its text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"
#include "units/p_unit.h"

struct p_myRoom_friend {
    int friend_uid = 0;
    std::string nick_name;
    int friend_level = 0;
    engine::DateTime login_time;
    std::string friend_oneword;
    // Attached afterwards from the reply's "p_unit" rows.
    std::optional<p_unit> main_unit;

    p_myRoom_friend() = default;
    explicit p_myRoom_friend(const rows::Row& row);
    void SetMainUnit(const p_unit& unit) { main_unit = unit; }
};

struct p_myRoom_visit {
    int visit_uid = 0;
    engine::DateTime visit_time;

    p_myRoom_visit() = default;
    explicit p_myRoom_visit(const rows::Row& row);
};

struct MyRoomChatMessage {
    int chat_uid = 0;
    int puid = 0;
    int cid = 0;
    int c_linked = 0;
    std::string nick;
    std::string txt;
    engine::DateTime chatTime;

    MyRoomChatMessage() = default;
    explicit MyRoomChatMessage(const rows::Row& row);
};

// A list keyed by uid that keeps the reply's order (the windows list the rows in that order); a
// second row with a key already held replaces the first.
template <typename T, int T::*Key>
struct OrderedById {
    std::vector<T> rows;

    void clear() { rows.clear(); }
    bool empty() const { return rows.empty(); }
    size_t size() const { return rows.size(); }
    T* Find(int key) {
        for (T& row : rows) {
            if (row.*Key == key)
                return &row;
        }
        return nullptr;
    }
    void Add(T row) {
        if (T* held = Find(row.*Key)) {
            *held = std::move(row);
        } else {
            rows.push_back(std::move(row));
        }
    }
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }
};

using FriendList = OrderedById<p_myRoom_friend, &p_myRoom_friend::friend_uid>;
using VisitList = OrderedById<p_myRoom_visit, &p_myRoom_visit::visit_uid>;
