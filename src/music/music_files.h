#pragma once

#include <array>

// The game's six tunes, by the file names its music requests use. The music
// generator writes exactly these files, and the outputs look for them.
namespace music {

inline constexpr const char* Prelude = "Prelude.wav";
inline constexpr const char* PimIntro = "PimIntro.wav";
inline constexpr const char* HarlBattle = "HarlBattle.wav";
inline constexpr const char* DoskBoss = "DoskBoss.wav";
inline constexpr const char* WembDefeat = "WembDefeat.wav";
inline constexpr const char* TolvoVictory = "TolvoVictory.wav";

inline constexpr std::array<const char*, 6> AllFiles = {Prelude,  PimIntro,   HarlBattle,
                                                        DoskBoss, WembDefeat, TolvoVictory};

} // namespace music
