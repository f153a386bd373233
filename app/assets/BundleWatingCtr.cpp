/*
 * Fills the bundle waiting screen and turns arrow clicks and swipes into a change of the featured
 * unit. init must run first: it finds the widgets, copies the units' master rows and shows the
 * current one. Both kinds of input end in Step, which moves currentIndex and passes the row to
 * ShowUnit. Widgets that were not found are skipped, so an incomplete layout still shows the rest.
 */
#include "app/assets/BundleWatingCtr.h"

#include <cmath>

#include "app/assets/UnitFigures.h"
#include "data/InitGameManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {}  // namespace

const std::vector<int>& BundleWatingCtr::FeaturedUnitIds() {
    static const std::vector<int> ids = {111010, 111065, 111069, 113003, 113004, 113006, 113016};
    return ids;
}

void BundleWatingCtr::FindWidgets() {
    // A found spineFull marks the whole lookup as done, so a second init does not search or hook
    // the listeners again.
    if (spineFull) {
        return;
    }
    engine::GameObject* root = gameObject();
    spineFull = engine::kit::Child(root, "SpineFull");
    spineSD = engine::kit::Child(root, "UI/AnchorBottom/SpineSD");
    spriteRare = engine::kit::Widget<engine::UISprite>(root, "UI/AnchorBottom/Name/SpriteRare");
    nameLabel = engine::kit::Widget<engine::UILabel>(root, "UI/AnchorBottom/Name/Label");
    storyLabel = engine::kit::Widget<engine::UILabel>(root, "UI/AnchorBottom/MessageBox/Label");
    swipeArea = engine::kit::Child(root, "Texture");
    arrowLeft = engine::kit::Child(root, "UI/Left");
    arrowRight = engine::kit::Child(root, "UI/Right");
    for (engine::GameObject* arrow : {arrowLeft.get(), arrowRight.get()}) {
        if (arrow) {
            engine::UIEventListener::Get(arrow)->onClick = engine::kit::WhileAlive(
                this, [](BundleWatingCtr* me, engine::GameObject* go) { me->OnArrowClick(go); });
        }
    }
    if (swipeArea) {
        // The pointer position is read when the event fires and passed on, so OnSwipePress itself
        // does not depend on the input state.
        engine::UIEventListener::Get(swipeArea)->onPress =
            engine::kit::WhileAlive(this, [](BundleWatingCtr* me, engine::GameObject* go, bool pressed) {
                me->OnSwipePress(go, pressed, engine::Input::mousePosition());
            });
    }
}

void BundleWatingCtr::init() {
    FindWidgets();
    // Emptied first so that a repeated init does not list a unit twice. Ids without a master row
    // are left out, so the list can be shorter than the id list, or empty.
    featuredUnits.clear();
    if (InitGameManager* master = InitGameManager::Ins()) {
        for (int id : FeaturedUnitIds()) {
            if (const r_unit* unit = master->UnitRow(id))
                featuredUnits.push_back(*unit);
        }
    }
    // The index survives a repeated init and may lie past the end of a shorter list; with an empty
    // list it becomes 0 as well.
    if (currentIndex >= static_cast<int>(featuredUnits.size())) {
        currentIndex = 0;
    }
    if (!featuredUnits.empty()) {
        ShowUnit(featuredUnits[static_cast<size_t>(currentIndex)]);
    }
    gameObject()->SetActive(true);
}

void BundleWatingCtr::ShowFigures(const r_unit& unit) {
    if (auto* full = spineFull ? spineFull->GetComponent<engine::SkeletonAnimation>() : nullptr) {
        auto data = UnitFullFigure(std::to_string(unit.unit_id));
        if (data)
            data->scale = 1.0f;
        ApplySkeletonDataAsset(full, data);
        full->SetAnimation(0, "Idle", true);
        // The second track is started only when the skeleton has this animation; the small figure
        // below has no such layer.
        if (full->FindAnimation("Idle_Idle"))
            full->SetAnimation(1, "Idle_Idle", true);
    }
    if (auto* small = spineSD ? spineSD->GetComponent<engine::SkeletonAnimation>() : nullptr) {
        auto data = UnitSmallFigure(unit.unit_id);
        if (data)
            data->scale = 0.45f;
        ApplySkeletonDataAsset(small, data);
        small->SetAnimation(0, "Idle", true);
    }
}

void BundleWatingCtr::ShowUnit(const r_unit& unit) {
    // A set hook replaces the figures alone; name, rarity and story below are filled either way.
    if (showFigures) {
        showFigures(*this, unit);
    } else {
        ShowFigures(unit);
    }
    if (nameLabel) {
        nameLabel->SetText(unit.name);
    }
    if (spriteRare) {
        const char* rare = nullptr;
        switch (unit.birth_rare_type) {
            case 1:
                rare = "n_30";
                break;
            case 2:
                rare = "r_30";
                break;
            case 3:
                rare = "sr_30";
                break;
            default:
                break;
        }
        if (rare) {
            spriteRare->SetSpriteName(rare);
        }
        spriteRare->MakePixelPerfect();
    }
    if (storyLabel) {
        storyLabel->SetText(unit.story);
    }
}

void BundleWatingCtr::Step(int delta) {
    const int count = static_cast<int>(featuredUnits.size());
    if (count == 0) {
        return;
    }
    // Wraps by jumping to the other end, which suits steps of one: with 7 units, 6 + 1 gives 7 and
    // becomes 0, and 0 - 1 gives -1 and becomes 6.
    currentIndex += delta;
    if (currentIndex >= count) {
        currentIndex = 0;
    } else if (currentIndex < 0) {
        currentIndex = count - 1;
    }
    ShowUnit(featuredUnits[static_cast<size_t>(currentIndex)]);
}

void BundleWatingCtr::OnArrowClick(engine::GameObject* arrow) {
    if (!arrow) {
        return;
    }
    // The sender is recognised by object identity; a click from another object changes nothing.
    if (arrow == arrowRight.get()) {
        Step(1);
    } else if (arrow == arrowLeft.get()) {
        Step(-1);
    }
}

void BundleWatingCtr::OnSwipePress(engine::GameObject* /*area*/, bool pressed, engine::Vector3 pointer) {
    if (pressed) {
        pressPosition = pointer;
        return;
    }
    // Decided at release, from the horizontal distance alone. Pressed at x 300 and released at
    // 180, moved is -120, which passes the limit and steps forward by 1; exactly 100 pixels is
    // still ignored.
    const float moved = pointer.x - pressPosition.x;
    if (std::fabs(moved) <= kSwipePixels) {
        return;
    }
    // A swipe to the right brings the heroine before.
    Step(moved > 0 ? -1 : 1);
}

void BundleWatingCtr::OnDestroy() {
    // Clearing spineFull also lifts the guard in FindWidgets.
    spineFull = nullptr;
    spineSD = nullptr;
}
