// A count that changes whenever an object is made, renamed, moved in the tree, reordered among its
// siblings or marked for destruction, in any engine: a lookup by path made at one count holds while it
// stands.
#pragma once

#include <cstdint>

namespace engine {

uint64_t TreeVersion();
void NoteTreeChange();

}  // namespace engine
