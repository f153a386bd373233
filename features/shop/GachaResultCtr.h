// The outcome of a character draw on the gacha overlay: the orb effect by the best rarity drawn,
// then each drawn unit on the unit result page (a skip reviews the new units not seen yet), then
// for several units the row of result cards, and the buttons to close and to draw the same gacha
// again. A chat notice names the player and each rare unit; the name is shown as typed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "features/shop/CardFlipCtr.h"

namespace gacha_result {
// The player's name as label text shows it: label mark-up in it is shown, not applied (its brackets
// in their full-width forms, as the dialogue texts write it).
std::string EscapeMarkup(std::string_view text);
// The units still to review after a skip: the new ones from the next unshown page on.
std::vector<cgacha_result> UnseenNewUnits(const std::vector<cgacha_result>& results, int nextPage);
}  // namespace gacha_result

class GachaResultCtr : public ScreenCtr<GachaResultCtr> {
  public:
    std::optional<r_cgacha> currentGacha;
    std::vector<cgacha_result> results;
    std::vector<cgacha_result> newUnits;
    std::vector<engine::Ref<CardFlipCtr>> cards;
    int pageIndex = 0;
    int bestRarity = 0;
    bool isDrawing = false;

    void Awake() override;
    void OnDestroy() override;

    void GachaResult(const std::vector<cgacha_result>& drawn, const r_cgacha& gacha, bool flag);
    void OnClickClose(engine::GameObject* tapped = nullptr);
    void ClickNext(engine::GameObject* tapped = nullptr);
    void ClickSkip(engine::GameObject* tapped = nullptr);
    void ClickBuy(engine::GameObject* tapped = nullptr);
    void ClickRegachaYes(engine::GameObject* tapped = nullptr);
    void CloseRegachaPopup(engine::GameObject* tapped = nullptr, bool withSound = true);
    void CheckAllOpened();
    void OnRedrawDone(int code, const std::vector<cgacha_result>& drawn);
    // The units the pages have shown, in order (what the player saw).
    const std::vector<int>& shownUnits() const { return shown_; }
    bool drawEffectRunning() const { return effectRunning_; }

  private:
    void InitCards();
    void EndDrawEffect();
    std::function<void(int, const std::vector<cgacha_result>&)> RedrawCompletion();
    engine::Routine SetupCards();
    engine::Routine PlayDrawEffect();
    engine::Routine Redraw();
    void StartRedraw();
    void ShowCardRow();

    std::vector<int> shown_;
    bool effectRunning_ = false;
};
