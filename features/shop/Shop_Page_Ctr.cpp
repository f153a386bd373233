/*
 * Draws the shop page and turns its taps into tab changes, popups and purchases. Awake makes the
 * goods' cells once and hidden, so it has to run before Init_Shop_Page lists anything. The tab
 * handlers only change the two tab indices and call RefreshTabs, which marks the chosen tabs and
 * hands TabCode to ShowCategory; that picks the goods of the code and loads them into the existing
 * cells. Goods, purchase rows and the player's level are read anew from their singletons each
 * time, with an empty list or 0 when one is absent. Purchases leave through ShopSceneManager.
 */
#include "features/shop/Shop_Page_Ctr.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/shop/ShopCells.h"
#include "features/shop/ShopDataManager.h"
#include "features/shop/ShopRules.h"
#include "features/shop/ShopSceneManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::LabelAt;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;
namespace rules = shop_rules;

namespace {

// The grid of each list, under the page.
constexpr const char* kItemGrid = "Items/Scroll/Grid";
constexpr const char* kPackageGrid = "Package/Scroll/Grid";
constexpr const char* kHappyGrid = "Happy/Scroll/Grid";
constexpr const char* kFixedGrid = "Fixed/Scroll/Grid";
constexpr const char* kRankGrid = "Rank/Scroll/Grid";
constexpr const char* kLists[] = {"Items", "Package", "Happy", "Fixed", "Rank"};
constexpr const char* kRankGuide = "Rank/UserLvGuide";
constexpr const char* kRulePopup = "RulePopup";
constexpr float kMarkerStep = 280;

// Tabs carry their index as their name, so "1" gives 1. from_chars leaves the value alone when no
// number leads the name, so such a name gives -1, as null does, and the tab handlers ignore it.
int IndexOf(const GameObject* go) {
    int index = -1;
    if (!go)
        return index;
    const std::string& name = go->name();
    std::from_chars(name.data(), name.data() + name.size(), index);
    return index;
}

const std::vector<p_shop>& Rows() {
    static const std::vector<p_shop> none;
    const ShopDataManager* shop = engine::Singleton<ShopDataManager>::Existing();
    return shop ? shop->data_p_Shop_List : none;
}

// Without user data the level is 0, which leaves every marker of the rank guide dimmed.
int Level() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->player_level : 0;
}

// The reference leads into the manager's own list, so pointers taken from it hold only until that
// list is changed.
const std::vector<r_shop>& Goods() {
    static const std::vector<r_shop> none;
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    return holder ? holder->data_r_shop_List : none;
}

// Points into the master list, null when the pass is not on sale there. Code that runs later has
// to keep a copy, as Click_RankUp_Package_Button does.
const r_shop* Pass() {
    for (const r_shop& good : Goods())
        if (good.shop_id == rules::kRankUpPassId)
            return &good;
    return nullptr;
}

// A cell template: the one the template manager holds, else read now.
PrefabRef CellShape(std::string_view entry) {
    if (PrefabManager* prefabs = PrefabManager::Ins())
        if (PrefabRef* held = prefabs->Entry(entry); held && *held)
            return *held;
    return PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
}

// The position in the result is the position of the good a cell will show. A missing grid gives no
// cells, and that list then stays empty; a missing template still gives plain objects with the
// component on them.
template <class Cell>
std::vector<engine::Ref<Cell>> MakeCells(GameObject* page, const char* gridPath, const PrefabRef& shape,
                                         int count) {
    std::vector<engine::Ref<Cell>> cells;
    GameObject* grid = Child(page, gridPath);
    if (!grid)
        return cells;
    for (int i = 0; i < count; ++i) {
        GameObject* made = shape ? engine::Instantiate(*shape, grid->transform())
                                 : GameObject::Create("Cell", grid->transform());
        char name[8];
        // The buffer holds "Cell00" to "Cell999"; a higher number would be cut short and repeat an
        // earlier name.
        std::snprintf(name, sizeof name, "Cell%02d", i);
        made->SetName(name);
        made->transform()->SetLocalScale({1, 1, 1});
        Cell* cell = made->GetComponent<Cell>();
        // A template that already carries the component keeps it, so a cell never gets a second
        // one here.
        cells.emplace_back(cell ? cell : made->AddComponent<Cell>());
        made->SetActive(false);
    }
    return cells;
}

}  // namespace

// Sets up what does not depend on the chosen tab. No goods are listed yet; that waits for
// Init_Shop_Page.
void Shop_Page_Ctr::Awake() {
    GameObject* page = gameObject();
    for (const char* tab : {"Top/0", "Top/1"})
        BindClick(page, tab, this, &Shop_Page_Ctr::Click_Top_Tab);
    // All sub tabs of both rows share one handler, which tells them apart by their names alone.
    for (const char* row : {"Bottom/0", "Bottom/1"}) {
        if (GameObject* r = Child(page, row))
            for (int i = 0; i < r->transform()->childCount(); ++i)
                BindClick(r->transform()->GetChild(i)->gameObject(), this, &Shop_Page_Ctr::Click_Bottom_Tab);
    }
    BindClick(page, "RankUpBanner/Btn", this, &Shop_Page_Ctr::Click_RankUp_Package_Button);
    BindClick(page, "RuleBtn", this, &Shop_Page_Ctr::Click_Rule_Button);
    BindClick(page, std::string(kRulePopup) + "/BlackBg", this, &Shop_Page_Ctr::Click_Rule_Close);
    Show(page, kRulePopup, false);
    BindClick(page, "BackButton", this, &Shop_Page_Ctr::Click_Back_Button);
    itemCells = MakeCells<PF_Shop_Item_Ctr>(page, kItemGrid, CellShape("PF_Shop_Fill_Item"), kItemCells);
    packageCells =
        MakeCells<PF_Shop_Item_Ctr>(page, kPackageGrid, CellShape("PF_Shop_Package_Item"), kPackageCells);
    happyCells =
        MakeCells<PF_Shop_Item_Ctr>(page, kHappyGrid, CellShape("PF_Shop_Package_Item"), kPackageCells);
    rankUpCells =
        MakeCells<PF_RankUp_Item_Ctr>(page, kRankGrid, CellShape("PF_Shop_RankUp_Item"), kRankUpCells);
    // The fixed-charge cells are part of the page and are not made from a template. They are
    // collected in child order, the order in which ShowCategory hands them goods.
    if (GameObject* grid = Child(page, kFixedGrid)) {
        for (int i = 0; i < grid->transform()->childCount(); ++i) {
            GameObject* cell = grid->transform()->GetChild(i)->gameObject();
            auto* ctr = cell->GetComponent<PF_Shop_Fixed_Charge_Ctr>();
            fixedChargeCtr.emplace_back(ctr ? ctr : cell->AddComponent<PF_Shop_Fixed_Charge_Ctr>());
        }
    }
    if (GameObject* top = Child(page, "Package/Scroll/Top")) {
        auto* ctr = top->GetComponent<PF_Shop_Item_Ctr>();
        topProductCtr = ctr ? ctr : top->AddComponent<PF_Shop_Item_Ctr>();
    }
    BuildRankGuide();
    if (const r_shop* pass = Pass())
        SetLabel(page, "RankUpBanner/Btn/Txt", SceneManager::GetCommaMoney(pass->price_amount));
    CheckRankUpPackageBtn();
}

// One marker for every second rank-up reward after the first pair, at ranks 15, 25, 35...; the
// ranks the player has not reached are dimmed.
void Shop_Page_Ctr::BuildRankGuide() {
    GameObject* guide = Child(gameObject(), kRankGuide);
    GameObject* first = Child(guide, "Grid/UserLv");
    if (!guide || !first)
        return;
    // assign leaves exactly one entry, so the list is never empty from here on and the size minus
    // one below cannot wrap around.
    rankMarkers.assign(1, engine::Ref<GameObject>(first));
    const int level = Level();
    const engine::Color dim(96 / 255.0f, 121 / 255.0f, 158 / 255.0f, 1);
    auto dimMarker = [&dim](GameObject* marker) {
        SetSprite(marker, "", "rank_icon_b");
        if (engine::UILabel* txt = LabelAt(marker, "Txt"))
            txt->SetColor(dim);
    };
    const int rewards = static_cast<int>(std::count_if(
        Goods().begin(), Goods().end(), [](const r_shop& good) { return good.category == rules::RANK_UP; }));
    GameObject* grid = Child(guide, "Grid");
    if (rewards >= 4) {
        // With 10 rewards i runs from 1 to 4: ranks 15, 25, 35 and 45, placed 280, 560, 840 and
        // 1120 below the first marker. An eleventh reward adds no marker.
        for (int i = 1; i <= rewards / 2 - 1; ++i) {
            GameObject* marker = engine::Instantiate(first, grid->transform());
            if (!marker)
                continue;
            marker->transform()->SetLocalScale({1, 1, 1});
            marker->transform()->SetLocalPosition({0, -kMarkerStep * static_cast<float>(i), 0});
            const int rank = 15 + 10 * (i - 1);
            SetLabel(marker, "Txt", std::to_string(rank));
            if (level < rank)
                dimMarker(marker);
            rankMarkers.emplace_back(marker);
        }
    }
    // The first marker is the template itself, which the loop does not touch; it counts as reached
    // from level 5 on.
    if (level <= 4)
        dimMarker(first);
    // The line spans the gaps between markers, not the markers: five markers give 4 * 280 = 1120,
    // a single one gives 0.
    if (engine::UISprite* line = Widget<engine::UISprite>(guide, "LineSpr"))
        line->SetHeight(static_cast<int>(kMarkerStep * static_cast<float>(rankMarkers.size() - 1)));
}

void Shop_Page_Ctr::Click_Rule_Button(GameObject*) {
    PopUpManager::PlaySound(922012);
    GameObject* popup = Child(gameObject(), kRulePopup);
    if (!popup)
        return;
    // The name is the key under which the back action is taken off again, so it has to match the
    // one in CloseRulePopup and OnDestroy.
    BackOn("CloseRulePopup", [](Shop_Page_Ctr* me, GameObject*) { me->CloseRulePopup(); });
    popup->SetActive(true);
    if (PopUpManager* pm = PopUpManager::Instance()) {
        pm->PopupOpenEffect(popup, 0.7f, engine::kit::ChildAt(popup, 1), engine::kit::ChildAt(popup, 0));
    }
}

void Shop_Page_Ctr::Click_Rule_Close(GameObject*) {
    PopUpManager::PlaySound(922006);
    CloseRulePopup();
}

// Takes the back action off first, so it is gone even when the popup cannot be found.
void Shop_Page_Ctr::CloseRulePopup() {
    BackOff("CloseRulePopup");
    GameObject* popup = Child(gameObject(), kRulePopup);
    if (!popup)
        return;
    PopUpManager* pm = PopUpManager::Instance();
    // With no popup manager, or a popup that is not visible, there is nothing to animate and it is
    // hidden at once.
    if (!pm || !popup->activeInHierarchy()) {
        popup->SetActive(false);
        return;
    }
    // The closing effect runs on after this method returns and the popup may be destroyed
    // meanwhile, so the callback holds a Ref and checks it before hiding the object.
    engine::Ref<GameObject> shown(popup);
    StartCoroutine(pm->PopupCloseEffect(
        popup,
        [shown] {
            if (GameObject* go = shown.get())
                go->SetActive(false);
        },
        engine::kit::ChildAt(popup, 1), engine::kit::ChildAt(popup, 0)));
}

// Both names are taken off because the page can go while the rule popup is open. Existing is asked
// so that a teardown after the scene manager has gone leaves it alone.
void Shop_Page_Ctr::OnDestroy() {
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOff("Click_Back_Button");
        BackOff("CloseRulePopup");
    }
}

// Opens the page on a given pair of tabs. Tabs 1 and 2, for example, give code 2 + 1 * 10 + 11 =
// 23. Unlike the tap handlers it redraws even when the indices have not changed.
void Shop_Page_Ctr::Init_Shop_Page(int topTab, int subTab) {
    BackOn("Click_Back_Button", [](Shop_Page_Ctr* me, GameObject* tapped) { me->Click_Back_Button(tapped); });
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get()) {
        bar->On_BackButton();
        // The bar is not part of this page, so its action is tied to the page's life and does
        // nothing once the page is gone.
        bar->SetBackButtonAction(WhileAlive(this, [](Shop_Page_Ctr* me) { me->Click_Back_Button(nullptr); }));
        bar->Update_Topinfo();
    }
    topTabIndex = topTab;
    subTabIndex = subTab;
    RefreshTabs();
}

// Loads the goods of the current tab again and leaves the tab sprites as they are.
void Shop_Page_Ctr::PageRefresh() {
    ShowCategory(TabCode());
}

// Works one way only: it hides the buy button once the pass is owned and never shows it again. The
// banner around the button follows the tab, in ShowCategory.
void Shop_Page_Ctr::CheckRankUpPackageBtn() {
    if (rules::PassOwned(Rows()))
        Show(gameObject(), "RankUpBanner/Btn", false);
}

void Shop_Page_Ctr::Click_Back_Button(GameObject*) {
    BackOff("Click_Back_Button");
    if (ShopSceneManager* shop = ShopSceneManager::Ins())
        shop->DestroyShop();
}

void Shop_Page_Ctr::Click_Top_Tab(GameObject* tab) {
    PopUpManager::PlaySound(922001);
    const int index = IndexOf(tab);
    if (index < 0 || index == topTabIndex)
        return;
    topTabIndex = index;
    // The other row has its own sub tabs, so the old index would mean something else there; each
    // change of top tab starts at the first.
    subTabIndex = 0;
    RefreshTabs();
}

void Shop_Page_Ctr::Click_Bottom_Tab(GameObject* tab) {
    PopUpManager::PlaySound(922001);
    const int index = IndexOf(tab);
    if (index < 0 || index == subTabIndex)
        return;
    subTabIndex = index;
    RefreshTabs();
}

void Shop_Page_Ctr::RefreshTabs() {
    GameObject* page = gameObject();
    static const char* const kSelected[] = {"shop_banner_1", "shop_banner_2"};
    for (int i = 0; i < 2; ++i) {
        const std::string path = "Top/" + std::to_string(i);
        // The chosen banner shows the plain sprite and the other the "_b" one: with index 0 these
        // are shop_banner_1 and shop_banner_2_b.
        SetSprite(page, path, std::string(kSelected[i]) + (i == topTabIndex ? "" : "_b"));
        Show(page, "Bottom/" + std::to_string(i), i == topTabIndex);
    }
    if (GameObject* row = Child(page, "Bottom/" + std::to_string(topTabIndex == 0 ? 0 : 1))) {
        const std::string sprite = topTabIndex == 0 ? "shop_tab_1" : "shop_tab_2";
        for (int i = 0; i < row->transform()->childCount(); ++i) {
            GameObject* sub = row->transform()->GetChild(i)->gameObject();
            // Compared by name and not by child position, the same way Click_Bottom_Tab reads its
            // index.
            const bool on = IndexOf(sub) == subTabIndex;
            SetSprite(sub, "", on ? sprite : sprite + "_b");
            if (engine::UILabel* label = LabelAt(sub, "Label"))
                label->SetColor(on ? engine::Color::FromBytes(242, 251, 255)
                                   : engine::Color::FromBytes(143, 150, 193));
        }
    }
    ShowCategory(TabCode());
}

void Shop_Page_Ctr::ShowCategory(int code) {
    GameObject* page = gameObject();
    if (const ShopDataManager* shop = engine::Singleton<ShopDataManager>::Existing())
        Show(page, "CheckShopIcon", shop->ShopCheckIcon());
    // Which goods are on offer is judged by the server's time; the device's clock serves only when
    // there is no scene manager.
    const SceneManager* sm = engine::Singleton<SceneManager>::Existing();
    std::vector<const r_shop*> goods =
        rules::TabGoods(Goods(), code, sm ? sm->server_Time : engine::DateTime::Now());
    // Everything is hidden first and the case below shows its one list, so an unknown code leaves
    // the page without goods.
    for (const char* list : kLists)
        Show(page, list, false);
    Show(page, "RankUpBanner", code == rules::RANK_UP);
    // Cell i takes good i and the cells left over are hidden. Goods beyond the number of cells are
    // not shown.
    auto fill = [](auto& cells, const std::vector<const r_shop*>& list) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i])
                continue;
            const bool shown = i < list.size();
            cells[i]->gameObject()->SetActive(shown);
            if (shown)
                cells[i]->InitData(*list[i]);
        }
    };
    switch (code) {
        case rules::RECOMMENDED: {
            Show(page, "Package", true);
            std::optional<int> featured;
            const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
            if (holder) {
                // The band is the highest player_rank the player has reached. With rows for 1, 10
                // and 20, level 15 uses the rows of 10. If none is reached, -1 stays and no row
                // should match it.
                int band = -1;
                for (const r_shop_recommend& r : holder->data_r_shop_recommend_list)
                    if (r.player_rank <= Level())
                        band = std::max(band, r.player_rank);
                std::vector<r_shop_recommend> rows;
                for (const r_shop_recommend& r : holder->data_r_shop_recommend_list)
                    if (r.player_rank == band)
                        rows.push_back(r);
                // The stable sort keeps rows of equal recommend_order as the table has them.
                std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                    return a.recommend_order < b.recommend_order;
                });
                for (const r_shop_recommend& r : rows) {
                    const p_shop* row = rules::PurchaseRow(Rows(), r.shop_id);
                    // A good without a purchase row was not bought yet and qualifies; one with 0
                    // remaining is sold out and the next row is tried.
                    if (!row || row->remaining != 0) {
                        featured = r.shop_id;
                        break;
                    }
                }
            }
            // The featured good may be missing from this tab's goods; then the top place is hidden
            // and no other good moves up into it.
            const auto top = featured ? std::find_if(goods.begin(), goods.end(),
                                                     [&](const r_shop* g) { return g->shop_id == *featured; })
                                      : goods.end();
            for (auto& cell : packageCells)
                if (cell)
                    cell->gameObject()->SetActive(false);
            if (top != goods.end()) {
                // The pointer is copied out before erase makes the iterator invalid. Erasing keeps
                // the featured good from showing again in the list below.
                const r_shop* chosen = *top;
                goods.erase(top);
                if (topProductCtr) {
                    topProductCtr->gameObject()->SetActive(true);
                    topProductCtr->InitData(*chosen);
                    topProductCtr->SetHotBand();
                }
            } else if (topProductCtr) {
                topProductCtr->gameObject()->SetActive(false);
            }
            fill(packageCells, goods);
            break;
        }
        case rules::PACKAGES:
            Show(page, "Happy", true);
            fill(happyCells, goods);
            break;
        case rules::MONTHLY:
            Show(page, "Fixed", true);
            // These cells belong to the page's own layout, so they are filled by position without
            // being shown or hidden one by one.
            for (size_t i = 0; i < fixedChargeCtr.size() && i < goods.size(); ++i)
                if (fixedChargeCtr[i])
                    fixedChargeCtr[i]->InitData(*goods[i]);
            break;
        case rules::RANK_UP:
            Show(page, "Rank", true);
            fill(rankUpCells, goods);
            break;
        case rules::ITEMS_1:
        case rules::ITEMS_2:
            Show(page, "Items", true);
            fill(itemCells, goods);
            break;
        default:
            break;
    }
}

void Shop_Page_Ctr::Click_RankUp_Package_Button(GameObject*) {
    PopUpManager::PlaySound(922001);
    const r_shop* pass = Pass();
    PopUpManager* pm = PopUpManager::Instance();
    if (!pass || !pm)
        return;
    // The answer comes later, when the master list may have changed, so the question keeps its own
    // copy of the good.
    const r_shop good = *pass;
    pm->PopUp_YesORNo(good.item_name.str() + TextTranslator::GetText("SHOP_BUY_QUESTION"),
                      [good](GameObject*) {
                          // The shop is looked up when yes is tapped, not when the question opens,
                          // since it may have been closed in between.
                          if (ShopSceneManager* shop = ShopSceneManager::Ins())
                              shop->BuyWithStore(good, ShopSceneManager::Via::Cell);
                      },
                      {});
}
