// A collection on its way is not sent again: the server here takes the request and has not answered
// yet, while the room's clock runs on and the product gathers more.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/ui/UIButton.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

// A listening socket that never accepts: a request to it stays on its way until it is aborted.
class SilentServer {
  public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(fd_, 8) != 0)
            return;
        socklen_t size = sizeof at;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) == 0)
            port_ = ntohs(at.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

class OnItsWayTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        ASSERT_GT(silent.port(), 0);
        OpenRoom();
        Define::Ins().SetWebServerPath(silent.base_url());
    }
    SilentServer silent;
};

TEST_F(OnItsWayTest, AHarvestIsPostedOnceWhileItsReplyIsAwaited) {
    StructureSelector* oven = Place(1, kGarden, 8, 8, 120);
    ASSERT_TRUE(oven->resourceBubble->activeSelf());
    ASSERT_TRUE(oven->resourceBubble->GetComponent<engine::UIButton>()->Click());
    RunSeconds(0.5);
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 1);
    RunSeconds(60 * 60, 0.5);  // a tick: the product has gathered more meanwhile
    EXPECT_FALSE(oven->resourceBubble->activeSelf()) << "no bubble to tap while the first is on its way";
    oven->resourceBubble->GetComponent<engine::UIButton>()->Click();
    oven->gameObject()->GetComponent<engine::UIButton>()->Click();
    RunSeconds(0.5);
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 1);
}

TEST_F(OnItsWayTest, CollectingEverythingIsPostedOnceWhileItsReplyIsAwaited) {
    Place(1, kGarden, 8, 8, 120);
    creator->AllHarvest();
    Step();
    creator->AllHarvest();
    Step();
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 1);
}

}  // namespace
