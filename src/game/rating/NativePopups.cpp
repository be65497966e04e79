/*
 * Both implementations open the store page for the application's own identifier and then call the
 * callback at once, differing only in the result they pass.
 */
#include "game/rating/INativePopup.h"

#include "platform/loop/Application.h"
#include "platform/sdk/StorePage.h"

namespace game {

void MyAndroidNativePopup::Show(std::function<void(bool success)> callback) {
    engine::StorePage::Open(engine::Application::identifier());
    if (callback) callback(true);
}

void AndroidNativePopup::Show(std::function<void(bool success)> callback) {
    engine::StorePage::Open(engine::Application::identifier());
    if (callback) callback(false);
}

}  // namespace game
