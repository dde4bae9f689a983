// A roster's compact code, which a link carries in place of the file: per line each of the ten
// marks and letters as a small number, then the names as text, so that a roster of a hundred
// characters fits a link once compressed. A code gives back a file the program reads as it read
// the roster coded, line by line, in its encoding and with its line ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// The first byte of every code; a code of another version is not read.
inline constexpr std::uint8_t kRosterCodeVersion = 1;

// The code of a roster file's bytes; nullopt when the roster has more lines than a roster holds,
// a line the program does not read as a character (empty lines aside), or a name holding a
// control character.
std::optional<std::string> RosterCode(std::string_view roster);

// The roster file a code stands for; nullopt for anything RosterCode does not write.
std::optional<std::string> RosterFromCode(std::string_view code);

}  // namespace pelmora
