// Text rules that every backend's controls share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace promptcraft::platform {

// Text box limits count characters as the native controls do, in UTF-16 code units; a line break
// counts as two.
std::size_t Utf16Length(std::string_view utf8);

// The first character: one whole UTF-8 sequence, or a carriage return + line feed pair.
std::string_view FirstCharacter(std::string_view utf8);

// The longest start of `utf8` that fits in `room` characters, cut only between whole characters
// and never inside a carriage return + line feed.
std::string_view FittingStart(std::string_view utf8, std::size_t room);

// Text boxes hold every line break as carriage return + line feed, whatever arrived.
std::string WithCrLfBreaks(std::string_view text);

// The letter after a single "&", upper-cased; "&&" stands for "&" itself.
std::optional<char> AccessKey(std::string_view caption);

// The caption as it reads: the access keys' "&" gone, "&&" standing for "&".
std::string WithoutAccessKeys(std::string_view caption);

}  // namespace promptcraft::platform
