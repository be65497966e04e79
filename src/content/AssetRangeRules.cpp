/*
 * Builds the table of allowed number ranges for asset fields and hands it out as one shared check.
 * Rules maps a field name to a lowest value, a highest value and a phrase describing the number;
 * common ranges are named constants, and ranges particular to a field are written in its entry.
 * AssetRanges creates the check from that table on its first call, together with one general
 * range, and returns the same object afterwards. Entries are keyed by name alone, so a range has
 * to suit every kind of asset that uses the name.
 */
#include "content/AssetRangeRules.h"

#include <map>
#include <string>

namespace content {
namespace {
using engine::NumberRange;

// Each range holds every authored value with room to tune, and excludes what the game cannot
// play: counts that would allocate without bound, coordinates far off the map, times and
// speeds of zero where something must happen, prices and multipliers whose growth overflows.
std::map<std::string, NumberRange, std::less<>> Rules() {
    // The shared ranges come first. Changing one moves the limits of every entry that names it, so
    // a field that needs its own limits should get them written in its entry.
    const NumberRange coordinate{-2000, 2000, "a coordinate"};
    // Used for positions relative to something, such as lanes and capsule centres, and for the
    // water, sand and ocean floor levels; both signs are needed.
    const NumberRange offset{-100, 100, "an offset"};
    // One full turn either way, so -90 and 270 can both be written for the same direction.
    const NumberRange angle{-360, 360, "an angle in degrees"};
    // The same bounds as unit below; only the phrase differs. This one is for places along a
    // length, such as "from" and "to", and unit is for levels such as colours and sustain.
    const NumberRange fraction{0, 1, "a fraction"};
    // Zero is allowed, so a sound can have no attack and an animation can take no time.
    const NumberRange seconds{0, 600, "seconds"};
    const NumberRange shortSeconds{0, 60, "seconds"};
    // For lifetimes, where zero would mean that the thing is gone as soon as it appears.
    const NumberRange positiveSeconds{0.01, 600, "seconds above 0"};
    // Zero is allowed here, which lets a rig leave out a tail, neck or snout by giving it no size.
    const NumberRange size{0, 100, "a size"};
    // For bodies, heads and capsules, which must keep some extent; 0 falls below the lowest value
    // of 0.01.
    const NumberRange positiveSize{0.01, 100, "a size above 0"};
    // Zero would flatten a model to nothing and a negative scale would mirror it, so both lie
    // outside.
    const NumberRange scale{0.01, 100, "a scale above 0"};
    const NumberRange smallCount{0, 100, "a count"};
    // Covers starting costs and price steps as well as prices. Negative values lie outside, so an
    // authored price cannot pay the player.
    const NumberRange price{0, 10'000'000, "a price in gems"};
    // Kept narrow because a factor applied at each step compounds: 3 applied ten times is already
    // 59,049, and 0.5 applied ten times leaves less than a thousandth. Values below 1 let a price
    // shrink from step to step.
    const NumberRange growth{0.5, 3, "a growth factor per step"};
    // At a rate of 0 the value being moved would stay where it is and not reach its target, so the
    // range starts just above it.
    const NumberRange lerp{0.001, 100, "a rate above 0"};
    // For pitches and filter cutoffs, which cannot be 0. The "rate" entry has a range of its own
    // that starts at 0 and ends at 1000.
    const NumberRange hertz{1, 22'000, "a frequency in Hz"};
    const NumberRange unit{0, 1, "a value from 0 to 1"};
    // A plain multiplier from off to ten times, shared by sound gains, wave settings, sun
    // intensity and model brightness; 1 leaves a value unchanged.
    const NumberRange gain{0, 10, "a factor"};
    // How far the camera moves per unit of the monster's growth, either way.
    const NumberRange cameraFactor{-100, 100, "a camera factor"};
    // The groups are for the reader only: the map orders its entries by name. A name may appear
    // once; a second entry with the same name compiles without complaint, but the map keeps just
    // one of the two, so search the table before adding a field. Names must match the asset's
    // spelling exactly, including capitals and a leading underscore.
    return {
        // Tracks, levels and their contents.
        {"points", coordinate},
        {"position", coordinate},
        {"positions", fraction},
        {"from", fraction},
        {"to", fraction},
        {"lanes", offset},
        {"pills", offset},
        {"offset", offset},
        {"weapons", offset},
        {"jitter", size},
        {"height", {0, 200, "a height"}},
        {"roofHeight", size},
        {"count", {0, 50, "a count of buildings"}},
        {"pieces", {1, 20, "pieces per side"}},
        {"seed", {0, 1'000'000, "a seed"}},
        {"enemyType", {0, 16, "an enemy kind"}},
        {"zones", {1, 100, "a multiplier"}},
        {"levelsPerTheme", {1, 100, "levels per theme"}},
        {"dustEvery", {1, 100, "a count"}},
        // Player, enemy and camera tuning.
        {"runSpeed", {0.5, 200, "a speed above 0"}},
        {"startSpeed", {-200, 200, "a speed"}},
        {"morphSpeed", lerp},
        {"movementLerpSpeed", lerp},
        {"characterMovementLerpSpeed", lerp},
        {"camLerpSpeed", lerp},
        {"camAimLerpSpeed", lerp},
        {"movementMultiplier", {0.001, 10, "a steering factor above 0"}},
        {"maxXOffset", {0.1, 100, "a track half-width"}},
        {"amountRequiredToReachSecondEvolution", {1, 10'000, "a growth amount"}},
        {"amountRequiredToReachThirdEvolution", {1, 10'000, "a growth amount"}},
        {"incrementScaleAmount", {0, 10, "a growth step"}},
        {"punchScaleMultiplier", gain},
        {"attackStrengthMultiplier", {0.00001, 10, "a strength factor above 0"}},
        {"forwardForceMultiplier", {0, 10'000, "a force factor"}},
        {"upwardForceMultiplier", {0, 10'000, "a force factor"}},
        {"velocityThreshold", {0.01, 1000, "a speed above 0"}},
        {"timeBetweenAttacks", {0.05, 60, "seconds above 0"}},
        {"invincibleDuration", shortSeconds},
        {"timeBetweenBlink", {0.01, 10, "seconds above 0"}},
        {"mass", {0.01, 10'000, "a mass above 0"}},
        {"enemyDistance", {0, 200, "a distance"}},
        {"behindDistance", {0, 1000, "a distance"}},
        {"farDistance", {1, 10'000, "a distance"}},
        {"fallenBelowDistance", {1, 10'000, "a distance"}},
        {"retireBehindDistance", {0, 10'000, "a distance"}},
        {"fightCameraPullBackPerScale", cameraFactor},
        {"camYScaleMultiplier", cameraFactor},
        {"camZScaleMultiplier", cameraFactor},
        {"aimYScaleMultiplier", cameraFactor},
        {"weaponScale", scale},
        {"scale", scale},
        {"size", positiveSize},
        {"capsuleHeight", positiveSize},
        {"capsuleRadius", positiveSize},
        {"capsuleCenter", offset},
        {"runCameraFieldOfView", {1, 179, "a field of view in degrees"}},
        {"fightCameraFieldOfView", {1, 179, "a field of view in degrees"}},
        {"rotation", angle},
        {"gripRotation", angle},
        {"fightCameraEuler", angle},
        {"sunEuler", angle},
        {"coneAngle", {0, 180, "an angle in degrees"}},
        {"runCameraDamping", {0, 10, "a damping"}},
        // Monster and enemy rigs.
        {"bodyWidth", positiveSize},
        {"bodyHeight", positiveSize},
        {"bodyDepth", positiveSize},
        {"headSize", positiveSize},
        {"armLength", size},
        {"armWidth", size},
        {"legLength", size},
        {"legWidth", size},
        {"tailLength", size},
        {"tailWidth", size},
        {"neck", size},
        {"snout", size},
        // Animation.
        {"exitTime", {0, 10, "a normalised exit time"}},
        {"blendSeconds", shortSeconds},
        {"duration", seconds},
        {"length", seconds},
        {"time", seconds},
        {"keys", {-2000, 2000, "a key value"}},
        {"default", {-1000, 1000, "a parameter value"}},
        // Effects.
        {"burstCount", {0, 1000, "a particle count"}},
        {"maxParticles", {0, 10'000, "a particle count"}},
        {"rateOverTime", {0, 1000, "particles per second"}},
        {"startLifetime", positiveSeconds},
        {"startSize", size},
        {"startSizeRandom", size},
        {"shapeRadius", size},
        {"gravityModifier", {-100, 100, "a factor"}},
        {"startColor", unit},
        {"endColor", unit},
        // World and themes.
        {"maxLiveBodies", {0, 5000, "a body count"}},
        {"maxLiveSeconds", positiveSeconds},
        {"freezeBelowSpeed", {0, 1000, "a speed"}},
        {"fogStart", {0, 100'000, "a distance"}},
        {"fogEnd", {0, 100'000, "a distance"}},
        {"sunIntensity", gain},
        {"seaLevel", offset},
        {"sandLevel", offset},
        {"lagoonLevel", offset},
        {"oceanFloorLevel", offset},
        {"width", {1, 2048, "a size in pixels"}},
        {"rects", {0, 2048, "pixels"}},
        {"_Glossiness", unit},
        {"_WaveHeight", gain},
        {"_WaveSpeed", gain},
        {"_Additive", unit},
        // Sounds.
        {"frequency", hertz},
        {"cutoff", hertz},
        {"attack", seconds},
        {"decay", seconds},
        {"release", seconds},
        {"sustain", unit},
        {"gain", gain},
        {"normalize", unit},
        {"drive", gain},
        {"duty", unit},
        {"depth", gain},
        {"rate", {0, 1000, "a rate in Hz"}},
        {"start", seconds},
        {"loopCrossfade", seconds},
        // Economy.
        {"price", price},
        {"startCost", price},
        {"step", price},
        {"basePrice", price},
        {"getMoreGemsStartValue", price},
        {"baseValue", {0, 1'000'000, "a base value"}},
        {"priceStepMultiplier", growth},
        {"stepCoefficient", growth},
        {"stageCoefficient", growth},
        {"applyStageCoefficientStepGap", {1, 1000, "steps"}},
        {"availabilityLevel", {0, 1'000'000, "a level number"}},
        {"rvCountToUnlock", {1, 100, "a count of videos"}},
        {"order", smallCount},
        {"progressionModelBrightness", gain},
        {"unlockModelBrightness", gain},
        // Screens.
        {"multiplier", {1, 100, "a multiplier"}},
        {"arrowSpeed", {1, 100'000, "a speed above 0"}},
        {"arrowCurve", {-1000, 1000, "a curve value"}},
        {"animateProgressionDuration", seconds},
        {"hoverAnimDuration", seconds},
        {"hoveredScale", scale},
        {"value", {-1'000'000, 1'000'000, "a value"}},
    };
}
}  // namespace

// The reference stays valid until the program ends, so callers may keep it.
const engine::AssetRangeCheck& AssetRanges() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together. The range beside the table is wide but general: a field such as a price, which may
    // reach 10'000'000, needs its own entry to go beyond 10'000.
    static const engine::AssetRangeCheck check(Rules(), NumberRange{-10'000, 10'000, "a number"});
    return check;
}

}  // namespace content
