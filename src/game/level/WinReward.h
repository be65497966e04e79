#pragma once
// The gems a won level pays before any multiplier: one, plus the end-fight score (which, with
// the automatic base currency, is the share of the level's base reward that the reached
// end-section multiplier earns). The win computes it to record what is owed; the win screen
// computes it again to show and pay it.
namespace game {

// The share of the level's base reward that a win earns: the reached end-section multiplier
// over the largest one. A win whose thrown enemy fell short of every zone (`reached` 1) counts
// as the lowest zone, so a win is never worth less than the smallest zone pays.
float WinRewardZoneShare(int reached, int lowest, int highest);

// The end-fight score as the win screen settles it, from the fight's score and the reached
// end-section multiplier.
int WinRewardEndFightScore(int endFightScore, int scoreMultiplier);
// 1 + that score.
int WinRewardBaseGems(int endFightScore, int scoreMultiplier);

}  // namespace game
