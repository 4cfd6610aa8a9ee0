#pragma once

// The flag word of a music request, bit for bit as the classic Windows sound call
// takes it, so every request names exactly what it asks of the sound device.
namespace sound {

constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_NODEFAULT = 0x0002;
constexpr unsigned SND_LOOP = 0x0008;
constexpr unsigned SND_NOSTOP = 0x0010;
constexpr unsigned SND_FILENAME = 0x20000;

// Looping music that leaves any music already playing alone (0x20019).
constexpr unsigned LOOP_YIELD = SND_FILENAME | SND_NOSTOP | SND_LOOP | SND_ASYNC;
// Looping music that replaces whatever plays (0x2000B).
constexpr unsigned LOOP_TAKE_OVER = SND_FILENAME | SND_LOOP | SND_NODEFAULT | SND_ASYNC;

} // namespace sound
