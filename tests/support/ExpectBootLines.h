#pragma once
// The boot logs two lines at error level on purpose (the channel's log reader picks them up): its
// start time ("2026-12-25 04:36:02") and, when its scene unloads, the seconds the load took
// ("加载时间：3"). A fixture that boots the game holds these expectations for its tests.
#include "support/ExpectLogged.h"

namespace testing_support {

struct ExpectBootLines {
    ExpectLogged startTime{ExpectLogged::kErrors,
                           ExpectLogged::Pattern("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$")};
    ExpectLogged loadTime{ExpectLogged::kErrors, ExpectLogged::Pattern("^加载时间：[0-9]{1,2}$")};
};

}  // namespace testing_support
