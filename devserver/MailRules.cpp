// The mailbox on the run's player: a receipt grants the mail's gifts and takes the mail away; a mail
// read stays read.
#include <limits>

#include "boot/RowReader.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

// A receipt's reply is read as the client reads it: every reward row has its type, id and amount.
bool ReceiptReads(Turn& t) {
    const json& reply = t.Reply();
    if (!reply.is_object() || !reply.contains("mail") || !reply["mail"].is_array())
        return false;
    const auto rewards = reply.find("mail_reward");
    if (rewards == reply.end() || !rewards->is_array())
        return false;
    for (const json& row : *rewards) {
        int64_t value = 0;
        for (const char* key : {"reward_type", "reward_id", "reward_amound"}) {
            if (!rows::ParseLong(Field(row, key), value))
                return false;
        }
    }
    return true;
}

// Grants a mail's gifts (items, and the pieces of equipment it carries) and takes the mail away.
void Receive(Turn& t, const std::string& mailUid, json& rewards) {
    if (t.Row(kMail, mailUid).is_null())
        return;
    const json equips = t.Rows(kMailEquips);
    for (const json& gift : t.Rows(kMailGifts)) {
        if (Field(gift, "mail_uid") != mailUid)
            continue;
        if (Number(gift, "reward_type") == 0) {
            t.Grant(Number(gift, "reward_id"), Number(gift, "reward_amound"));
        } else if (const json* piece = Find(equips, "equip_uid", Field(gift, "reward_id"))) {
            json owned = *piece;
            owned["player_uid"] = t.Uid();
            t.Write(kEquips, owned, true);
            t.Remove(kMailEquips, Field(*piece, "equip_uid"));
        }
        rewards.push_back(gift);
    }
    t.Remove(kMailGifts, mailUid);
    t.Remove(kMail, mailUid);
}

// One mail: received (its gifts granted) or, with nothing to receive, deleted.
void ReceiveMail(Turn& t) {
    json rewards = json::array();
    Receive(t, t.FormText("mail_uid"), rewards);
    t.Reply()["mail_reward"] = std::move(rewards);
}

// Every mail with something to receive (a type above 0).
void ReceiveAllMail(Turn& t) {
    json rewards = json::array();
    for (const json& mail : t.Rows(kMail)) {
        if (Number(mail, "mail_type") > 0)
            Receive(t, Field(mail, "mail_uid"), rewards);
    }
    t.Reply()["mail_reward"] = std::move(rewards);
}

// A reading of a mail number that is none is refused (-1). A mail received before is read, or
// received, as any other and changes nothing more: a call sent again after a lost answer is told
// nothing more.
std::optional<std::string> NoSuchMail(Turn& t) {
    return t.FormIn("mail_uid", 1, std::numeric_limits<int32_t>::max()) ? std::nullopt
                                                                        : std::optional<std::string>("error");
}

// A mail read stays read: the mailbox shows it opened from then on.
void ReadMail(Turn& t) {
    if (!t.Row(kMail, t.FormText("mail_uid")).is_null())
        t.Write(kMail, {{"mail_uid", t.FormText("mail_uid")}, {"is_opened", "1"}}, false);
}

const Rule kMailRules[] = {
    {"api/Mail/GetMailGiftEX", nullptr, ReceiveMail, nullptr, ReceiptReads},
    {"api/Mail/GetMailGiftALLEX", nullptr, ReceiveAllMail, nullptr, ReceiptReads},
    {"api/Mail/ReadMailEX", "data", ReadMail, nullptr, nullptr, NoSuchMail},
};

}  // namespace

std::span<const Rule> MailRules() {
    return kMailRules;
}

}  // namespace devserver
