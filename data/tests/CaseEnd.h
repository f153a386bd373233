// Ends, with the table case it is made in, what the case started and did not wait for: the account's
// read again that a lost or unreadable reply starts runs on after the call's own routine, and left
// running it answers in the next case, against that case's server, with that case's screen and words.
//
//   for (const Case& c : cases) { const data_test::CaseEnd caseEnd; ... }
#pragma once

#include "boot/ServerCall.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"

namespace data_test {

class CaseEnd {
  public:
    CaseEnd() = default;
    CaseEnd(const CaseEnd&) = delete;
    CaseEnd& operator=(const CaseEnd&) = delete;
    ~CaseEnd() {
        if (UserDataManager* users = engine::Singleton<UserDataManager>::Existing())
            users->StopAllCoroutines();
        // Whether a loss was told belongs to the case that lost it.
        ServerCallHooks::Ins().lossTold = false;
    }
};

}  // namespace data_test
