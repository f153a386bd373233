// The start screen's sounds, kept in a file of their own: the sound manager's header and the master
// tables' header both declare a bundle record of the same name, so no file may include both.
#pragma once

namespace startup_sound {

// Prepares the sound manager's sources.
void Init();
// Starts the background music `id`.
void PlayBgm(int id);
// Plays the effect `id` once.
void PlaySfx(int id);

}  // namespace startup_sound
