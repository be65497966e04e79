#include "platform/host/Viewport.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Viewport FitViewport(int dw, int dh, int aw, int ah) {
    dw = std::max(dw, 1);
    dh = std::max(dh, 1);
    Viewport v;
    // Compare dw/dh with aw/ah in integers so exact fits stay exact.
    if (static_cast<std::int64_t>(dw) * ah > static_cast<std::int64_t>(dh) * aw) {
        v.height = dh;
        v.width = std::max(1, static_cast<int>(static_cast<std::int64_t>(dh) * aw / ah));
    } else {
        v.width = dw;
        v.height = std::max(1, static_cast<int>(static_cast<std::int64_t>(dw) * ah / aw));
    }
    v.x = (dw - v.width) / 2;
    v.y = (dh - v.height) / 2;
    return v;
}

}  // namespace engine
