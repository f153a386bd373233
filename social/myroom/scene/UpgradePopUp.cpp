/*
 * Asks the player to confirm a room upgrade, checks the luna and hands the upgrade call to the
 * data manager. InitData needs Awake to have run, since it writes straight to the labels found
 * there, and it pauses the room through Relay. Close lifts that pause after a cancel or when the
 * luna is too low, and CoUpgrade lifts it once the call has ended. In between, the upgrading flag
 * keeps out a second confirm or a cancel.
 */
#include "social/myroom/scene/UpgradePopUp.h"
#include "boot/Common.h"
#include "engine/ui/ScreenKit.h"

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr int kButtonSound = 922001;

}  // namespace

void UpgradePopUp::Awake() {
    engine::GameObject* self = gameObject();
    titleTxt = myroom_parts::Part<engine::UILabel>(self, "titleTxt");
    priceTxt = myroom_parts::Part<engine::UILabel>(self, "priceTxt");
    effectTxt_before = myroom_parts::Part<engine::UILabel>(self, "effectTxt_before");
    effectTxt_after = myroom_parts::Part<engine::UILabel>(self, "effectTxt_after");
    upgradeTimeTxt = myroom_parts::Part<engine::UILabel>(self, "upgradeTimeTxt");
    engine::Ref<UpgradePopUp> me = this;
    for (const char* name : {"upgradeBtn", "cancelBtn", "blackbg"}) {
        engine::UIButton* button = myroom_parts::Part<engine::UIButton>(self, name);
        // The comparison goes through std::string because == on two char pointers would compare
        // addresses, not letters.
        const bool upgrade = std::string(name) == "upgradeBtn";
        engine::EventDelegate::Set(button->onClick, [me, upgrade](engine::GameObject*) {
            UpgradePopUp* p = me.get();
            if (!p)
                return;
            if (upgrade) {
                p->OnUpgrade();
            } else {
                p->OnCancel();
            }
        });
    }
}

// The text is taken by value, so the caller's record keeps its placeholders. Only a slash followed
// by a space breaks the line: with the colour "af9afd", "[#color]5/ 1/2" becomes "[af9afd]5", a
// line break, then "1/2".
std::string UpgradePopUp::EffectText(std::string text, const char* colour) {
    text = Common::ReplaceAll(text, "#color", colour);
    text = Common::ReplaceAll(text, "/ ", "\n");
    return text;
}

void UpgradePopUp::InitData(const p_myRoom_product& owned, const r_myroom_product_level& level) {
    Relay::SetPause(true);
    TestManager* scene = TestManager::instance();
    product_uid = owned.product_uid;
    current = level;
    const r_myroom_product* row = scene ? scene->MasterRow(owned.product_id) : nullptr;
    product = row ? std::optional<r_myroom_product>(*row) : std::nullopt;
    // A product at level 3 looks up level 4. Without such a row next stays empty, and the after
    // label gets only its colour tag.
    const r_myroom_product_level* after =
        scene ? scene->GetReward(owned.product_id, owned.product_level + 1) : nullptr;
    next = after ? std::optional<r_myroom_product_level>(*after) : std::nullopt;
    const std::string name = product ? std::string(product->product_name) : std::string();
    titleTxt->SetText("[703cd0]" + name + "[1e1d27]" +
                      TextTranslator::GetText("MYROOM_UPGRADE_QUESTION_TXT"));
    const int luna = MyRoomEnvironment::Ins().luna ? MyRoomEnvironment::Ins().luna() : 0;
    priceTxt->SetText(SceneManager::GetCommaNum(level.up_cost));
    // Strictly less, as in OnUpgrade: for a cost of 500, 499 luna shows red and 500 shows white.
    // An unset luna reader counts as 0.
    priceTxt->SetColor(luna < level.up_cost ? engine::Color::red : engine::Color::white);
    effectTxt_before->SetText("[b6bacc]" + EffectText(std::string(level.comment), "af9afd"));
    effectTxt_after->SetText("[b6bacc]" +
                             (next ? EffectText(std::string(next->comment), "ffd44f") : std::string()));
    upgradeTimeTxt->SetText(TextTranslator::GetText("TIME_REQUIRED") + " " + std::to_string(level.up_time) +
                            TextTranslator::GetText("COMMON_MINUTE"));
    upgrading = false;
    gameObject()->SetActive(true);
}

void UpgradePopUp::OnUpgrade() {
    if (Relay::Delayed() || upgrading || !current)
        return;
    const int luna = MyRoomEnvironment::Ins().luna ? MyRoomEnvironment::Ins().luna() : 0;
    if (luna < current->up_cost) {
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(22);
        Close();
        return;
    }
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    // Set before the routine starts, so a further confirm returns at the top and OnCancel leaves
    // the popup open during the call.
    upgrading = true;
    // The routine belongs to the manager: hiding the popup must not stop the call.
    if (MyRoomDataManager* manager = MyRoomDataManager::Ins())
        manager->StartCoroutine(CoUpgrade());
}

engine::Routine UpgradePopUp::CoUpgrade() {
    engine::Ref<UpgradePopUp> me = this;
    // Read before the wait, because the popup may be gone after it; from then on it is reached
    // only through me.
    const int uid = product_uid;
    if (MyRoomDataManager* manager = MyRoomDataManager::Ins())
        co_await manager->UpgradeStructure(uid);
    if (UpgradePopUp* p = me.get()) {
        p->upgrading = false;
        p->gameObject()->SetActive(false);
    }
    // Runs whether or not the popup still exists. Inside the check above, a popup destroyed during
    // the call would leave the room paused.
    Relay::SetPause(false);
}

void UpgradePopUp::OnCancel() {
    if (upgrading)
        return;
    MyRoomEnvironment::Ins().Sound(kButtonSound);
    Close();
}

void UpgradePopUp::Close() {
    gameObject()->SetActive(false);
    Relay::SetPause(false);
}
