#pragma once
// Texts from outside (configuration files, radios, hand-edited data files) on their way to
// places that give control characters a meaning: the settings file, where a line break starts
// a new key, and the user's terminal, where ESC starts a command.

#include <cstddef>
#include <string>
#include <string_view>

namespace zev {

// A C0 control character (0x00-0x1F) or DEL (0x7F).
bool IsControlChar(char c);

// The text up to its first control character. Texts that reach the settings are cut, not
// refused: a damaged name still shows what it can, and nothing after a line break survives.
std::string_view CutAtControl(std::string_view text);

// The text as a terminal may print it: control characters, the C1 controls (U+0080-U+009F)
// and bytes that are not part of a valid UTF-8 sequence become "\xHH"; with
// `keepLineBreaks` a '\n' stays a line break (language messages span lines).
std::string EscapeForTerminal(std::string_view text, bool keepLineBreaks = false);

} // namespace zev
