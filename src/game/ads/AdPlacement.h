#pragma once
// A rewarded-video placement chosen from an authored list by index, as configurable
// components (the idle upgrades) hold it.
//   {"name": "IdleUpgradePlacements", "type": "AdPlacementList", "list": ["...", "..."]}
#include <string>
#include <vector>

#include "platform/core/Assets.h"

namespace game {

class AdPlacementList : public engine::Asset {
public:
    const char* TypeName() const override { return "AdPlacementList"; }
    std::vector<std::string> list;
};

struct AdPlacement {
    AdPlacementList* placementList = nullptr;
    int placementIndex = 0;

    // "" when no list is set or the index is not one of the list's.
    std::string Value() const;
    operator std::string() const { return Value(); }
};

}  // namespace game
