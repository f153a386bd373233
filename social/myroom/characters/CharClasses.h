// The room characters' classes by name.
#pragma once

void RegisterMyRoomCharClasses();
