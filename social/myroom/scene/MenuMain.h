// The room's windows, opened and closed one at a time with a one-frame hand-over (opening a window
// from the menu closes the menu first; closing a window returns to the menu), the view mode that
// shows the room alone, and the room's own back key. `isOpenSki` is the room's busy flag.
#pragma once

#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class MenuMain : public ScreenCtr<MenuMain> {
  public:
    static bool isOpenSki;
    static constexpr int kVisitWindow = 9;
    static constexpr float kTapSeconds = 0.15f;

    // The window panels by number ("Menu" 0, "MRShop" 1 ... "Board" 8, the visit window 9).
    std::vector<engine::Ref<engine::GameObject>> Panels;
    int windowNo = 0;
    bool isOpen = false;
    bool isClose = false;
    bool isMoving = false;
    bool viewMode = false;
    engine::Ref<engine::GameObject> bottomMenuObj;

    static int GetWindowNo(const std::string& name);

    void OnMenu();
    void OnOpenWindow(engine::GameObject* panel);
    void OnCloseWindow(engine::GameObject* from = nullptr);
    void CloseMenu() { OnCloseWindow(); }
    void AllCloseMenu(engine::GameObject* from = nullptr);
    void OnShop(engine::GameObject* from = nullptr);
    void OnVisit(engine::GameObject* window = nullptr);
    void OffVisit(engine::GameObject* window);
    void tmpOnWindow(int n);
    void tmpOnWindow(engine::GameObject* window);
    void OnInvite();
    void OnViewBtn(engine::GameObject* from = nullptr);
    void OnViewBtn(engine::GameObject* from, bool sound);
    void OffViewBtn(engine::GameObject* from);
    void OffViewBtn();
    void OnBackBtn(engine::GameObject* from = nullptr);
    void OnBackBtn() { OnBackBtn(nullptr); }
    // Empties the back-key list and leaves the room's own back key as its only entry.
    void OnlyOwnBackKey();

    void Start() override;

  private:
    engine::GameObject* Panel(int n) const;
    void OpenWindowNo(int n);
    void CloseWindowNo(int n);
    engine::Routine CoEndMove();
    engine::Routine CoCloseWindow(int n);
    engine::Routine CoViewMode();
};
