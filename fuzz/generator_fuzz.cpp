// Fuzzes the preview and both generators with inputs and state built from the fuzzer's bytes,
// and checks what every text they produce must satisfy. Expected lengths, offsets and style
// values are worked out here from the rules of the generated code, not from the code under test.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "composition/code_generator.h"
#include "composition/composer_state.h"

namespace promptcraft {
namespace {

// Traps rather than returns, so libFuzzer records the input that broke the property.
#define REQUIRE(condition)                                                           \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "broken property: %s (line %d)\n", #condition, __LINE__); \
      __builtin_trap();                                                              \
    }                                                                                \
  } while (false)

constexpr std::string_view kSignature =
    "\n'**********MsgBox Created By Promptcraft From Wrenfield**********";
constexpr std::size_t kJoinBreak = 13;        // "& Chr(13) &" between two double quotes
constexpr std::size_t kJoinBlankLine = 22;    // "& Chr(10) & Chr(10)&" between two double quotes
constexpr std::size_t kPreviewBreak = 1;      // CR
constexpr std::size_t kPreviewBlankLine = 3;  // CR LF LF

// "msgbox" 34 | prompt | 34 "," | style | "," 34 | title | 34, then the signature.
constexpr std::size_t kPlainBeforePrompt = 7;
constexpr std::size_t kPlainPromptToStyle = 2;
constexpr std::size_t kPlainStyleToTitle = 2;
constexpr std::size_t kPlainAfterTitle = 1;

// "dim iMsg as integer" 13 "iMsg = " "msgbox (" 34 | prompt | 34 "," | style | " ," 34 | title
// | 34 ")" 13 "Select Case iMsg" 10 13 | case list | 10 13 "end select", then the signature.
constexpr std::size_t kSelectBeforePrompt = 19 + 1 + 7 + 8 + 1;
constexpr std::size_t kSelectPromptToStyle = 2;
constexpr std::size_t kSelectStyleToTitle = 3;
constexpr std::size_t kSelectAfterTitle = 1 + 1 + 1 + 16 + 2;
constexpr std::size_t kSelectAfterCases = 2 + 10;

// A case block is tab, label, CR, then the 29-character placeholder row and LF CR.
constexpr std::size_t CaseBlock(std::size_t label) { return 1 + label + 1 + 29 + 2; }

bool On(std::int16_t flag) { return flag != 0; }

// The style value by the rule: one term per chosen option, whatever the combination.
std::int32_t ExpectedStyle(const ComposerInputs& in, std::int32_t defaultButton) {
  std::int32_t style = 0;
  style += in.optCritical ? 16 : 0;
  style += in.optQuestion ? 32 : 0;
  style += in.optExclamation ? 48 : 0;
  style += in.optInformation ? 64 : 0;
  style += in.optOC ? 1 : 0;
  style += in.optARI ? 2 : 0;
  style += in.optYNC ? 3 : 0;
  style += in.optYN ? 4 : 0;
  style += in.optRC ? 5 : 0;
  style += in.optApplicationModal ? 0 : 4096;
  style += defaultButton == 2 ? 256 : defaultButton == 3 ? 512 : 0;
  return style;
}

std::string Decimal(std::int32_t value) {
  std::array<char, 16> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return std::string(digits.data(), written.ptr);
}

// The length of the case list: the last true flag in the tested order decides the set.
std::size_t ExpectedCaseList(const ComposerState& s) {
  std::size_t length = 0;
  if (On(s.bOkCancel)) length = CaseBlock(9) + CaseBlock(13);      // vbOk, vbCancel
  if (On(s.bYesNo)) length = CaseBlock(10) + CaseBlock(9);         // vbYes, vbNo
  if (On(s.bRetryCancel)) length = CaseBlock(12) + CaseBlock(13);  // vbRetry, vbCancel
  if (On(s.bAbortRetryIgnore))                                     // vbAbort, vbRetry,
    length = CaseBlock(12) + CaseBlock(12) + CaseBlock(13);        // vbIgnore
  if (On(s.bYesNoCancel)) length = CaseBlock(10) + CaseBlock(9) + CaseBlock(13);
  return length;
}

bool At(std::string_view text, std::size_t pos, std::string_view piece) {
  return pos <= text.size() && text.substr(pos, piece.size()) == piece;
}

// The message parts stand verbatim where the prompt starts; the source form's join and the
// preview's break have fixed lengths.
void CheckPrompt(std::string_view text, std::size_t start, const ComposerInputs& in,
                 std::size_t join) {
  REQUIRE(At(text, start, in.txtMsg1));
  if (!in.txtMsg2.empty()) REQUIRE(At(text, start + in.txtMsg1.size() + join, in.txtMsg2));
}

struct Expected {
  std::size_t sourcePrompt;
  std::size_t previewPrompt;
  std::string style;
};

void CheckGenerated(std::string_view text, const ComposerInputs& in, const ComposerState& state,
                    const Expected& e, std::size_t beforePrompt, std::size_t promptToStyle,
                    std::size_t styleToTitle) {
  const std::size_t stylePos = beforePrompt + e.sourcePrompt + promptToStyle;
  const std::size_t titlePos = stylePos + e.style.size() + styleToTitle;

  // Ends with the signature line and no line break after it.
  REQUIRE(text.ends_with(kSignature));
  REQUIRE(text.back() == '*');

  CheckPrompt(text, beforePrompt, in, in.chkLine == 1 ? kJoinBlankLine : kJoinBreak);
  REQUIRE(At(text, stylePos, e.style));
  REQUIRE(At(text, titlePos, in.txtTitle));

  // The state holds what the text was built from.
  REQUIRE(state.sTitle == in.txtTitle);
  REQUIRE(state.sPrompt.size() == e.sourcePrompt);
  REQUIRE(At(text, beforePrompt, state.sPrompt));
  REQUIRE(Decimal(state.lStyle) == e.style);
}

// Every choice the composer window allows: one option per frame, a default button within the
// chosen set, and the case-set flags as the button-set handlers leave them.
void ChooseAsTheWindowAllows(FuzzedDataProvider& data, ComposerInputs& in, ComposerState& state) {
  const int icon = data.ConsumeIntegralInRange(0, 3);
  in.optCritical = icon == 0;
  in.optExclamation = icon == 1;
  in.optQuestion = icon == 2;
  in.optInformation = icon == 3;

  const int set = data.ConsumeIntegralInRange(0, 5);  // O, OC, YN, RC, ARI, YNC
  in.optO = set == 0;
  in.optOC = set == 1;
  in.optYN = set == 2;
  in.optRC = set == 3;
  in.optARI = set == 4;
  in.optYNC = set == 5;
  const int buttons = set == 0 ? 1 : set >= 4 ? 3 : 2;
  state.iDefaultButton = data.ConsumeIntegralInRange(1, buttons);

  in.optApplicationModal = data.ConsumeBool();
  in.chkLine = data.ConsumeBool() ? 1 : 0;

  // Any non-zero value is true. OK only keeps whichever flag the last multi-button set left.
  const std::int16_t on = static_cast<std::int16_t>(data.ConsumeIntegral<std::int16_t>() | 1);
  const int flagged = set == 0 ? data.ConsumeIntegralInRange(0, 5) : set;
  state.bHasResult = set == 0 ? kFalse : on;
  state.bOkCancel = flagged == 1 ? on : kFalse;
  state.bYesNo = flagged == 2 ? on : kFalse;
  state.bRetryCancel = flagged == 3 ? on : kFalse;
  state.bAbortRetryIgnore = flagged == 4 ? on : kFalse;
  state.bYesNoCancel = flagged == 5 ? on : kFalse;
}

// Anything at all, for crash-freedom and the properties that hold whatever the choices. Each
// number is either small, so that the values the rules test for come up often, or any value.
void ChooseAnything(FuzzedDataProvider& data, ComposerInputs& in, ComposerState& state) {
  for (bool* option :
       {&in.optCritical, &in.optExclamation, &in.optQuestion, &in.optInformation, &in.optO,
        &in.optOC, &in.optYN, &in.optRC, &in.optARI, &in.optYNC, &in.optApplicationModal})
    *option = data.ConsumeBool();
  in.chkLine = data.ConsumeBool() ? data.ConsumeIntegralInRange<std::int16_t>(-1, 2)
                                  : data.ConsumeIntegral<std::int16_t>();
  state.iDefaultButton = data.ConsumeBool() ? data.ConsumeIntegralInRange(-1, 4)
                                            : data.ConsumeIntegral<std::int32_t>();
  for (std::int16_t* flag : {&state.bHasResult, &state.bOkCancel, &state.bYesNo,
                             &state.bRetryCancel, &state.bAbortRetryIgnore, &state.bYesNoCancel})
    *flag = data.ConsumeBool() ? data.ConsumeIntegral<std::int16_t>() : kFalse;
}

// What a previous command left in the state; each operation must overwrite it.
struct Leftover {
  std::string prompt;
  std::string title;
  std::int32_t style;

  void Into(ComposerState& state) const {
    state.sPrompt = prompt;
    state.sTitle = title;
    state.lStyle = style;
  }
};

}  // namespace
}  // namespace promptcraft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace promptcraft;
  FuzzedDataProvider data(bytes, size);

  ComposerInputs in;
  ComposerState state;
  const bool windowAllows = data.ConsumeBool();
  if (windowAllows)
    ChooseAsTheWindowAllows(data, in, state);
  else
    ChooseAnything(data, in, state);

  Leftover leftover;
  leftover.style = data.ConsumeIntegral<std::int32_t>();
  leftover.prompt = data.ConsumeRandomLengthString();
  leftover.title = data.ConsumeRandomLengthString();
  in.txtTitle = data.ConsumeRandomLengthString();
  in.txtMsg1 = data.ConsumeRandomLengthString();
  in.txtMsg2 = data.ConsumeRemainingBytesAsString();

  const std::int32_t style = ExpectedStyle(in, state.iDefaultButton);

  const bool joined = !in.txtMsg2.empty();
  const bool blankLine = in.chkLine == 1;
  Expected e;
  e.sourcePrompt = in.txtMsg1.size() +
                   (joined ? (blankLine ? kJoinBlankLine : kJoinBreak) + in.txtMsg2.size() : 0);
  e.previewPrompt =
      in.txtMsg1.size() +
      (joined ? (blankLine ? kPreviewBlankLine : kPreviewBreak) + in.txtMsg2.size() : 0);
  e.style = Decimal(style);

  leftover.Into(state);
  ComposePreview(in, state);
  REQUIRE(state.lStyle == style);
  if (windowAllows) REQUIRE(state.lStyle >= 16 && state.lStyle <= 4675);
  REQUIRE(state.sTitle == in.txtTitle);
  REQUIRE(state.sPrompt.size() == e.previewPrompt);
  CheckPrompt(state.sPrompt, 0, in, blankLine ? kPreviewBlankLine : kPreviewBreak);

  leftover.Into(state);
  const std::string plain = MakePlainCode(in, state);
  REQUIRE(plain.size() == kPlainBeforePrompt + e.sourcePrompt + kPlainPromptToStyle +
                              e.style.size() + kPlainStyleToTitle + in.txtTitle.size() +
                              kPlainAfterTitle + kSignature.size());
  CheckGenerated(plain, in, state, e, kPlainBeforePrompt, kPlainPromptToStyle, kPlainStyleToTitle);

  leftover.Into(state);
  const std::string selectCase = MakeSelectCaseCode(in, state);
  REQUIRE(selectCase.size() == kSelectBeforePrompt + e.sourcePrompt + kSelectPromptToStyle +
                                   e.style.size() + kSelectStyleToTitle + in.txtTitle.size() +
                                   kSelectAfterTitle + ExpectedCaseList(state) + kSelectAfterCases +
                                   kSignature.size());
  CheckGenerated(selectCase, in, state, e, kSelectBeforePrompt, kSelectPromptToStyle,
                 kSelectStyleToTitle);
  return 0;
}
