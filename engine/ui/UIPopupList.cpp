/*
 * Keeps texts with parallel data and one chosen text, and builds the drop-down objects only while
 * the list is open. The selection is stored as text, so index() and data() search the items at
 * each call. A click on an entry goes through SetValue to the label and onChange, then to Close.
 * The file-wide pointer names the list whose callbacks are running and also keeps nested changes
 * quiet.
 */
#include "engine/ui/UIPopupList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

namespace engine {
namespace {
UIPopupList* gCurrent = nullptr;
}

UIPopupList* UIPopupList::current() {
    return gCurrent;
}

void UIPopupList::Clear() {
    items.clear();
    itemData.clear();
}

void UIPopupList::AddItem(std::string text) {
    AddItem(std::move(text), std::any{});
}

void UIPopupList::AddItem(std::string text, std::any data) {
    items.push_back(std::move(text));
    // Texts may be pushed straight into items, so the data is first brought level: with 3 items
    // and no data, a fourth resizes it to 3 and its data lands at index 3.
    itemData.resize(items.size() - 1);
    itemData.push_back(std::move(data));
}

void UIPopupList::RemoveItem(const std::string& text) {
    auto it = std::find(items.begin(), items.end(), text);
    if (it == items.end())
        return;
    auto i = static_cast<size_t>(it - items.begin());
    items.erase(it);
    // itemData may be shorter than items. A removed text stays selected, and index() then gives -1
    // unless a duplicate remains.
    if (i < itemData.size())
        itemData.erase(itemData.begin() + static_cast<std::ptrdiff_t>(i));
}

void UIPopupList::SetValue(const std::string& v, bool notify) {
    if (v == value_)
        return;
    value_ = v;
    ShowOnLabel();
    // A value set from inside another list's onChange is stored and shown, but runs no callbacks.
    if (notify && !gCurrent) {
        gCurrent = this;
        EventDelegate::Execute(onChange, gameObject());
        gCurrent = nullptr;
    }
}

int UIPopupList::index() const {
    auto it = std::find(items.begin(), items.end(), value_);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void UIPopupList::SetIndex(int i) {
    if (i >= 0 && i < static_cast<int>(items.size()))
        SetValue(items[static_cast<size_t>(i)]);
}

std::any UIPopupList::data() const {
    int i = index();
    return i >= 0 && i < static_cast<int>(itemData.size()) ? itemData[static_cast<size_t>(i)] : std::any{};
}

void UIPopupList::ShowOnLabel() {
    if (!textLabel)
        return;
    if (auto* l = textLabel->GetComponent<UILabel>())
        l->SetText(value_);
}

void UIPopupList::Start() {
    ShowOnLabel();
}

void UIPopupList::OnClick() {
    if (!enabled())
        return;
    if (open_) {
        Close();
    } else {
        Show();
    }
}

void UIPopupList::Show() {
    if (open_)
        return;
    open_ = true;
    GameObject* list = GameObject::Create(kDropDownName, transform());
    dropDown_ = list;
    // The handlers hold a Ref and look it up at click time, in case the popup has gone.
    Ref<UIPopupList> self(this);
    for (const std::string& item : items) {
        GameObject* entry = GameObject::Create(item, list->transform());
        entry->AddComponent<UILabel>()->SetText(item);
        // The item's text, not its place: the items may change while the list is open.
        UIEventListener::Get(entry)->onClick = [self, item](GameObject*) {
            if (UIPopupList* popup = self.get()) {
                popup->SetValue(item);
                popup->Close();
            }
        };
    }
}

void UIPopupList::Close() {
    open_ = false;
    if (GameObject* list = dropDown_.get())
        Destroy(list);
    dropDown_ = nullptr;
}

void UIPopupList::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    if (auto it = f.find("items"); it != f.end() && it->is_array()) {
        Clear();
        for (const auto& item : *it) {
            if (!item.is_string())
                Fail("items", "not a list of texts");
            AddItem(item.get<std::string>());
        }
    }
    // Written directly, so loading runs no onChange; Start puts the text on the label.
    Read(f, "value", value_);
    textLabel = ReadObject(f, "textLabel", *this);
    Read(f, "font", fontName);
    Read(f, "fontSize", fontSize);
    Read(f, "isLocalized", isLocalized);
}

}  // namespace engine
