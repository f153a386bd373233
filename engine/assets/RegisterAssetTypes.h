// The readers of the media asset kinds (texture, text, bytes, audio clip), registered in one list.
#pragma once

namespace engine {

void RegisterAssetTypes();

}  // namespace engine
