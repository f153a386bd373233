/*
 * Keeps one process-wide text behind a mutex; Get returns a copy, so callers never share the
 * stored string.
 */
#include "engine/text/Clipboard.h"

#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
std::string g_text;

}  // namespace

std::string Clipboard::Get() {
    std::lock_guard lock(g_mutex);
    return g_text;
}

void Clipboard::Set(std::string_view text) {
    std::lock_guard lock(g_mutex);
    g_text = std::string(text);
}

}  // namespace engine
