/*
 * Turns a reply's "mail" rows into MailData objects and builds the request that fetches them. The
 * constructor checks each row completely, so a row that cannot be used throws before the setter in
 * GetMailCall is reached.
 */
#include "app/lobby/MailData.h"

MailData::MailData(const rows::Row& row)
    : mail_uid(row.Int("mail_uid")),
      sender(row.Text("sender")),
      is_opened(row.Int("is_opened")),
      mail_type(row.Int("mail_type")),
      mail_title(row.Text("mail_title")),
      mail_txt(row.Text("mail_txt")),
      end_time(row.Text("end_time")) {
    std::string text;
    text.reserve(mail_txt.size());
    // Backslash and 'n' are two characters in the text; the extra step skips the second. "a\nb"
    // received as four characters becomes three, and a lone backslash at the end is copied as it
    // is.
    for (std::size_t i = 0; i < mail_txt.size(); ++i) {
        if (mail_txt[i] == '\\' && i + 1 < mail_txt.size() && mail_txt[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += mail_txt[i];
        }
    }
    mail_txt = std::move(text);
    if (!engine::DateTime::Parse(end_time))
        throw rows::RowError("mail", "end_time", "not a date: " + end_time);
}

// The fallback serves a default-made mail, whose end time is empty.
engine::DateTime MailData::EndTime() const {
    return engine::DateTime::Parse(end_time).value_or(engine::DateTime());
}

namespace lobby {

ServerCall GetMailCall(int playerUid, std::function<void(std::vector<MailData>)> setMailList) {
    ServerCall call("csLoadMainPage", kGetMailPath);
    call.form["player_uid"] = playerUid;
    call.result = ResultForm::None();
    call.copy = [setMailList = std::move(setMailList)](nlohmann::json& reply) {
        // Every row is read before the mailbox is emptied, so a bad row keeps the mail held.
        std::vector<MailData> mail = rows::ReadList<MailData>(rows::List(reply, "mail"), "mail");
        if (setMailList)
            setMailList(std::move(mail));
    };
    return call;
}

}  // namespace lobby
