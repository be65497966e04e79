/*
 * Keeps the clear function of each store that has been used and runs them all when the process is
 * reset.
 */
#include "game/foundation/DataProvider.h"

#include "platform/loop/Engine.h"

namespace game {

namespace {
std::vector<void (*)()>& Clearers() {
    static std::vector<void (*)()> c;
    return c;
}
}  // namespace

void DataBankStores::Register(void (*clear)()) {
    // Only the first registration adds the reset handler, so a reset runs ClearAll once however
    // many stores exist.
    if (Clearers().empty()) engine::Engine::Get().AddProcessResetHandler(&DataBankStores::ClearAll);
    Clearers().push_back(clear);
}

void DataBankStores::ClearAll() {
    for (auto* clear : Clearers()) clear();
}

}  // namespace game
