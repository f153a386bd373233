// What the purchase popups and the go-to-shop question read and open outside this module: the
// player's amounts, the shop, the MyRoom board window and the top bar's chat. The player data, shop,
// MyRoom and lobby modules fill these when they start; an empty hook reads as zero / false and does
// nothing.
#pragma once

#include <functional>

struct PopupServices {
    // From the player's account record.
    std::function<int()> powerCapsule;  // "power_capsule"
    std::function<int()> arenaTickets;  // "p_point"
    std::function<int()> gems;          // "lon" plus "cash_lon"

    // The open shop (ShopSceneManager.Ins): whether there is one, and its tab switch.
    std::function<bool()> shopOpen;
    std::function<void(int tab)> shopSetFirstTab;
    // Copies the shop template under "UI Root/AnchorCenter" (or "UI Root") and opens it at `tab`.
    std::function<void(int tab)> openShop;

    // The MyRoom scene's board window.
    std::function<bool()> myRoomBoardOpen;
    std::function<void()> myRoomBoardClose;
    // The top bar's chat close (Topinfo_Moonkindle_Ctr.CloseChatting).
    std::function<void()> closeChatting;

    static int Read(const std::function<int()>& f) { return f ? f() : 0; }
};
