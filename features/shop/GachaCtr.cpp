/*
 * Drives the draw screen: it groups the draws open now by origin id, gives each group a tab, and
 * shows the chosen group's buttons, prices and pick-up details. Tabs and buttons carry their id as
 * object name, and the click handlers read it back from there. A button leads through the payment
 * check and a confirmation to the coroutine Gacha, which sends the draw and afterwards refreshes
 * the screen. The flag isGacha, with the result screen's isDrawing, keeps draws from overlapping.
 * Start needs BuildGroups first, since tabs and details both read the groups it fills.
 */
#include "features/shop/GachaCtr.h"

#include <algorithm>
#include <charconv>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "features/shop/GachaDataManager.h"
#include "features/shop/GachaRatioCtr.h"
#include "features/shop/GachaResultCtr.h"
#include "features/shop/ProduceScene_Manager.h"
#include "units/InvenDataManager.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using engine::kit::WhileAlive;

namespace {

// Null while there is no manager or no user data yet. The labels then show 0 and CanPay refuses.
const UserData* Player() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? &*users->userData : nullptr;
}

int Tickets() {
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    return inventory ? inventory->inventroyItemCount(GachaCtr::kTicket) : 0;
}

// Reads the digits at the start of the name: "120" gives 120, and a name that starts with no
// number gives 0, because from_chars leaves n untouched on failure.
int NameNumber(const GameObject* go) {
    int n = 0;
    if (!go)
        return n;
    const std::string& name = go->name();
    std::from_chars(name.data(), name.data() + name.size(), n);
    return n;
}

// The n-th child of a list, or a copy of its template child made for it.
GameObject* Slot(GameObject* list, GameObject* shape, int n) {
    if (!list || !shape)
        return nullptr;
    // Child 0 is the template, so callers ask for n + 1 and count upwards. With a template and two
    // copies present, 1 and 2 are reused and 3 makes a new copy.
    if (n < list->transform()->childCount())
        return list->transform()->GetChild(n)->gameObject();
    GameObject* made = engine::Instantiate(shape, list->transform());
    made->transform()->SetLocalScale({1, 1, 1});
    return made;
}

}  // namespace

// Only type 0 can be used up: an entry with its gacha_id in the player's list is enough. Without
// the data manager the draw counts as unused.
bool GachaCtr::DailyUsed(const r_cgacha& row) {
    const GachaDataManager* data = engine::Singleton<GachaDataManager>::Existing();
    if (row.gacha_type != 0 || !data)
        return false;
    return std::any_of(data->data_p_cgacha_list.begin(), data->data_p_cgacha_list.end(),
                       [&](const p_cgacha& p) { return p.gacha_id == row.gacha_id; });
}

// With lon 200, cash_lon 100 and a price of 300, a ten-draw can be paid but a daily draw cannot. A
// single draw also passes with one ticket and no diamonds at all.
bool GachaCtr::CanPay(const r_cgacha& row) {
    const UserData* player = Player();
    if (!player || DailyUsed(row))
        return false;
    if (row.gacha_type == 0)
        return player->cash_lon >= row.price;  // the daily draw takes bought diamonds only
    const bool diamonds = player->lon + player->cash_lon >= row.price;
    return row.gacha_type == 1 ? diamonds || Tickets() > 0 : diamonds;
}

void GachaCtr::Awake() {
    GameObject* screen = gameObject();
    if (GameObject* result = Child(screen, "GachaResult")) {
        auto* ctr = result->GetComponent<GachaResultCtr>();
        // A controller already on the object is kept and one is added only if missing, so settings
        // made on an existing one survive.
        gachaResultCtr = ctr ? ctr : result->AddComponent<GachaResultCtr>();
    }
    if (GameObject* panel = Child(screen, "EquipGachaRatioPanel")) {
        auto* ctr = panel->GetComponent<GachaRatioCtr>();
        ratioCtr = ctr ? ctr : panel->AddComponent<GachaRatioCtr>();
        panel->SetActive(false);
    }
    // The templates of tabs and draw buttons stay hidden for good; LayOutTabs and GachaInfoUpdate
    // activate only the copies.
    Show(screen, "UI/Button/buttonGacha", false);
    Show(screen, "Gacha/UI/Buttons/GachaOn", false);
    BindClick(screen, "Gacha/UI/Bottom/GachaInfoButton", this, &GachaCtr::GachaPercentageShow);
    BindClick(screen, "Gacha/UI/ConfirmationGachaInfoButton", this, &GachaCtr::OpenPaybackPopup);
    BindClick(screen, "ConfirmationGachaInfoPopup/LockSprite", this, &GachaCtr::ClosePaybackPopup);
    BindClick(screen, "ConfirmationGachaInfoPopup/ConfirmButton", this, &GachaCtr::ClosePaybackPopup);
    BindClick(screen, "Gacha/UI/Bottom/PickUp/UnitInfoButton", this, &GachaCtr::OpenPickUpUnitInfo);
}

// Both back handlers are taken off in case a popup is still open when the screen goes. Without a
// SceneManager this is skipped.
void GachaCtr::OnDestroy() {
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOff("ClosePaybackPopup");
        BackOff("ClosePickUpUnitInfo");
    }
}

engine::Transform* GachaCtr::GetPremiumGachaTrans() const {
    return premiumGacha ? premiumGacha->transform() : nullptr;
}

void GachaCtr::OpenPaybackPopup(GameObject*) {
    PopUpManager::PlaySound(922001);
    Show(gameObject(), "ConfirmationGachaInfoPopup", true);
    // The key must match the one given to BackOff in ClosePaybackPopup and OnDestroy, or the
    // handler would stay registered.
    BackOn("ClosePaybackPopup", [](GachaCtr* me, GameObject* tapped) { me->ClosePaybackPopup(tapped); });
}

void GachaCtr::ClosePaybackPopup(GameObject*) {
    PopUpManager::PlaySound(922001);
    Show(gameObject(), "ConfirmationGachaInfoPopup", false);
    BackOff("ClosePaybackPopup");
}

void GachaCtr::OpenPickUpUnitInfo(GameObject*) {
    PopUpManager::PlaySound(922001);
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    GameObject* page = Child(gameObject(), "UnitInfoPage");
    // Everything that can be missing is checked before the page opens, so a failed tap plays its
    // sound and changes nothing else.
    if (!currentGacha || !holder || !page)
        return;
    const r_unit* unit = holder->UnitRow(currentGacha->ev_unit);
    if (!unit)
        return;
    auto* info = page->GetComponent<Dictionary_UnitInfo_Ctr>();
    if (!info)
        info = page->AddComponent<Dictionary_UnitInfo_Ctr>();
    page->SetActive(true);
    info->Init(*unit, nullptr);
    info->SetTitle(TextTranslator::GetText(unit->name_tk));
    // The bar's depth is switched here and switched back in ClosePickUpUnitInfo; the two calls
    // belong together.
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->GachaFickUpInfoDepth(true);
    BackOn("ClosePickUpUnitInfo", [](GachaCtr* me, GameObject* tapped) { me->ClosePickUpUnitInfo(tapped); });
}

void GachaCtr::ClosePickUpUnitInfo(GameObject*) {
    BackOff("ClosePickUpUnitInfo");
    Show(gameObject(), "UnitInfoPage", false);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->GachaFickUpInfoDepth(false);
}

void GachaCtr::Start() {
    if (ProduceScene_Manager* overlay = ProduceScene_Manager::Ins())
        overlay->BackOn("SceneMove", &ProduceScene_Manager::SceneMove);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get()) {
        // Captures nothing and looks the manager up at each press, so the action holds no pointer
        // that could outlive its object.
        bar->SetBackButtonAction([] {
            if (ProduceScene_Manager* m = ProduceScene_Manager::Ins())
                m->SceneMove(nullptr);
        });
        bar->gameObject()->SetActive(true);
        bar->On_BackButton();
    }
    BuildGroups();
    LayOutTabs();
    UserDataUpdate();
    const UserData* player = Player();
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    // The tutorial tab is preferred only when the player stands at the draw step and the "gacha"
    // content flag is 1.
    const bool tutorial = player && player->tutorial == GachaDataManager::kTutorialDraw && users &&
                          users->ContentOpen() && users->ContentOpen()->Flag("gacha") == 1;
    // The first tab is the default. The tutorial group replaces it only if BuildGroups found it
    // open, so the id passed on below has a group.
    int origin = groupOrder.empty() ? 0 : groupOrder.front();
    if (tutorial && gachaGroups.count(kTutorialOrigin))
        origin = kTutorialOrigin;
    if (!groupOrder.empty())
        GachaInfoUpdate(origin);
    if (SceneManager* sm = SceneManager::Ins())
        sm->SystemChatSetActive(false);
}

// Rows are copied into their groups, and groupOrder records each origin when it first appears:
// rows with origins 2, 1, 2 give the tab order 2, 1, with two rows in group 2. Both containers are
// emptied first, so without master data there are no tabs.
void GachaCtr::BuildGroups() {
    gachaGroups.clear();
    groupOrder.clear();
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    const SceneManager* sm = engine::Singleton<SceneManager>::Existing();
    if (!holder)
        return;
    // Server time decides what is open; the local clock serves only when there is no SceneManager.
    const engine::DateTime now = sm ? sm->server_Time : engine::DateTime::Now();
    for (const r_cgacha& row : holder->data_r_cgacha_list) {
        // The tutorial draw gets no tab of its own; GachaTutorial takes its row straight from the
        // master table.
        if (row.gacha_origin_id == kTutorialDrawOrigin)
            continue;
        // Both ends are inclusive: a row still counts as open at exactly its close_time.
        if (now < row.open_time || row.close_time < now)
            continue;
        auto [at, added] = gachaGroups.try_emplace(row.gacha_origin_id);
        if (added)
            groupOrder.push_back(row.gacha_origin_id);
        at->second.push_back(row);
    }
}

void GachaCtr::LayOutTabs() {
    GameObject* table = Child(gameObject(), "UI/Button");
    GameObject* shape = Child(table, "buttonGacha");
    int n = 0;
    for (int origin : groupOrder) {
        // The template child stays hidden as child 0; tabs follow it.
        GameObject* tab = Slot(table, shape, n + 1);
        if (!tab)
            break;
        // ClickGachaTab turns this name back into the origin id, so it must stay a plain number.
        tab->SetName(std::to_string(origin));
        tab->SetActive(true);
        // Taking the front is valid because BuildGroups creates a group together with its first
        // row.
        const std::string name = TextTranslator::GetText(gachaGroups[origin].front().gacha_name_tk);
        SetLabel(tab, "Label", name);
        SetLabel(tab, "Sprite/Label", name);
        BindClick(tab, this, &GachaCtr::ClickGachaTab);
        ++n;
    }
    // Tabs fill children 1 to n. With three tabs among six children, 4 and 5 are leftovers of a
    // longer list and are hidden for reuse.
    if (table)
        for (int i = n + 1; i < table->transform()->childCount(); ++i)
            table->transform()->GetChild(i)->gameObject()->SetActive(false);
}

void GachaCtr::UserDataUpdate() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Update_Topinfo();
    const UserData* player = Player();
    SetLabel(gameObject(), "UI/Money/Ticket/Label", engine::FormatNumber(Tickets(), "N0"));
    SetLabel(gameObject(), "UI/Money/FreeDia/Label", engine::FormatNumber(player ? player->lon : 0, "N0"));
    SetLabel(gameObject(), "UI/Money/PayDia/Label",
             engine::FormatNumber(player ? player->cash_lon : 0, "N0"));
}

// Rebuilds the buttons and details for one group and makes it current. An id without a group
// changes nothing, so the last group stays on screen.
void GachaCtr::GachaInfoUpdate(int originId) {
    // Gacha passes the drawn row's own origin, and the tutorial draw's origin has no group; the
    // tutorial tab stands in for it.
    if (originId == kTutorialDrawOrigin)
        originId = kTutorialOrigin;
    auto group = gachaGroups.find(originId);
    if (group == gachaGroups.end() || group->second.empty())
        return;
    // Orders the buttons daily, single, ten, with table order kept among equal types. The sort
    // also decides which row is at the front and so becomes currentGacha below.
    std::stable_sort(group->second.begin(), group->second.end(),
                     [](const r_cgacha& a, const r_cgacha& b) { return a.gacha_type < b.gacha_type; });
    GameObject* screen = gameObject();
    GameObject* grid = Child(screen, "Gacha/UI/Buttons");
    GameObject* shape = Child(grid, "GachaOn");
    const UserData* player = Player();
    const int diamonds = player ? player->lon + player->cash_lon : 0;
    int n = 0;
    for (const r_cgacha& row : group->second) {
        GameObject* button = Slot(grid, shape, n + 1);
        if (!button)
            break;
        // PopupGachaYesOrNo reads the row's id back from this name.
        button->SetName(std::to_string(row.gacha_id));
        button->SetActive(true);
        BindClick(button, this, &GachaCtr::PopupGachaYesOrNo);
        const std::string price = engine::FormatNumber(row.price, "N0");
        Show(button, "Sprite", row.gacha_type == 0);
        if (row.gacha_type == 0) {
            SetLabel(button, "Label", TextTranslator::GetText("1DAY_1DRAW"));
            SetSprite(button, "Price/Icon", "dia");
            SetLabel(button, "Price/Label",
                     "[C281FF]" + TextTranslator::GetText("PAY") + " [DBDBDB]" + price);
            SetLabel(button, "Sprite/Label", TextTranslator::GetText("EVERY_RESET_TXT"));
            // The greyed sprite is appearance only: the button stays clickable, and
            // PopupGachaYesOrNo checks use and payment again on the tap.
            SetSprite(
                button, "",
                DailyUsed(row) || !player || player->cash_lon < row.price ? "gacha_btn_b" : "gacha_btn1");
        } else if (row.gacha_type == 1) {
            SetLabel(button, "Label", TextTranslator::GetText("1DRAW"));
            // One ticket is enough to show the price as a ticket, however many diamonds the player
            // has.
            if (Tickets() >= 1) {
                SetSprite(button, "Price/Icon", "710200");
                SetLabel(button, "Price/Label", "[FFFFFF]1");
                SetSprite(button, "", "gacha_btn2");
            } else {
                SetSprite(button, "Price/Icon", "dia");
                SetLabel(button, "Price/Label", "[FFFFFF]" + price);
                SetSprite(button, "", diamonds < row.price ? "gacha_btn_b" : "gacha_btn2");
            }
            // Kept for GetGachaOnButtonTrn, which hands out this button's transform.
            singleDrawButton_ = button;
        } else {
            SetLabel(button, "Label", TextTranslator::GetText("10DRAW"));
            SetSprite(button, "Price/Icon", "dia");
            SetLabel(button, "Price/Label", "[C281FF]" + price);
            SetSprite(button, "", diamonds < row.price ? "gacha_btn_b" : "gacha_btn2");
        }
        ++n;
    }
    // Buttons left over from a group with more rows are hidden before the grid lays out its
    // children.
    if (grid)
        for (int i = n + 1; i < grid->transform()->childCount(); ++i)
            grid->transform()->GetChild(i)->gameObject()->SetActive(false);
    if (auto* layout = grid ? grid->GetComponent<engine::UIGrid>() : nullptr)
        layout->Reposition();
    // A copy of the group's first row, so it stays valid when the groups are rebuilt. It speaks
    // for the whole group: pick-up unit, times and caps are read from it alone.
    currentGacha = group->second.front();
    // An ev_unit of 0 means no featured unit. This one flag switches between the two sets of
    // objects.
    const bool pickup = currentGacha->ev_unit != 0;
    Show(screen, "Gacha/UI/PickUp", pickup);
    Show(screen, "Gacha/UI/NoPickUp", !pickup);
    Show(screen, "Gacha/UI/Bottom/PickUp", pickup);
    Show(screen, "Gacha/UI/Bottom/NoPickUp", !pickup);
    Show(screen, "Gacha/UI/TimeLabel", pickup);
    Show(screen, "Gacha/Texture", !pickup);
    Show(screen, "Gacha/snowrain", pickup && currentGacha->ev_unit == 113003);
    if (pickup) {
        SetLabel(screen, "Gacha/UI/TimeLabel",
                 currentGacha->open_time.ToString("yyyy/MM/dd hh:mm") + "~" +
                     currentGacha->close_time.ToString("yyyy/MM/dd hh:mm"));
        const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
        // A reference to the holder's table: the conditional with an empty vector would copy it whole.
        static const std::vector<r_unit> kNone;
        for (const r_unit& u : holder ? holder->data_r_unit_list : kNone) {
            if (u.unit_id != currentGacha->ev_unit)
                continue;
            const char* rare = u.birth_rare_type == 3   ? "SR "
                               : u.birth_rare_type == 2 ? "R "
                               : u.birth_rare_type == 1 ? "N "
                                                        : " ";
            const std::string title = rare + u.name.str();
            SetLabel(screen, "Gacha/UI/Bottom/PickUp/Name/LabelName", title);
            SetLabel(screen, "Gacha/UI/Bottom/PickUp/Name/LabelName/Label", title);
        }
    }
    Show(screen, "Gacha/UI/ConfirmationGachaInfoButton", pickup);
    const GachaDataManager* data = engine::Singleton<GachaDataManager>::Existing();
    const p_cgacha_payback* payback = nullptr;
    // These entries are keyed by kind rather than by tab: 1 for a pick-up group, 0 for the rest.
    // If several match, the last one is used.
    if (data)
        for (const p_cgacha_payback& p : data->data_p_cgacha_payback_list)
            if (p.gacha_origin_id == (pickup ? 1 : 0))
                payback = &p;
    if (payback) {
        // A cap of 50 against a gacha_cap_reset of 50 swaps the sprite and label for Label2. A
        // gacha_cap_reset of 0 never counts as reached, even when the cap is 0 too.
        const bool capped =
            payback->cap == currentGacha->gacha_cap_reset && currentGacha->gacha_cap_reset > 0;
        Show(screen, "Gacha/UI/Bottom/NoPickUp/Sprite", !capped);
        Show(screen, "Gacha/UI/Bottom/NoPickUp/Label", !capped);
        Show(screen, "Gacha/UI/Bottom/NoPickUp/Label2", capped);
    } else {
        // Without a payback entry the button no longer follows pickup, as set above, but whether
        // the row has a cap.
        Show(screen, "Gacha/UI/ConfirmationGachaInfoButton", currentGacha->gacha_cap > 0);
        if (currentGacha->gacha_cap > 0) {
            std::string text = TextTranslator::GetText("GACHA_PAYBACK_COUNT");
            // The 6 is the length of "#value": with a gacha_cap of 80 the placeholder becomes
            // "80". A text without the placeholder is shown unchanged.
            if (auto at = text.find("#value"); at != std::string::npos)
                text.replace(at, 6, std::to_string(currentGacha->gacha_cap));
            SetLabel(screen, "Gacha/UI/ConfirmationGachaInfoButton/LabelExplain", text);
        }
    }
}

void GachaCtr::ClickGachaTab(GameObject* tab) {
    GachaInfoUpdate(NameNumber(tab));
}

void GachaCtr::PopupGachaYesOrNo(GameObject* button) {
    const int id = NameNumber(button);
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!holder)
        return;
    if (const r_cgacha* row = holder->CGachaRow(id))
        PopupGachaYesOrNo(*row);
}

// A used daily draw ends here in silence, before the payment check, because CanPay is false for it
// too and would bring up the shop question.
void GachaCtr::PopupGachaYesOrNo(const r_cgacha& row) {
    if (DailyUsed(row))
        return;
    PopUpManager* pm = PopUpManager::Instance();
    if (!pm)
        return;
    if (!CanPay(row)) {
        pm->Move_Go_Shop_Qustion(row.gacha_type == 0 ? 7 : 1);
        return;
    }
    const char* key = row.gacha_type == 0   ? "1DAY_1DRAW_EXPLAIN"
                      : row.gacha_type == 1 ? "1DRAW_EXPLAIN"
                                            : "10DRAW_EXPLAIN";
    // The popup may be answered after this screen is gone, so the handler keeps a Ref and tests
    // it. It copies the row, since the reference passed in may not last that long.
    engine::Ref<GachaCtr> self(this);
    pm->PopUp_YesORNo(TextTranslator::GetText(key),
                      [self, row](GameObject*) {
                          GachaCtr* me = self.get();
                          // One draw at a time, from this screen or its result's draw again.
                          if (!me || me->isGacha || (me->gachaResultCtr && me->gachaResultCtr->isDrawing))
                              return;
                          // Set before the coroutine starts, so a second confirmation is refused
                          // at once.
                          me->isGacha = true;
                          me->StartCoroutine(me->Gacha(row));
                      },
                      {});
}

// Starts the tutorial draw directly, with no confirmation and no CanPay check, but under the same
// one-at-a-time rule as a normal draw.
void GachaCtr::GachaTutorial() {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!holder || isGacha || (gachaResultCtr && gachaResultCtr->isDrawing))
        return;
    for (const r_cgacha& row : holder->data_r_cgacha_list) {
        if (row.gacha_id != kTutorialDrawOrigin)
            continue;
        isGacha = true;
        StartCoroutine(Gacha(row));
        return;
    }
}

// The row is taken by value because the coroutine goes on after its caller has returned, when a
// reference could dangle.
engine::Routine GachaCtr::Gacha(r_cgacha row) {
    isGacha = true;
    GachaDataManager* data = GachaDataManager::Ins();
    if (!data) {
        // Every way out must clear the flag; left set, it would block all later draws on this
        // screen.
        isGacha = false;
        co_return;
    }
    co_await data->CGacha(row.gacha_id, DrawCompletion(row));
    isGacha = false;
    // Refused, lost or drawn: the screen's counts and buttons show the player as last read.
    UserDataUpdate();
    GachaInfoUpdate(row.gacha_origin_id);
}

// The returned callback does nothing once the screen is gone or when the code is not kDrawn. On
// success it opens the result and refreshes the counts and the drawn row's tab itself, without
// relying on Gacha's refresh after the wait.
std::function<void(int, const std::vector<cgacha_result>&)> GachaCtr::DrawCompletion(const r_cgacha& row) {
    return WhileAlive(this, [row](GachaCtr* me, int code, const std::vector<cgacha_result>& drawn) {
        if (code != GachaDataManager::kDrawn)
            return;
        if (me->gachaResultCtr)
            me->gachaResultCtr->GachaResult(drawn, row, false);
        me->UserDataUpdate();
        me->GachaInfoUpdate(row.gacha_origin_id);
    });
}

void GachaCtr::GachaPercentageShow(GameObject*) {
    // currentGacha is empty until a group has been shown, for instance when no draw is open; the
    // tap then does nothing.
    if (ratioCtr && currentGacha)
        ratioCtr->init(*currentGacha);
}

// Null until a group with a type 1 row has been laid out, so callers must check it.
engine::Transform* GachaCtr::GetGachaOnButtonTrn() const {
    return singleDrawButton_ ? singleDrawButton_->transform() : nullptr;
}
