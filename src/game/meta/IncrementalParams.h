#pragma once
// The list of idle upgrades the upgrade panel offers.
#include <vector>

#include "game/meta/IncrementalDataBase.h"

namespace game {

class IncrementalParams : public engine::Asset {
public:
    const char* TypeName() const override { return "IncrementalParams"; }
    std::vector<IncrementalDataBase*> incrementalValues;
    const std::vector<IncrementalDataBase*>& IncrementalValues() const { return incrementalValues; }
    void Initialize();
    void Reset();
};

}  // namespace game
