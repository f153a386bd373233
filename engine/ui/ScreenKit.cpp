/*
 * Wraps the object tree, the widgets and the tweens in short calls that check for null before they
 * touch anything. Path calls go through Child, or through Widget when they need a component, and
 * hand over to the pointer form where one exists. No lookup is remembered between calls; the state
 * lives in the components. Clicks have two separate homes, the object's UIEventListener and its
 * UIButton's list, and binding in one leaves the other as it was.
 */
#include "engine/ui/ScreenKit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"

namespace engine::kit {

GameObject* Child(const GameObject* root, std::string_view path) {
    if (!root)
        return nullptr;
    if (path.empty())
        return const_cast<GameObject*>(root);
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

GameObject* ChildAt(const GameObject* root, int index) {
    // No bound is checked here: the null for an index out of range has to come from GetChild.
    Transform* t = root ? root->transform()->GetChild(index) : nullptr;
    return t ? t->gameObject() : nullptr;
}

UILabel* LabelAt(const GameObject* root, std::string_view path) {
    return Widget<UILabel>(root, path);
}

bool SetLabel(const GameObject* root, std::string_view path, std::string_view text) {
    return SetLabel(LabelAt(root, path), text);
}

bool SetLabel(UILabel* label, std::string_view text) {
    if (!label)
        return false;
    // The view is copied into a string of its own, so it needs neither a closing null nor a life
    // beyond this call.
    label->SetText(std::string(text));
    return true;
}

std::string LabelText(const GameObject* root, std::string_view path) {
    const UILabel* label = LabelAt(root, path);
    // An empty result does not tell a missing label from one whose text is empty; LabelAt does.
    return label ? label->text() : std::string();
}

bool SetLabelColor(const GameObject* root, std::string_view path, const Color& colour) {
    UILabel* label = LabelAt(root, path);
    if (!label)
        return false;
    label->SetColor(colour);
    return true;
}

UIRect* RectOf(const GameObject* go) {
    return go ? go->GetComponent<UIRect>() : nullptr;
}

void SetAlpha(const GameObject* go, float alpha) {
    if (UIRect* rect = RectOf(go))
        rect->SetAlpha(alpha);
}

FloatTweenPtr FadeAlpha(const GameObject* go, float to, float seconds) {
    UIRect* rect = RectOf(go);
    return rect ? DOFade(rect, to, seconds) : nullptr;
}

void FadeAlphaThen(const GameObject* go, float to, float seconds, std::function<void()> done) {
    FloatTweenPtr fade = FadeAlpha(go, to, seconds);
    if (!fade) {
        // This runs before FadeAlphaThen returns, so a caller must have set up whatever `done`
        // reads before it makes the call.
        if (done)
            done();
        return;
    }
    if (done)
        fade->OnComplete(std::move(done));
}

void SetWidgetAlpha(const GameObject* go, float alpha) {
    if (auto* widget = go ? go->GetComponent<UIWidget>() : nullptr)
        widget->SetAlpha(alpha);
}

void StopAndSetWidgetAlpha(const GameObject* go, float alpha) {
    if (auto* widget = go ? go->GetComponent<UIWidget>() : nullptr) {
        Tweens::Kill(widget);
        widget->SetAlpha(alpha);
    }
}

void SetPanelOrWidgetAlpha(const GameObject* go, float alpha) {
    if (!go)
        return;
    // One alpha is written, with the panel preferred: a widget beside a panel keeps its own value.
    if (auto* panel = go->GetComponent<UIPanel>())
        panel->SetAlpha(alpha);
    else if (auto* widget = go->GetComponent<UIWidget>())
        widget->SetAlpha(alpha);
}

void SetWidgetAndPanelAlpha(const GameObject* go, float alpha) {
    if (!go)
        return;
    // Both are written, and the two multiply: 0.5 on an object with both shows it at 0.25.
    if (auto* widget = go->GetComponent<UIWidget>())
        widget->SetAlpha(alpha);
    if (auto* panel = go->GetComponent<UIPanel>())
        panel->SetAlpha(alpha);
}

FloatTweenPtr FadeWidget(const GameObject* go, float to, float seconds) {
    auto* widget = go ? go->GetComponent<UIWidget>() : nullptr;
    return widget ? DOFade(widget, to, seconds) : nullptr;
}

FloatTweenPtr FadePanelOrWidget(const GameObject* go, float to, float seconds, float delay) {
    FloatTweenPtr tween;
    if (!go)
        return tween;
    if (auto* panel = go->GetComponent<UIPanel>())
        tween = DOFade(panel, to, seconds);
    else if (auto* widget = go->GetComponent<UIWidget>())
        tween = DOFade(widget, to, seconds);
    // A delay of zero or less leaves the tween as DOFade made it.
    if (tween && delay > 0.0f)
        tween->SetDelay(delay);
    return tween;
}

void SetCollider(const GameObject* go, bool on) {
    if (auto* box = go ? go->GetComponent<BoxCollider>() : nullptr)
        box->SetEnabled(on);
}

bool SetSprite(const GameObject* root, std::string_view path, std::string_view name) {
    UISprite* sprite = Widget<UISprite>(root, path);
    if (!sprite)
        return false;
    sprite->SetSpriteName(std::string(name));
    return true;
}

std::string SpriteName(const GameObject* root, std::string_view path) {
    const UISprite* sprite = Widget<UISprite>(root, path);
    return sprite ? sprite->spriteName() : std::string();
}

void Show(GameObject* go, bool on) {
    if (go)
        go->SetActive(on);
}

bool Show(const GameObject* root, std::string_view path, bool on) {
    GameObject* go = Child(root, path);
    Show(go, on);
    return go != nullptr;
}

bool Shown(const GameObject* go) {
    return go && go->activeSelf();
}

void OnClick(GameObject* go, std::function<void(GameObject*)> handler) {
    if (go)
        UIEventListener::Get(go)->onClick = std::move(handler);
}

bool OnClick(const GameObject* root, std::string_view path, std::function<void(GameObject*)> handler) {
    GameObject* go = Child(root, path);
    // With nothing at the path the null passes through and the handler is dropped; the false below
    // is the caller's sign of it.
    OnClick(go, std::move(handler));
    return go != nullptr;
}

void OnButtonClick(GameObject* go, std::function<void(GameObject*)> handler) {
    if (!go)
        return;
    auto* button = go->GetComponent<UIButton>();
    if (!button)
        button = go->AddComponent<UIButton>();
    // An empty handler still leaves one entry in the list; EventDelegate tests its callback first,
    // so running that entry calls nothing.
    EventDelegate::Set(button->onClick, std::move(handler));
}

void AddClick(GameObject* go, std::function<void(GameObject*)> handler) {
    if (go)
        UIEventListener::Get(go)->onClick += std::move(handler);
}

void OnButtonOrClick(GameObject* go, std::function<void(GameObject*)> handler) {
    if (!go)
        return;
    // Only the button's list is replaced here: a handler bound earlier through OnClick or AddClick
    // is left in place.
    if (auto* button = go->GetComponent<UIButton>())
        EventDelegate::Set(button->onClick, std::move(handler));
    else
        OnClick(go, std::move(handler));
}

}  // namespace engine::kit
