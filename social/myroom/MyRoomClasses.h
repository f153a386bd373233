// The room scene's classes by name, so the scene file can name them.
#pragma once

void RegisterMyRoomClasses();
