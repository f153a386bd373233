/*
 * Awake finds the drop-down list on its own object and writes the font's path into it; without a
 * manager or font, the name becomes empty.
 */
#include "app/popup/PopupListTranslationCtr.h"

#include "app/prefab/PrefabManager.h"
#include "engine/core/GameObject.h"

void PopupListTranslationCtr::Awake() {
    popupList = GetComponent<engine::UIPopupList>();
    if (!popupList)
        return;
    PrefabManager* pm = PrefabManager::Ins();
    std::shared_ptr<const FontAsset> font = pm ? pm->FontLoadByTranslation() : nullptr;
    popupList->fontName = font ? font->path : std::string();
}
