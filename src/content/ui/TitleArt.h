#pragma once
// The title screen's own icons (the settings gear, the evolution arrow, the comfort switches'
// tick) and the idle upgrades' icons under the names the upgrade assets use ("Icon_playerHp").
#include <memory>

namespace engine {
class Sprite;
}

namespace content::title_art {

using SpritePtr = std::shared_ptr<engine::Sprite>;

SpritePtr Gear();
SpritePtr Arrow();  // pointing right
SpritePtr Tick();
// Registers "Icon_playerHp", "Icon_playerDamage" and "Icon_offlineGems" with the sprite library.
void RegisterUpgradeIcons();

}  // namespace content::title_art
