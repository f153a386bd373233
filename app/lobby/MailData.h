// One mail row of the player's mailbox, and the lobby's own mail request.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "boot/ServerCall.h"

struct MailData {
    int mail_uid = 0;
    std::string sender;
    int is_opened = 0;
    int mail_type = 0;
    std::string mail_title;
    std::string mail_txt;
    std::string end_time;

    MailData() = default;
    explicit MailData(const rows::Row& row);
};

namespace lobby {

inline constexpr const char* kGetMailPath = "api/Mail/GetMailEX";

// "player_uid" only; the reply carries no result code. The mailbox is emptied, then gets one mail per
// row of "mail" in reply order; a reply that cannot be read leaves it as it was.
ServerCall GetMailCall(int playerUid, std::function<void(std::vector<MailData>)> setMailList);

}  // namespace lobby
