#include "world/story/PF_JunkmarketItemCtr.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/GameTimeManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "world/map/WorldUi.h"
#include "world/story/SideStoryExchangeCtr.h"
#include "world/story/SideStorySceneManager.h"

using engine::GameObject;
using world::Show;
using world::Widget;

namespace {

void Refuse(const char* key) {
    if (PopUpManager* popups = PopUpManager::Instance()) popups->displayerPopup_ReadyToTouch(TextTranslator::GetText(key));
}

void ItemIcon(GameObject* root, const char* path, int itemId) {
    SceneManager* scene = SceneManager::Ins();
    if (auto* sprite = Widget<engine::UISprite>(root, path); scene && sprite) scene->LoadSpriteItem(std::to_string(itemId), sprite);
}

// Outside the good's open time by the server's clock; a clock not yet set refuses nothing.
bool OutsideOpenTime(const r_exchange& good) {
    const GameTimeManager* time = GameTimeManager::Ins();
    if (!time) return false;
    const engine::DateTime now = time->GetGameTime();
    if (now == engine::DateTime()) return false;
    return now < good.open_time || now > good.close_time;
}

}  // namespace

void PF_JunkmarketItemCtr::Init(const r_exchange& shown, const std::optional<p_exchange>& row,
                                const std::optional<p_exchange_reset>& reset, GameObject* page) {
    GameObject* go = gameObject();
    if (!bound_) {
        engine::Ref<PF_JunkmarketItemCtr> self(this);
        engine::UIEventListener::Get(go)->onClick = [self](GameObject* g) {
            if (auto* c = self.get()) c->OnClickItem(g);
        };
        bound_ = true;
    }
    good = shown;
    bought = row;
    resetRecord = reset;
    junkmarketPage = page;
    const int count = bought ? bought->buy_count : 0;
    ItemIcon(go, "Icon", shown.item_id);
    ItemIcon(go, "Price/Sprite", shown.price_type);
    if (auto* label = Widget<engine::UILabel>(go, "Name")) label->SetText(shown.item_name);
    if (auto* label = Widget<engine::UILabel>(go, "Amount")) label->SetText("x" + std::to_string(shown.item_amount));
    if (auto* label = Widget<engine::UILabel>(go, "Price/Label")) label->SetText(std::to_string(shown.price_amount));
    if (auto* label = Widget<engine::UILabel>(go, "Limit"))
        label->SetText(std::to_string(count) + "/" + std::to_string(shown.buy_limit_amount));
    Show(world::Child(go, "SoldOut"), SoldOut());
}

bool PF_JunkmarketItemCtr::SoldOut() const {
    if (!good) return false;
    if (bought && bought->sold_out == 1) return true;
    return good->buy_limit_amount > 0 && bought && bought->buy_count >= good->buy_limit_amount;
}

void PF_JunkmarketItemCtr::OnClickItem(GameObject* /*clicked*/) {
    if (!good) return;
    if (SoldOut()) return Refuse("BUY_COUNT_MAX");
    if (OutsideOpenTime(*good)) return Refuse("EXCHANGE_NOT_OPEN_TIME");
    const InvenDataManager* inventory = InvenDataManager::Ins();
    if (!inventory || inventory->inventroyItemCount(good->price_type) < good->price_amount) return Refuse("GOODS_LAKE");
    const auto& bag = BattleSceneServices::Ins().checkNormalEquipSlot;
    if (good->equip_pattern != 0 && bag && !bag(0)) return Refuse("POPUP_NOT_EMPTY_INVENTORY");
    const SceneManager* scene = SceneManager::Ins();
    if (!scene || scene->s_currentScene != SceneManager::S_SIDE_STORY_SCENE) return;
    if (SideStorySceneManager* side = SideStorySceneManager::Ins(); side && side->sideStoryExchangeCtr)
        side->sideStoryExchangeCtr->ClickItem(*good);
}
