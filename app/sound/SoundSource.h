// The audio source the sound manager puts on each sound object, and the object that hears.
#pragma once

#include "engine/media/AudioSource.h"

using SoundSource = engine::AudioSource;
using SoundListener = engine::AudioListener;
