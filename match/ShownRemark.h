// What the screen shows for a move: the move list's standard notation (red in
// Chinese numerals, green in digits) whoever's screen it is, with the check
// and the mate the mover announced. The wire and the saved logs keep the
// mover's own words.
#pragma once

#include <string>
#include <string_view>

namespace tolvan {

std::string ShownRemark(std::string_view notation, std::string_view moverWords);

}  // namespace tolvan
