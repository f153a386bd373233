/*
 * Turns the body of one server reply into a `ServerReply`. `Read` decrypts the body with the
 * request's time and keeps it as plain text, a row document or a JSON tree, depending on the form.
 * For the latter two, `ReadResult` then takes out the result code through one `rows::Tables` view.
 * The status starts as Unreadable and becomes Ok only as the last step, so a throw on the way
 * leaves the reply unreadable with its reason in `error`.
 */
#include "boot/ServerReply.h"

#include <algorithm>

#include "boot/Define.h"
#include "boot/RowReader.h"

namespace {

void ReadResult(ServerReply& out, const ResultForm& form, const rows::Tables& reply) {
    switch (form.kind) {
        case ResultForm::Kind::None:
        case ResultForm::Kind::Document:
            out.code = 1;
            return;
        case ResultForm::Kind::Default: {
            const rows::RowList list = reply.List(form.list);
            // An empty list counts as a missing result: the throw ends in `Read`'s last handler.
            if (list.empty()) {
                throw rows::RowError(form.list, "rt", "no rows");
            }
            list.ReadAt(0, form.list, [&out](const rows::Row& row) { out.code = row.Int("rt"); });
            return;
        }
        case ResultForm::Kind::ResultRows:
            out.info = ResultReader::ReadRows(reply.List(form.list), form.list);
            out.code = out.info.rt_type;
            return;
        case ResultForm::Kind::ResultList: {
            const rows::RowList list = reply.List(form.list);
            if (list.empty()) {
                throw rows::RowError(form.list, "rt", "no rows");
            }
            // With rows whose `rt` is 1 and then 5, this branch leaves 5, the other 1.
            if (form.last_row) {
                list.ForEach(form.list, [&out](const rows::Row& row) { out.code = rt_type(row).rt; });
            } else {
                list.ReadAt(0, form.list, [&out](const rows::Row& row) { out.code = rt_type(row).rt; });
            }
            return;
        }
    }
}

}  // namespace

ServerReply ServerReply::Read(std::string body, RequestTime time, const ResultForm& form,
                              bool check_timestamp) {
    ServerReply out;
    // The server may send the cipher text as a JSON string; quotes are never part of Base64.
    std::erase(body, '"');
    // Compared before decryption, since the refusal arrives as plain text, and after the quotes
    // are gone, so a quoted one matches too.
    if (check_timestamp && body == Define::TIMESTEMP_CHECK_ERROR) {
        out.status = Status::TimestampRefused;
        return out;
    }
    try {
        if (form.kind == ResultForm::Kind::Document) {
            out.document = Common::DecryptPacket(body, time);
            out.code = 1;
            out.status = Status::Ok;
            return out;
        }
        if (form.tables) {
            // A handler of its own, so that a body that does not parse is not reported by the
            // outer one as lacking a result.
            try {
                out.tables = std::make_unique<rows::RowDocument>(Common::DecryptPacket(body, time), "reply");
            } catch (const rows::RowError& e) {
                out.error = std::string("reply is not a JSON object: ") + e.what();
                return out;
            }
            ReadResult(out, form, rows::Tables(*out.tables));
            out.status = Status::Ok;
            return out;
        }
        out.reply = nlohmann::json::parse(Common::DecryptPacket(body, time));
        if (!out.reply.is_object()) {
            out.error = "reply is not a JSON object";
            out.reply = nullptr;
            return out;
        }
        ReadResult(out, form, out.reply);
        out.status = Status::Ok;
    } catch (const PacketError& e) {
        out.error = std::string("cannot open the reply: ") + e.what();
    } catch (const nlohmann::json::exception& e) {
        out.error = std::string("reply is not JSON: ") + e.what();
    } catch (const rows::RowError& e) {
        out.error = std::string("reply has no result: ") + e.what();
    }
    // `ReadResult` can throw once the reply or tables are already filled; they are dropped so that
    // an unreadable reply carries no data.
    if (out.status != Status::Ok) {
        out.reply = nullptr;
        out.tables.reset();
    }
    return out;
}
