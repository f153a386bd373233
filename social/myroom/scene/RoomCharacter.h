// What the placement cursor needs of a character living in the room: a short tap, and being carried
// from cell to cell by a held finger. The characters themselves derive from it.
#pragma once

#include "engine/core/Component.h"

class RoomCharacter : public engine::Component {
  public:
    virtual void ClickUnit() = 0;
    // Picked up by the finger; it follows the pad until UserMoveFin.
    virtual void UserMove() = 0;
    // The pad moved this frame: the character takes its place from it.
    virtual void GetPos() = 0;
    virtual void UserMoveFin() = 0;
};
