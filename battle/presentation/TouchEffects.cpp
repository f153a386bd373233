/*
 * Gives a touch mark a short life at its parent's origin, and switches on the lettering child that
 * matches the stored language. Awake finds and hides both letterings before OnEnable shows one.
 */
#include "battle/presentation/TouchEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"

void TouchEffectController::Start() {
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalScale({1, 1, 1});
    StartCoroutine(RemoveLater());
}

engine::Routine TouchEffectController::RemoveLater() {
    co_await engine::WaitForSeconds{kSeconds};
    engine::Object::Destroy(gameObject());
}

void TestTxtBeamEffectCtr::Awake() {
    if (engine::GameObject* beam = engine::kit::Child(gameObject(), "koreanBeam"))
        korean_ = beam;
    if (engine::GameObject* beam = engine::kit::Child(gameObject(), "japaneaseBeam"))
        japanese_ = beam;
    if (korean_)
        korean_->SetActive(false);
    if (japanese_)
        japanese_->SetActive(false);
}

void TestTxtBeamEffectCtr::OnEnable() {
    // Read at each enable, so a changed language counts from the next one; a value other than "KR"
    // or "JP" switches nothing on.
    const std::string language = engine::PlayerPrefs::GetString("Translation");
    if (language == "KR" && korean_)
        korean_->SetActive(true);
    if (language == "JP" && japanese_)
        japanese_->SetActive(true);
}
