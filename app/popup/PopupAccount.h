// What the purchase popups, the go-to-shop question and the story banners read and open outside this
// module: the player's amounts, the shop, the MyRoom board window, the top bar's chat and the story
// book's queue of opened stories. The player data, shop,
// MyRoom, story-book and lobby modules fill these when they start; an empty hook reads as zero / false and
// does nothing.
#pragma once

#include <functional>
#include <string>

// What the popups read of the player's unit-story row ("p_character_story", held by the story book).
struct OpenedStory {
    int unit_id = 0;
    std::string unit_story_name_tk;
    int unit_story_reward = 0;  // an item id
    int unit_story_reward_count = 0;
};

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

    // Takes the front of the story book's queue of stories that have just opened
    // (StoryBookDataManager.open_p_character_story_list); false when it is empty.
    std::function<bool(OpenedStory& out)> takeOpenedStory;

    static int Read(const std::function<int()>& f) { return f ? f() : 0; }
};
