/*
 * Ties class names to the component types of media and physics, then registers the asset readers.
 */
#include "engine/media/MediaClasses.h"

#include "engine/assets/RegisterAssetTypes.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/VideoPlayer.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

// The strings are the keys the registry knows these classes by, so renaming a C++ class need not
// change its string, and a new component needs its own line here.
void RegisterMediaClasses(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<VideoPlayer>("VideoPlayer");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    RegisterAssetTypes();
}

}  // namespace engine
