/*
 * Measures, cuts and rewrites UTF-8 text by the rules of text boxes and captions. Lengths and cuts
 * go through StepAt, which takes one character or line break pair at a time, so counting and
 * cutting agree on where characters end. The caption functions read "&" from left to right in
 * pairs.
 */
#include "platform/text.h"

#include <cctype>

namespace promptcraft::platform {
namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The characters, in UTF-16 code units, and the bytes of the character at `at`; a line break
// pair is one step of two characters.
struct Step {
  std::size_t bytes;
  std::size_t units;
};

Step StepAt(std::string_view utf8, std::size_t at) {
  if (utf8.substr(at, 2) == "\r\n") return {2, 2};
  std::size_t bytes = SequenceLength(static_cast<unsigned char>(utf8[at]));
  // A sequence cut off by the end of the text is shortened to what is left, so that no step runs
  // past the end.
  if (at + bytes > utf8.size()) bytes = utf8.size() - at;
  // Four-byte sequences lie beyond U+FFFF and take a surrogate pair in UTF-16.
  return {bytes, bytes == 4 ? 2u : 1u};
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    Step step = StepAt(utf8, at);
    at += step.bytes;
    units += step.units;
  }
  return units;
}

std::string_view FirstCharacter(std::string_view utf8) {
  return utf8.empty() ? utf8 : utf8.substr(0, StepAt(utf8, 0).bytes);
}

std::string_view FittingStart(std::string_view utf8, std::size_t room) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    Step step = StepAt(utf8, at);
    // Stops at the first character that does not fit, even if a later one would: with room 1, a
    // line break pair gives an empty start.
    if (step.units > room) break;
    room -= step.units;
    at += step.bytes;
  }
  return utf8.substr(0, at);
}

std::string WithCrLfBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    char c = text[at];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      // The line feed of a pair is skipped, having been written with its carriage return.
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<char> AccessKey(std::string_view caption) {
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != '&') continue;
    if (caption[at + 1] == '&') {
      ++at;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[at + 1])));
  }
  return std::nullopt;
}

std::string WithoutAccessKeys(std::string_view caption) {
  std::string out;
  out.reserve(caption.size());
  for (std::size_t at = 0; at < caption.size(); ++at) {
    // Skips the "&" and copies what follows, so "&&" leaves one "&"; an "&" at the very end stays.
    if (caption[at] == '&' && at + 1 < caption.size()) ++at;
    out += caption[at];
  }
  return out;
}

}  // namespace promptcraft::platform
