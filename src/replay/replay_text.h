#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a replay file writes text: one line per record, so line ends, control bytes, the
// backslash and a trailing space (which editors and mail drop) are escaped: a line end
// as backslash n, the backslash doubled, the others as backslash x and two hex digits.
// Other bytes stay as they are.
namespace replay_text {

// The format written; the first one, without the save's reads during play, is read too.
constexpr std::string_view kMagic = "angelseal replay 2";
constexpr std::string_view kFirstFormatMagic = "angelseal replay 1";

std::string escape(std::string_view bytes);
// The bytes an escaped text stands for; none when an escape is malformed.
std::optional<std::string> unescape(std::string_view text);

// The check of a save a replay holds: FNV-1a over its bytes.
std::uint32_t checksum(std::string_view bytes);

} // namespace replay_text
