#include "social/myroom/scene/MenuMain.h"

#include "app/scene/SceneManager.h"

bool MenuMain::isOpenSki = false;

void MenuMain::OnBackBtn() {
    if (SceneManager* sm = SceneManager::Ins()) sm->LoadScene(SceneManager::S_MAIN_SCENE);
}
