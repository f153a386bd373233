// The equipment bag played by hand: a bag longer than its 50 cells is dragged by a finger on a piece,
// and the rows that leave the top come back below, filled with the pieces further down the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kCenter = "UI Root/AnchorCenter";

TEST(EquipBagScroll, AFingerOnAPieceDragsTheBagAndItsRowsComeRoundFilled) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--units", "object:" + kCenter + "/MainBtns");
    ASSERT_FALSE(steps.empty());
    const std::string grid = kCenter + "/PF_MainInventory(Clone)/Contents/EquipBag/Scroll View/Grid";
    const std::vector<std::string> more = {
        "--press",
        kCenter + "/buttonInventory",
        "--wait",
        "object:" + grid + "/Cell20",
        "--drag",
        grid + "/Cell07",
        "0",
        "1500",
        "1",
        "--until",
        "label:" + grid + "/Cell00/EnhanceLabel=+11",
    };
    steps.insert(steps.end(), more.begin(), more.end());
    // The scenario's bag holds 63 pieces: the server's three, then sixty of +1 to +19.
    const client_test::Played played =
        client_test::PlaySteps("long_bag", {"--scenario", "long_bag"}, steps, 300);
    ASSERT_EQ(played.code, 0) << played.message << "\n" << played.transcript;
    client_test::ExpectInOrder(
        played.transcript,
        {
            "drag " + grid + "/Cell07 by (0, 1500)",
            grid + "/Cell00/EnhanceLabel \"+11\"",
            "moved " + kCenter + "/PF_MainInventory(Clone)/Contents/EquipBag/Scroll View (0, 0) -> (0, ",
        });
}

}  // namespace
