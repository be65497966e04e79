#pragma once
// The shop's wiring to the level flow and the wallet: the gallery's open, close, tab and
// selection events drive the monster on the title (shop mode); the wallet takes the price of a
// bought item and, while the gallery is open, of a random unlock.
namespace game {
class GameManager;
}

namespace content {

void WireShopHooks(game::GameManager* gm);

}  // namespace content
