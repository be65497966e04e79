/*
 * Debug actions that change saved state or grant currency. SkipLevel and CleanUp both write to
 * SaveData first and then go through HideAndReload, so the reload comes after the change; AddCoin
 * leaves the level running.
 */
#include "game/debug/GMPlanel.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game/level/GameManager.h"
#include "game/meta/CurrencyManager.h"
#include "game/persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/loop/Time.h"
#include "platform/ui/InputField.h"

namespace game {
namespace {
bool ParseWholeNumber(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12a" leaves end on 'a' and is
    // refused, as is text without digits. errno is cleared beforehand because strtol sets it on
    // overflow but never resets it.
    if (errno != 0 || !end || *end != '\0' || v < INT_MIN + 1 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

void GMPlanel::SkipLevel() {
    int typed = 0;
    // Levels are numbered from 1; a lower number would store a negative level index, which the
    // level list cannot look up.
    if (!level || !ParseWholeNumber(level->text(), typed) || typed < 1) {
        engine::Debug::LogWarning("GM: the level must be a whole number from 1");
        return;
    }
    SaveData::SetInt("Current Level", typed - 1);
    HideAndReload();
}

void GMPlanel::AddCoin() {
    if (CurrencyManager* currency = CurrencyManager::Instance()) currency->GiveMoney(coinGrant, 0, "GM", "", {});
}

void GMPlanel::CleanUp() {
    SaveData::DeleteAll();
    HideAndReload();
}

void GMPlanel::HideAndReload() {
    // The time scale outlives the panel, so it returns to 1 before the level reloads.
    engine::Time::SetTimeScale(1);
    gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::instance()) gm->ReloadLevel();
}

}  // namespace game
