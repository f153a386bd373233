// UIPopupList: a drop-down list of text items, each with optional data. Setting the value (or the
// index) to a different item runs onChange with UIPopupList::current() set; the label named by
// textLabel shows the selection. Clicking the list opens it: its items stand under the list as the
// children of "Drop-down List", one object a item named by its text, and clicking one chooses it and
// closes the list; clicking the list again closes it unchanged.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UIPopupList : public Component, public UIEventHandler {
  public:
    std::vector<std::string> items;
    std::vector<std::any> itemData;
    EventDelegate::List onChange;
    Ref<GameObject> textLabel;
    std::string fontName;
    int fontSize = 16;
    bool isLocalized = false;

    void Clear();
    void AddItem(std::string text);
    void AddItem(std::string text, std::any data);
    void RemoveItem(const std::string& text);

    const std::string& value() const { return value_; }
    void SetValue(const std::string& v, bool notify = true);
    // Index of the value in items, or -1.
    int index() const;
    void SetIndex(int i);
    // The data of the selected item (empty when none).
    std::any data() const;

    static constexpr const char* kDropDownName = "Drop-down List";

    bool isOpen() const { return open_; }
    // Opens the list: its items become touch targets under "Drop-down List".
    void Show();
    // Closes the list; its item objects go at the end of the frame.
    void Close();

    static UIPopupList* current();

    void Start() override;
    void OnClick() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void ShowOnLabel();
    std::string value_;
    bool open_ = false;
    Ref<GameObject> dropDown_;
};

}  // namespace engine
