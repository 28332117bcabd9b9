// The composer state, the snapshot of the composer window's controls, the style value and the
// live preview's prompt. Pure logic: no window, message box or clipboard.
#pragma once

#include <cstdint>
#include <string>

namespace promptcraft {

// Flags are 16 bits wide, true is all bits set; readers treat any non-zero value as true.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// What the handlers keep beside the controls. Value-initialised it is the process-start state.
struct ComposerState {
  std::string sPrompt;
  std::string sTitle;
  std::int32_t lStyle = 0;
  std::int32_t iDefaultButton = 0;  // 1, 2 or 3 once the composer window has loaded
  std::int16_t bHasResult = 0;      // the chosen set has more than one button
  std::int16_t bOkCancel = 0;
  std::int16_t bYesNo = 0;
  std::int16_t bRetryCancel = 0;
  std::int16_t bAbortRetryIgnore = 0;
  std::int16_t bYesNoCancel = 0;
};

// The controls as a command finds them, so the logic runs without a window.
struct ComposerInputs {
  std::string txtTitle;
  std::string txtMsg1;
  std::string txtMsg2;
  std::int16_t chkLine = 0;  // 0 unchecked, 1 checked; only 1 counts as checked
  bool optCritical = false;
  bool optExclamation = false;
  bool optQuestion = false;
  bool optInformation = false;
  bool optO = false;
  bool optOC = false;
  bool optYN = false;
  bool optRC = false;
  bool optARI = false;
  bool optYNC = false;
  bool optApplicationModal = false;
};

// The message-box style value: icon, button set, modality and default button, as the sum of
// the Windows style bits (equal to the sum of the matching VB MsgBox constants).
std::int32_t ComputeStyle(const ComposerInputs& inputs, std::int32_t iDefaultButton);

// Fills sTitle, sPrompt (with real line breaks) and lStyle for showing the box at once.
void ComposePreview(const ComposerInputs& inputs, ComposerState& state);

namespace MainModule {
// One per process, zeroed at start (defined in composer_state.cpp).
extern ComposerState State;
}  // namespace MainModule

}  // namespace promptcraft
