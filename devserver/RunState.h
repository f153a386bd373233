// What an accepted change leaves for the later replies of the same run: the name of a state, used
// like a scenario after the active ones, whose variants ("<Action>.<state>.json") show the change.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

// "bought_<shop_id>" after the shop's purchase was answered 1 (a refusal changes nothing); none for
// every other request.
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

}  // namespace devserver
