// The gifts attached to mails and the rewards a receipt grants.
#pragma once

#include "boot/RowReader.h"

// One gift of a mail ("mail_gift"): an item (reward_type 0: reward_id the item, reward_amound the
// count) or a piece of equipment (1 or 2: reward_id the equip_uid of a "mail_equip" row).
struct MailGiftData {
    int mail_uid = 0;
    int reward_type = 0;
    int reward_id = 0;
    int reward_amound = 0;  // the server's spelling

    MailGiftData() = default;
    explicit MailGiftData(const rows::Row& row);
};

// One reward a receipt granted ("mail_reward"), the same kinds as a gift.
struct MailRewardData {
    int reward_type = 0;
    int reward_id = 0;
    int reward_amound = 0;

    MailRewardData() = default;
    explicit MailRewardData(const rows::Row& row);
};
