// The room windows' classes by name (the scene and the templates name them).
#pragma once

void RegisterMyRoomWindowClasses();
