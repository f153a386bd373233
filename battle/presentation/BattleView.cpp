/*
 * Keeps one shared view in a function-local static; reading it lends a raw pointer that keeps
 * nothing alive.
 */
#include "battle/presentation/BattleView.h"

namespace {
std::shared_ptr<const BattleView>& Presented() {
    static std::shared_ptr<const BattleView> view;
    return view;
}
}  // namespace

void SetPresentedBattle(std::shared_ptr<const BattleView> view) {
    Presented() = std::move(view);
}

const BattleView* PresentedBattle() {
    return Presented().get();
}
