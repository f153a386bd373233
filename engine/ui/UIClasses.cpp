/*
 * Ties UI component types to the names a component registry knows them by. RegisterUIClasses keeps
 * no state of its own: it makes one Register call per class on the registry it is handed, giving
 * the type as the template argument and the name as a literal. A type without a call here gets no
 * name from this function, even if its header is included.
 */
#include "engine/ui/UIClasses.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UIWrapContent.h"

namespace engine {

void RegisterUIClasses(ComponentRegistry& r) {
    r.Register<UIRoot>("UIRoot");
    r.Register<UIPanel>("UIPanel");
    r.Register<UIWidget>("UIWidget");
    r.Register<UILabel>("UILabel");
    r.Register<UISprite>("UISprite");
    r.Register<UISpriteAnimation>("UISpriteAnimation");
    r.Register<UITexture>("UITexture");
    r.Register<UICamera>("UICamera");
    r.Register<UIEventListener>("UIEventListener");
    r.Register<UIButton>("UIButton");
    // UIButtonScale comes in through a header named after another class, as do UISlider,
    // UIScrollBar, UITable, SpringPanel and UIDragDropContainer.
    r.Register<UIButtonScale>("UIButtonScale");
    r.Register<UIToggle>("UIToggle");
    r.Register<UIProgressBar>("UIProgressBar");
    r.Register<UISlider>("UISlider");
    r.Register<UIScrollBar>("UIScrollBar");
    r.Register<UIInput>("UIInput");
    r.Register<UIPopupList>("UIPopupList");
    r.Register<UIGrid>("UIGrid");
    r.Register<UITable>("UITable");
    r.Register<UIScrollView>("UIScrollView");
    r.Register<SpringPanel>("SpringPanel");
    r.Register<UIDragScrollView>("UIDragScrollView");
    r.Register<UIWrapContent>("UIWrapContent");
    r.Register<UIDragDropItem>("UIDragDropItem");
    r.Register<UIDragDropContainer>("UIDragDropContainer");
}

}  // namespace engine
