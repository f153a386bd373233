// What an accepted change leaves for the later replies of the same run: the name of a state, used
// like a scenario after the active ones, whose variants ("<Action>.<state>.json") show the change.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

// "bought_<shop_id>" after the shop's purchase was answered 1 (a refusal changes nothing);
// "myroom_bought_<product_id>" after a MyRoom copy was bought (see MyRoomStateAfter); none for every
// other request.
std::optional<std::string> StateAfter(const std::string& apiPath, const nlohmann::json& form,
                                      const nlohmann::json& reply);

// The variant of a MyRoom room load for another player's room ("room_<uid>", when the fixtures
// have one): a visit shows that player's products and guestbook, the own room the plain fixture.
std::optional<std::string> RoomOf(const std::string& apiPath, const nlohmann::json& form);

// The guestbook lines written in this run, by room owner: the reply to reading a guestbook lists
// them after its fixture's rows, and an accepted delete takes one out.
class Guestbook {
  public:
    // Records what an accepted write or delete changed.
    void Note(const std::string& apiPath, const nlohmann::json& form, const nlohmann::json& reply);
    // Adds the owner's lines to the reply of reading that guestbook.
    void Show(const std::string& apiPath, const nlohmann::json& form, nlohmann::json& reply) const;

  private:
    mutable std::mutex mutex_;
    std::vector<nlohmann::json> lines_;
    int next_uid_ = 901;
};
// "myroom_bought_<product_id>" once the MyRoom save of a new copy (sent with product uid 0) was
// answered with a numbered copy; none for moves, refusals and every other request.
std::optional<std::string> MyRoomStateAfter(const std::string& apiPath, const nlohmann::json& form,
                                            const nlohmann::json& reply);

// The MyRoom save of a new copy: the reply's copies still numbered 0 get the server's next uids, from
// 9001 on in a run, as the game server numbers what it sells. Other replies stay as they are.
void NumberBoughtCopies(const std::string& apiPath, const nlohmann::json& form, nlohmann::json& reply);

}  // namespace devserver
