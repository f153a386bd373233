/*
 * Fills a gift or a reward from one row's integer columns, looked up by name; a reward is read
 * without a mail uid.
 */
#include "social/mail/MailRecords.h"

MailGiftData::MailGiftData(const rows::Row& row)
    : mail_uid(row.Int("mail_uid")),
      reward_type(row.Int("reward_type")),
      reward_id(row.Int("reward_id")),
      reward_amound(row.Int("reward_amound")) {}

MailRewardData::MailRewardData(const rows::Row& row)
    : reward_type(row.Int("reward_type")),
      reward_id(row.Int("reward_id")),
      reward_amound(row.Int("reward_amound")) {}
