// One image piece of a placed product: which picture of which atlas it shows, its draw order taken
// from the floor cell under it, and whether it is being pressed.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TweenHeight;
class UIPanel;
class UISprite;
}  // namespace engine

class MyRoomProductImageCtr : public engine::Component {
  public:
    // The panel that draws the piece (its sorting order is the piece's), the sprite that shows it and
    // the sprite's height tween; made with the piece.
    engine::UIPanel* panel = nullptr;
    engine::UISprite* sprite = nullptr;
    engine::TweenHeight* heightTween = nullptr;
    int sortingOrder = 0;  // larger is drawn in front
    int atlas = 0;         // index into the scene manager's atlas list
    std::string imageName;
    bool pressed = false;  // between the sprite's press and its release
    int row = 0;
    int column = 0;
    // The sprite's height tween: from the picture's height to 10 more.
    float tweenFrom = 0.0f;
    float tweenTo = 0.0f;
    float spriteHeight = 0.0f;
    bool tweenPlaying = false;

    void SetPos();
    void SetPos(int, int) { SetPos(); }
    void SetPos(bool raised);
    void SetPos2(bool raised);
    void SetAtlas(int n) { atlas = n - 1; }
    void SetImg(const std::string& name);

    void Awake() override;
    void LateUpdate() override;
};
