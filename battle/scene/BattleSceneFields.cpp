// Field transitions: the curtain between fields, the info panel's entrance on the first field, the
// player units' run to their places and their run out to the next field. Game time throughout, so a
// sped-up battle wipes faster.
#include "battle/scene/BattleSceneManager.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIPanel.h"

using engine::Vector3;

engine::Routine BattleSceneManager::CurtainMove(bool close) {
    if (!curtain)
        co_return;
    engine::Transform* t = curtain->transform();
    if (close) {
        curtain->SetActive(true);
        t->SetLocalScale({1, 1, 1});
        if (fieldCurrent == 0) {
            // Set-up: the curtain is in front before the first frame.
            t->SetLocalPosition({0, 0, 0});
            co_return;
        }
        t->SetLocalPosition({1500, 0, 0});
        co_await engine::DOLocalMove(t, Vector3{0, 0, 0}, 0.25f)->WaitForCompletion();
        co_return;
    }
    co_await engine::DOLocalMove(t, Vector3{-1500, 0, 0}, 0.25f)->WaitForCompletion();
    if (curtain)
        curtain->SetActive(false);
}

engine::Routine BattleSceneManager::InfoPanelEntrance() {
    if (!infoPanel)
        co_return;
    if (auto* panel = infoPanel->GetComponent<engine::UIPanel>())
        panel->SetAlpha(1);
    engine::Transform* t = infoPanel->transform();
    Vector3 home = t->localPosition();
    t->SetLocalPosition({home.x, home.y + 250, home.z});
    engine::DOLocalMove(t, home, 0.3f);
    co_await engine::WaitForSeconds{0.3f};
    co_await engine::WaitForSeconds{0.5f};
}

engine::Routine BattleSceneManager::RunToFormation() {
    const auto& places = PlayerPositions();
    for (size_t i = 0; i < battleUnitCtrList_Player.size() && i < places.size(); ++i) {
        BattleUnitCtr* u = battleUnitCtrList_Player[i];
        if (!u)
            continue;
        u->SetUnitAnimation(UnitAnimationType::RUN, true);
        engine::Ref<BattleUnitCtr> unit(u);
        engine::DOLocalMove(u->transform(), places[i], 0.5f)->OnComplete([unit] {
            if (unit)
                unit->SetUnitAnimation(UnitAnimationType::IDLE, true);
        });
    }
    for (BattleUnitCtr* e : battleUnitCtrList_Enemy)
        if (e)
            e->SetUnitAnimation(UnitAnimationType::IDLE, true);
    co_await engine::WaitForSeconds{0.5f};
}

engine::Routine BattleSceneManager::RunOutToNextField() {
    for (BattleUnitCtr* u : battleUnitCtrList_Player)
        if (u)
            u->StartCoroutine(u->HideCharacter(true));
    if (battleTurnCtr)
        battleTurnCtr->HideTurnCtr();
    co_await engine::WaitForSeconds{0.5f};
    bool moved = false;
    for (BattleUnitCtr* u : battleUnitCtrList_Player) {
        if (!u || u->unit.is_dead)
            continue;
        engine::Ref<BattleUnitCtr> unit(u);
        engine::DOLocalMoveX(u->transform(), u->transform()->localPosition().x + 1500, 1.2f)
            ->SetEase(engine::Ease::InSine)
            .OnComplete([unit] {
                if (unit)
                    unit->SetUnitAnimation(UnitAnimationType::IDLE, true);
            });
        u->SetUnitAnimation(UnitAnimationType::RUN, true);
        moved = true;
    }
    // The routine ends while they still run: the next field places them anew.
    if (moved)
        co_await engine::WaitForSeconds{0.75f};
}
