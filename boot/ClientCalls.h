// The paths of the client's calls that only read: their answers change nothing the account holds. Every
// other path the client posts changes the account (a spend, a grant, a mark, a choice kept), so the
// one road of every call (ServerCallFlow) treats a lost or unreadable reply of it as a change the
// server may have made: the player is told and the account read again, whatever its manager gives.
// A new call is a change until it is named here.
#pragma once

#include <span>
#include <string_view>

namespace client_calls {

// The read paths, in path order.
std::span<const std::string_view> ReadPaths();
bool OnlyReads(std::string_view path);

}  // namespace client_calls
