/*
 * Stores server calls as JSON files and sends the remaining ones again. Keep writes a file named
 * by a hash of the call's path and form, and Forget recomputes that name to delete it, so both
 * must see the same path and form. SendKept goes through what Load returns, lets the handler given
 * to Register prepare each call, and awaits RunServerCall for one before turning to the next.
 * Handlers must therefore be registered before the pass starts.
 */
#include "boot/KeptCalls.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "boot/ServerCall.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/platform/DataFolder.h"

using engine::Debug;

namespace {

constexpr const char* kOwner = "KeptCalls";

std::string FileOf(std::string_view id) {
    return std::string(KeptCalls::kFolder) + "/" + std::string(id) + ".json";
}

// The form's value as text, whatever kind the caller gave it ("player_uid" is a number in some forms,
// a text in others).
std::string TextOf(const Form& value) {
    // Dumping a string would leave its quotes in, so the number 42 and the text "42" would differ;
    // this way both give 42.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

KeptCalls* KeptCalls::Ins() {
    return engine::Singleton<KeptCalls>::Ins("_KeptCalls");
}

std::string KeptCalls::IdOf(std::string_view path, const Form& form) {
    // FNV-1a over the path and the form's text: stable from one build to the next, so a file kept
    // by one version is found again by the next.
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::string_view text) {
        for (const unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    add(path);
    // The separator keeps path and form apart: without it, text moved from the end of one to the
    // start of the other would give the same hash.
    add("\n");
    add(form.dump());
    // Sixteen hex digits and the closing zero. Padding keeps each id the same length: a hash of
    // 255 gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

bool KeptCalls::Keep(const ServerCall& call) {
    engine::DataFolder& folder = engine::DataFolder::Ins();
    const std::string id = IdOf(call.path, call.form);
    if (folder.Exists(FileOf(id)))
        return true;
    // A new call goes behind all those still kept: with orders 3 and 7 in the folder it gets 8,
    // and in an empty folder 1.
    int64_t order = 0;
    for (const KeptCall& kept : Load())
        order = std::max(order, kept.order);
    nlohmann::ordered_json entry;
    entry["path"] = call.path;
    entry["form"] = call.form;
    entry["order"] = order + 1;
    if (const engine::DataStatus written = folder.Write(FileOf(id), entry.dump(1)); !written) {
        Debug::LogError(std::string(kOwner) + ": cannot keep " + call.path + ": " + written.message);
        return false;
    }
    Debug::LogDebug(std::string(kOwner) + ": kept " + call.path + " until it is answered");
    return true;
}

void KeptCalls::Forget(const ServerCall& call) {
    engine::DataFolder& folder = engine::DataFolder::Ins();
    const std::string file = FileOf(IdOf(call.path, call.form));
    // No file is a normal case, for instance when Keep could not write it, so nothing is logged.
    if (!folder.Exists(file))
        return;
    if (const engine::DataStatus removed = folder.Delete(file); !removed)
        Debug::LogError(std::string(kOwner) + ": cannot remove the answered " + call.path + ": " +
                        removed.message);
}

std::vector<KeptCall> KeptCalls::Load() {
    engine::DataFolder& folder = engine::DataFolder::Ins();
    std::vector<KeptCall> out;
    if (!folder.Exists(kFolder))
        return out;
    const auto names = folder.List(kFolder);
    if (!names) {
        Debug::LogWarning(std::string(kOwner) + ": cannot list " + kFolder + ": " + names.message);
        return out;
    }
    constexpr std::string_view kExt = ".json";
    // The length test comes first because the subtraction after it is unsigned and would wrap for
    // a shorter name. It also skips a bare ".json", which has no id. "ab.json" is compared from
    // position 2 and gives the id "ab".
    for (const std::string& name : names.value) {
        // Sub-folders and the atomic writer's temporary files are not kept calls.
        if (name.size() <= kExt.size() || name.compare(name.size() - kExt.size(), kExt.size(), kExt) != 0)
            continue;
        const std::string file = std::string(kFolder) + "/" + name;
        const auto text = folder.ReadText(file);
        KeptCall kept;
        kept.id = name.substr(0, name.size() - kExt.size());
        bool readable = false;
        if (text) {
            // With exceptions switched off, malformed JSON gives a discarded value that is not an
            // object, so it ends in the same branch as a missing field or an empty path.
            const Form entry = Form::parse(text.value, nullptr, false);
            if (entry.is_object() && entry.contains("path") && entry["path"].is_string() &&
                entry.contains("form") && entry["form"].is_object() && entry.contains("order") &&
                entry["order"].is_number_integer()) {
                kept.path = entry["path"].get<std::string>();
                kept.form = entry["form"];
                kept.order = entry["order"].get<int64_t>();
                readable = !kept.path.empty();
            }
        }
        if (!readable) {
            Debug::LogWarning(std::string(kOwner) + ": " + file + " cannot be read; nothing is kept in it");
            folder.Delete(file);
            continue;
        }
        out.push_back(std::move(kept));
    }
    // File names are hashes and say nothing about age, so the stored order decides; equal orders
    // stay as they were listed.
    std::stable_sort(out.begin(), out.end(),
                     [](const KeptCall& a, const KeptCall& b) { return a.order < b.order; });
    return out;
}

void KeptCalls::Register(std::string path, Resend resend) {
    // Registering a path a second time replaces its earlier handler.
    resends_[std::move(path)] = std::move(resend);
}

engine::Routine KeptCalls::SendKept(std::string playerUid) {
    // The flag is set before the first wait, so a second pass started while this one is suspended
    // also ends here.
    if (std::exchange(passStarted_, true))
        co_return;
    // The list is read once and lives on in the routine across the waits: files removed by
    // answered calls do not disturb the loop, and calls kept meanwhile are not picked up.
    for (KeptCall& kept : Load()) {
        // A form without "player_uid" belongs to no particular player and is sent for whoever
        // signed in.
        if (const auto uid = kept.form.find("player_uid");
            uid != kept.form.end() && TextOf(*uid) != playerUid)
            continue;
        const auto resend = resends_.find(kept.path);
        if (resend == resends_.end()) {
            Debug::LogWarning(std::string(kOwner) + ": no feature takes " + kept.path + "; it stays kept");
            continue;
        }
        ServerCall call(kOwner, kept.path);
        // Copied, not moved, because the kept form is needed again after the handler has run.
        call.form = kept.form;
        call.keep = true;
        // An empty handler is allowed: the call then goes out with only the fields set here.
        if (resend->second && !resend->second(call)) {
            Debug::LogDebug(std::string(kOwner) + ": the kept " + kept.path +
                            " is on its way already; it stays kept");
            continue;
        }
        // Whatever the handler did to these fields is undone. A changed path or form would hash to
        // another id, and Forget would then miss the file this call came from.
        call.path = kept.path;
        call.form = std::move(kept.form);
        call.keep = true;
        // Lost again, it stays kept for the next start; the player pressed nothing for it now.
        call.offered_again = true;
        Debug::LogDebug(std::string(kOwner) + ": sending the kept " + call.path + " again");
        co_await RunServerCall(std::move(call));
    }
    // Reached only after the last awaited call has finished, so PassEnded stays false while a
    // repeat is still on its way.
    passEnded_ = true;
}
