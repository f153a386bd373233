#pragma once

class UserDataManager {
  public:
    static inline int USER_MAX_LEVEL = 0;
};
