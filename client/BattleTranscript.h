// A battle in the run's transcript: "battle start AREA" once the battle's bus is up, one line per
// unit turn, skill, hit, heal, status effect, death and field (the battle runner's lines), and
// "battle end win stars N" or "battle end lose" once the battle is decided.
#pragma once

#include "client/Transcript.h"

struct BattleWatch;

namespace client {

class BattleTranscript {
  public:
    explicit BattleTranscript(Transcript& transcript) : transcript_(transcript) {}
    ~BattleTranscript();
    BattleTranscript(const BattleTranscript&) = delete;
    BattleTranscript& operator=(const BattleTranscript&) = delete;

    // Once after each frame: listens to a battle whose bus came up during the frame.
    void AfterFrame();

  private:
    void Line(const std::string& kind, const std::string& detail);

    Transcript& transcript_;
    BattleWatch* watched_ = nullptr;
};

}  // namespace client
