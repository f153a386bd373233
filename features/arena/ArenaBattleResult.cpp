/*
 * Shows the outcome of an arena battle and reveals it step by step. On puts the parts under the
 * holder and returns the screen; InitArenaBattleResult then fills labels and sprites from the log
 * and starts PlayResultAnimation, which hides the parts and brings them back in a timed order. The
 * buttons come last, and ButtonsShown tells when that point is reached. Points, rank and outcome
 * are read from the attacker's side of the log.
 */
#include "features/arena/ArenaBattleResult.h"

#include "app/prefab/PrefabManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"
#include "features/arena/ArenaBattlelogPages.h"
#include "features/arena/ArenaRules.h"
#include "features/arena/ArenaWidgets.h"

using engine::GameObject;
namespace kit = engine::kit;

namespace {

constexpr const char* kTemplate = "Prefab/P_NeoBattle/PF_ArenaBattleResult";
constexpr const char* kPanel = "ArenaResult/AnchorBottom/ResultPanel";
constexpr const char* kButtons = "ArenaResult/AnchorBottom/Buttons";

}  // namespace

// An ArenaResult child marks the parts as built, so a later call builds nothing and returns the
// component already there. Gives nullptr without a holder or when the template does not load.
ArenaBattleResult* ArenaBattleResult::On(GameObject* holder) {
    if (!holder)
        return nullptr;
    if (!kit::Child(holder, "ArenaResult")) {
        PrefabRef shape = PrefabManager::LoadTemplate(kTemplate);
        if (!shape)
            return nullptr;
        GameObject* made = engine::Instantiate(*shape, holder->transform());
        // The children move up to the holder because the paths used below are looked up from
        // there. Taking child 0 each time works since SetParent removes it from made; the empty
        // shell is then destroyed.
        while (made && made->transform()->childCount() > 0)
            made->transform()->GetChild(0)->SetParent(holder->transform(), false);
        engine::Destroy(made);
    }
    ArenaBattleResult* screen = holder->GetComponent<ArenaBattleResult>();
    return screen ? screen : holder->AddComponent<ArenaBattleResult>();
}

// Reads the title and emblem scales before PlayResultAnimation sets them to zero. Read during the
// reveal, they could be zero, and both would grow back to nothing.
void ArenaBattleResult::BindParts() {
    GameObject* root = gameObject();
    kit::Show(root, "ArenaResult/Titlebeam", false);
    kit::Show(root, "ArenaResult/Emblem/Explo", false);
    kit::Show(root, kButtons, false);
    // The sizes the title and the emblem grow back to.
    if (GameObject* title = kit::Child(root, "ArenaResult/WinOrLose"))
        titleScale_ = title->transform()->localScale();
    if (GameObject* emblem = kit::Child(root, "ArenaResult/Emblem"))
        emblemScale_ = emblem->transform()->localScale();
    kit::BindClick(root, std::string(kButtons) + "/ConfirmButton", this, &ArenaBattleResult::OnClickConfirm);
    kit::BindClick(root, std::string(kButtons) + "/DamageReportButton", this,
                   &ArenaBattleResult::OnClickDamageReport);
    if (GameObject* report = kit::Child(root, "DamageReport")) {
        report_ = report->GetComponent<DamageReport>();
        if (!report_)
            report_ = report->AddComponent<DamageReport>();
        report->SetActive(false);
    }
}

void ArenaBattleResult::InitArenaBattleResult(const p_arena_battlelog& log, int rankBefore, int, int coins,
                                              std::function<void()> confirm) {
    Parts();
    log_ = log;
    // With an empty way back, closing the report just hides it and leaves this screen as it was.
    if (report_)
        report_->Init(log, {});
    confirm_ = std::move(confirm);
    GameObject* root = gameObject();
    const std::string panel = kPanel;
    // 1 is a win for the attacker. Other values show the defeat art, among them 2, which
    // BattlelogDetail treats as a disconnect.
    const bool victory = log.battle_result == 1;
    kit::SetLabel(root, panel + "/Result/Reward/Label", engine::FormatNumber(coins, "N0"));
    kit::SetSprite(root, "ArenaResult/Emblem", victory ? "victory_emblem" : "lose_emblem");
    kit::SetSprite(root, "ArenaResult/WinOrLose", victory ? "victory_text_image" : "lose_text_image");
    kit::SetLabel(root, panel + "/WinPoint/Point", engine::FormatNumber(log.attack_mmr, "N0"));
    kit::SetLabel(root, panel + "/WinPoint/Defference", arena::MmrChangeText(log.attack_delta_mmr));
    kit::SetLabel(root, panel + "/Result/Rank/Point/RankPoint",
                  engine::FormatNumber(log.attack_ranking, "N0") + TextTranslator::GetText("COMMON_ABOVE"));
    if (GameObject* icon = kit::Child(root, panel + "/Result/Rank/Icon")) {
        if (auto* sprite = icon->GetComponent<engine::UISprite>()) {
            sprite->SetSpriteName(std::to_string(log.attack_tier));
            // Comes after the name, as the size is taken from the sprite now chosen; the 0.8 scale
            // is applied on top.
            sprite->MakePixelPerfect();
        }
        icon->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    kit::SetLabel(root, panel + "/Result/Rank/Point/Defference",
                  arena::RankChangeText(rankBefore, log.attack_ranking));
    root->SetActive(true);
    engine::kit::SetAlpha(root, 1.0f);
    StartCoroutine(PlayResultAnimation(victory));
}

// The waits add up: title at 0 s, emblem at 0.4, panel at 0.8, win points at 1.05, rank at 1.2,
// reward at 1.35 and buttons at 1.65, just as the reward's 0.3 s growth ends. Tweens are started
// but not awaited, so steps overlap: the panel is still growing when the win points begin to fade
// in.
engine::Routine ArenaBattleResult::PlayResultAnimation(bool victory) {
    GameObject* root = gameObject();
    const std::string panel = kPanel;
    GameObject* title = kit::Child(root, "ArenaResult/WinOrLose");
    GameObject* emblem = kit::Child(root, "ArenaResult/Emblem");
    GameObject* burst = kit::Child(root, "ArenaResult/Emblem/Explo");
    auto* titleSprite = title ? title->GetComponent<engine::UISprite>() : nullptr;
    auto* emblemSprite = emblem ? emblem->GetComponent<engine::UISprite>() : nullptr;
    auto scaleOf = [root](const std::string& path, engine::Vector3 to) {
        if (GameObject* go = kit::Child(root, path))
            go->transform()->SetLocalScale(to);
    };
    // Every tween of the reveal runs on real time, whatever the battle's speed.
    auto grow = [](GameObject* go, engine::Vector3 to, float duration, bool bounce) {
        if (!go)
            return;
        auto tween = engine::DOScale(go->transform(), to, duration);
        if (bounce)
            tween->SetEase(engine::Ease::OutBack);
        tween->SetUpdate(true);
    };
    auto fade = [](auto* target, float to, float duration) {
        if (target)
            engine::DOFade(target, to, duration)->SetUpdate(true);
    };
    kit::Show(root, "ArenaResult/Titlebeam", false);
    // Reset for both outcomes; a win alone turns it on again.
    if (burst) {
        burst->SetActive(false);
        burst->transform()->SetLocalScale(engine::Vector3::zero);
    }
    if (titleSprite)
        titleSprite->SetAlpha(0.0f);
    if (emblemSprite)
        emblemSprite->SetAlpha(0.0f);
    // Height zero folds the panel shut. Rank and Reward are folded separately as well, so they
    // stay shut while the panel around them opens.
    for (const char* part : {"", "/Result/Rank", "/Result/Reward"})
        scaleOf(panel + part, {1, 0, 0});
    kit::Show(root, kButtons, false);
    engine::UIRect* winPoint = engine::kit::RectOf(kit::Child(root, panel + "/WinPoint"));
    if (winPoint)
        winPoint->SetAlpha(0.0f);
    // A win shows the title at full alpha and lets it grow from nothing, past its size and back. A
    // defeat leaves the scale alone and fades it in.
    if (victory) {
        if (titleSprite)
            titleSprite->SetAlpha(1.0f);
        if (title)
            title->transform()->SetLocalScale(engine::Vector3::zero);
        grow(title, titleScale_, 0.25f, true);
        kit::Show(root, "ArenaResult/Titlebeam", true);
    } else {
        fade(titleSprite, 1.0f, 0.5f);
    }
    co_await engine::WaitForSecondsRealtime(0.4f);
    if (victory) {
        if (emblemSprite)
            emblemSprite->SetAlpha(1.0f);
        if (emblem)
            emblem->transform()->SetLocalScale(engine::Vector3::zero);
        grow(emblem, emblemScale_, 0.2f, true);
        if (burst)
            burst->SetActive(true);
        grow(burst, engine::Vector3::one, 0.5f, false);
    } else {
        fade(emblemSprite, 1.0f, 0.5f);
    }
    co_await engine::WaitForSecondsRealtime(0.4f);
    grow(kit::Child(root, panel), engine::Vector3::one, 0.3f, false);
    co_await engine::WaitForSecondsRealtime(0.25f);
    fade(winPoint, 1.0f, 0.3f);
    co_await engine::WaitForSecondsRealtime(0.15f);
    grow(kit::Child(root, panel + "/Result/Rank"), engine::Vector3::one, 0.3f, false);
    co_await engine::WaitForSecondsRealtime(0.15f);
    grow(kit::Child(root, panel + "/Result/Reward"), engine::Vector3::one, 0.3f, false);
    co_await engine::WaitForSecondsRealtime(0.3f);
    kit::Show(root, kButtons, true);
}

// Reads the buttons' own flag, which the last step of PlayResultAnimation turns on; missing
// buttons count as not shown.
bool ArenaBattleResult::ButtonsShown() const {
    GameObject* buttons = kit::Child(gameObject(), kButtons);
    return buttons && buttons->activeSelf();
}

void ArenaBattleResult::OnClickConfirm() {
    if (confirm_)
        confirm_();
}

void ArenaBattleResult::OnClickDamageReport() {
    if (report_)
        report_->OpenDamageReport();
}
