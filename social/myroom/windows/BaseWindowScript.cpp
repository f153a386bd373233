/*
 * Colours the labels of the list windows and lays their grid out again, quietly skipping a label,
 * grid or view that is missing.
 */
#include "social/myroom/windows/BaseWindowScript.h"

#include "battle/presentation/EffectManager.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIToggle.h"
#include "social/myroom/scene/MenuMain.h"

void BaseWindowScript::SetLabelColor(engine::UILabel* label, engine::Color color, engine::Color outline) {
    if (!label)
        return;
    label->SetColor(color);
    label->effectStyle = engine::UILabel::Effect::Outline8;
    label->effectColor = outline;
}

void BaseWindowScript::SetLabelColor(engine::UILabel* label, engine::Color color) {
    if (!label)
        return;
    label->SetColor(color);
    // The old effectColor stays on the label; the three-argument form sets style and colour
    // together, so a later outline does not pick up a stale colour.
    label->effectStyle = engine::UILabel::Effect::None;
}

void BaseWindowScript::SetNormalLabel(engine::UILabel* label) const {
    SetLabelColor(label, normalCol, normalOutCol);
}

void BaseWindowScript::SetSelectedLabel(engine::UILabel* label) const {
    SetLabelColor(label, selCol, selOutCol);
}

void BaseWindowScript::RepositionList() {
    engine::UIGrid* list = grid.get();
    if (!list)
        return;
    list->SetRepositionNow(true);
    // Replaces whatever an earlier list set: the view follows this grid only.
    engine::Ref<engine::UIScrollView> view = scrollView;
    // Assigned before Reposition so that it is in place for this pass. It holds the view by Ref,
    // since the grid may call it in a later layout when the view is gone.
    list->onReposition = [view] {
        if (engine::UIScrollView* v = view.get())
            v->ResetPosition();
    };
    list->Reposition();
    if (EffectManager* effects = EffectManager::Ins())
        effects->GridItemEffect(list);
}
