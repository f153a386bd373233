/*
 * Turns the JSON of the version check into a plain struct. Read first demands the lists, then
 * walks them one after another, a later row overwriting an earlier one. An empty list leaves its
 * optionals unset or its default standing, so the caller can tell a value that was not sent from
 * one that was.
 */
#include "app/startup/VersionReply.h"

#include "boot/Common.h"
#include "boot/RowReader.h"

namespace {

// The object test comes first, so a reply that is an array or a bare value fails with the name of
// the call and the list.
const nlohmann::json& RequiredList(const nlohmann::json& reply, const char* key) {
    if (!reply.is_object())
        throw rows::RowError("GetClientVersionNewEX", key, "reply is not an object");
    return rows::List(reply, key);
}

}  // namespace

VersionReply VersionReply::Read(const nlohmann::json& reply, StoreType store) {
    // All six lists are looked up before any row is read, so a reply that lacks one is refused whole.
    const nlohmann::json& result = RequiredList(reply, "result");
    const nlohmann::json& pass = RequiredList(reply, "isPass");
    const nlohmann::json& state = RequiredList(reply, "server_state");
    const nlohmann::json& links = RequiredList(reply, "link_url");
    RequiredList(reply, "bl_server_state");  // read and ignored
    const nlohmann::json& texts = RequiredList(reply, "bl_maintenance_text");
    // The other lists may be empty, but without this row the zero versions and empty paths of the
    // struct would pass for real ones.
    if (result.empty())
        throw rows::RowError("result", "", "no row");

    VersionReply out;
    for (const nlohmann::json& j : result) {
        rows::Row row(j, "result");
        out.server_path = row.Text("server_path");
        out.login_path = row.Text("login_path");
        out.major = row.Int("major");
        out.minor = row.Int("minor");
        out.major_ex = row.Int("major_ex");
        out.minor_ex = row.Int("minor_ex");
        out.prologue = row.Int("prologue");
        out.privacyAndTerm = row.Int("privacyAndTerm");
        out.sqlite_ver = row.Int("sqlite_ver");
        out.emergency_refdata_load = row.Int("emergency_refdata_load");
    }
    // With no row the field stays unset and the manager keeps the 0 it set beforehand; with rows 0
    // and 1 the result is 1.
    for (const nlohmann::json& j : pass)
        out.isPass = rows::Row(j, "isPass").Int("rt");
    for (const nlohmann::json& j : state)
        out.server_state = rows::Row(j, "server_state").Int("rt");
    for (const nlohmann::json& j : links) {
        rows::Row row(j, "link_url");
        // Lets the caller tell a row that holds no store link from no row at all; only in the
        // second case do earlier links stay.
        out.hasLinkRow = true;
        out.cafe_url = row.Text("cafe_url");
        switch (store) {
            case StoreType::PLAYSTORE:
                out.storeLink = row.Text("playstore_url");
                break;
            case StoreType::ONESTORE:
                out.storeLink = row.Text("onestore_url");
                break;
            case StoreType::APPSTORE:
                out.storeLink = row.Text("appstore_url");
                break;
            case StoreType::GALAXYSTORE:
                // No column is read for this store, so the link ends as none, and the new-version
                // notice receives an empty string.
                out.storeLink.reset();
                break;
        }
    }
    for (const nlohmann::json& j : texts) {
        rows::Row row(j, "bl_maintenance_text");
        out.maintenance = row.Text("maintenance");
        out.version_up = row.Text("version_up");
    }
    return out;
}

std::string NoticeText(std::string text) {
    return Common::UnescapeLineBreaks(text);
}
