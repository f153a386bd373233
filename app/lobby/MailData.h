// One mail row of the player's mailbox, and the lobby's own mail request.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"

struct MailData {
    int mail_uid = 0;
    std::string sender;
    int is_opened = 0;
    int mail_type = 0;
    std::string mail_title;
    std::string mail_txt;
    std::string end_time;
    // The mailbox's row that shows the mail; none for mails the lobby read.
    engine::Ref<engine::GameObject> list_item;

    MailData() = default;
    // A "\\n" in the received text is a line break; an end time that does not read fails the row.
    explicit MailData(const rows::Row& row);
    engine::DateTime EndTime() const;
};

namespace lobby {

inline constexpr const char* kGetMailPath = "api/Mail/GetMailEX";

// "player_uid" only; the reply carries no result code. The mailbox is emptied, then gets one mail per
// row of "mail" in reply order; a reply that cannot be read leaves it as it was.
ServerCall GetMailCall(int playerUid, std::function<void(std::vector<MailData>)> setMailList);

}  // namespace lobby
