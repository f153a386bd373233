// Reading one server reply: quote removal, the time-stamp refusal, decryption with the request time,
// JSON parsing and the result code in the form the call names. Kept apart from the call routine so it
// holds no engine state and can be fuzzed on its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/ResultInfo.h"
#include "boot/RowDocument.h"

// Where a call's result code stands in its reply.
struct ResultForm {
    enum class Kind {
        Default,     // "rt" of the first row of "data", read on the spot
        ResultRows,  // "rt_type"/"rt_desc" of the rows of a list (most often "data1"), last row wins
        ResultList,  // "rt" of the first row of a list (most often "rt_type"), as an rt_type record
        None,        // the reply carries only data lists
        Document,    // the reply is one large document the caller reads itself: not parsed here
    };
    Kind kind = Kind::Default;
    std::string list = "data";
    bool last_row = false;  // ResultList only: take "rt" of every row in turn (the last one wins)
    // The reply carries large tables: read by simdjson into a row document (no tree), the result
    // code found in it by `kind` as for a tree. Not for Document().
    bool tables = false;

    static ResultForm Default() { return {}; }
    static ResultForm ResultRows(std::string list = "data1") {
        return {Kind::ResultRows, std::move(list), false};
    }
    static ResultForm ResultList(std::string list = "rt_type", bool each_row = false) {
        return {Kind::ResultList, std::move(list), each_row};
    }
    static ResultForm None() { return {Kind::None, "", false}; }
    static ResultForm Document() { return {Kind::Document, "", false}; }
    // `form` over a reply of large tables.
    static ResultForm Tables(ResultForm form = None()) {
        form.tables = true;
        return form;
    }
};

struct ServerReply {
    enum class Status {
        Ok,                // decrypted and parsed; `code` (and `info`) hold the result
        TimestampRefused,  // the server refused the request time
        Unreadable,        // cannot be decrypted, inflated or parsed, or the result is missing
    };
    Status status = Status::Unreadable;
    nlohmann::json reply;  // the reply object (Ok only; null for a reply of tables)
    std::unique_ptr<rows::RowDocument>
        tables;            // the reply's document instead, for a form of tables (Ok only)
    std::string document;  // the decrypted text instead, for ResultForm::Document() (Ok only)
    int32_t code = 0;      // the result code; 1 for calls without one
    ResultInfo info;       // the whole record for ResultRows
    std::string error;     // why it is unreadable, for the log (never key material)

    // Reads `body` sent in answer to a request of time `time`. Never throws for a bad body.
    static ServerReply Read(std::string body, RequestTime time, const ResultForm& form,
                            bool check_timestamp = true);
};
