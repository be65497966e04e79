/*
 * Checks an index against both ends of its list before reading the entry.
 */
#include "game/ads/AdPlacement.h"

namespace game {

std::string AdPlacement::Value() const {
    if (!placementList || placementIndex < 0 || static_cast<size_t>(placementIndex) >= placementList->list.size())
        return {};
    return placementList->list[static_cast<size_t>(placementIndex)];
}

}  // namespace game
