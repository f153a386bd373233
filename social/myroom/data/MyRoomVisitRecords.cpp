/*
 * Builds the friend, visit and guestbook records in their constructors' member lists, with one
 * shared helper for the date columns. A missing main unit stays empty here.
 */
#include "social/myroom/data/MyRoomVisitRecords.h"

namespace {

// Throws rows::RowError when the text does not parse, so the constructor ends without a record;
// table and key serve only that error, to name the record type and column.
engine::DateTime DateOf(const rows::Row& row, const char* table, std::string_view key) {
    const std::string text = row.Text(key);
    const auto value = engine::DateTime::Parse(text);
    if (!value)
        throw rows::RowError(table, std::string(key), "not a date: " + text);
    return *value;
}

}  // namespace

p_myRoom_friend::p_myRoom_friend(const rows::Row& row)
    : friend_uid(row.Int("friend_uid")),
      nick_name(row.Text("nick_name")),
      friend_level(row.Int("friend_level")),
      login_time(DateOf(row, "p_myRoom_friend", "login_time")),
      friend_oneword(row.Text("friend_oneword")) {}

p_myRoom_visit::p_myRoom_visit(const rows::Row& row)
    : visit_uid(row.Int("visit_uid")), visit_time(DateOf(row, "p_myRoom_visit", "visit_time")) {}

MyRoomChatMessage::MyRoomChatMessage(const rows::Row& row)
    : chat_uid(row.Int("chat_uid")),
      puid(row.Int("puid")),
      cid(row.Int("cid")),
      c_linked(row.Int("c_linked")),
      nick(row.Text("nick")),
      txt(row.Text("txt")),
      chatTime(DateOf(row, "MyRoomChatMessage", "chatTime")) {}
