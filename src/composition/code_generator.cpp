#include "composition/code_generator.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

namespace promptcraft {
namespace {

// The pasted code must reproduce the preview's breaks, so they are spelt as Chr calls that
// close the first part's literal and reopen one for the second.
constexpr std::string_view kJoinBreak = "\"& Chr(13) &\"";
constexpr std::string_view kJoinBlankLine = "\"& Chr(10) & Chr(10)&\"";

constexpr std::string_view kPlaceholder = "'Place conditional Code here";
constexpr std::string_view kSignatureLine =
    "'**********MsgBox Created By Promptcraft From Wrenfield**********";

constexpr std::array<std::string_view, 2> kOkCancelLabels = {"case vbOk", "case vbCancel"};
constexpr std::array<std::string_view, 2> kYesNoLabels = {"case vbYes", "case vbNo"};
constexpr std::array<std::string_view, 2> kRetryCancelLabels = {"case vbRetry", "case vbCancel"};
constexpr std::array<std::string_view, 3> kAbortRetryIgnoreLabels = {"case vbAbort", "case vbRetry",
                                                                     "case vbIgnore"};
constexpr std::array<std::string_view, 3> kYesNoCancelLabels = {"case vbYes", "case vbNo",
                                                                "case vbCancel"};

// Joins the pieces in one allocation: a message part may be megabytes long.
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

// The prompt is written into the state's own text, which keeps its memory from one copy to the
// next: a message part may be megabytes long.
void AssignSourcePrompt(const ComposerInputs& inputs, std::string& prompt) {
  std::string_view join;
  if (!inputs.txtMsg2.empty()) join = inputs.chkLine == 1 ? kJoinBlankLine : kJoinBreak;
  prompt.reserve(inputs.txtMsg1.size() + join.size() + inputs.txtMsg2.size());
  prompt.assign(inputs.txtMsg1);
  if (join.empty()) return;
  prompt.append(join);
  prompt.append(inputs.txtMsg2);
}

// Both generators refresh the state from the inputs on every copy.
void FillState(const ComposerInputs& inputs, ComposerState& state) {
  state.sTitle = inputs.txtTitle;
  AssignSourcePrompt(inputs, state.sPrompt);
  state.lStyle = ComputeStyle(inputs, state.iDefaultButton);
}

// Flags tested in this order, each true one overriding the ones before it.
std::span<const std::string_view> ChooseCaseLabels(const ComposerState& state) {
  std::span<const std::string_view> labels;
  if (state.bOkCancel) labels = kOkCancelLabels;
  if (state.bYesNo) labels = kYesNoLabels;
  if (state.bRetryCancel) labels = kRetryCancelLabels;
  if (state.bAbortRetryIgnore) labels = kAbortRetryIgnoreLabels;
  if (state.bYesNoCancel) labels = kYesNoCancelLabels;
  return labels;
}

}  // namespace

std::string ComposeSourcePrompt(const ComposerInputs& inputs) {
  std::string prompt;
  AssignSourcePrompt(inputs, prompt);
  return prompt;
}

std::string MakeCaseBlock(std::string_view label) {
  return Join({"\t", label, "\r", "\t", kPlaceholder, "\n\r"});
}

std::string MakeSignature() { return Join({"\n", kSignatureLine}); }

std::string MakePlainCode(const ComposerInputs& inputs, ComposerState& state) {
  FillState(inputs, state);
  const std::string style = std::to_string(state.lStyle);
  return Join({"msgbox", "\"", state.sPrompt, "\"", ",", style, ",", "\"", state.sTitle, "\"",
               MakeSignature()});
}

std::string MakeSelectCaseCode(const ComposerInputs& inputs, ComposerState& state) {
  FillState(inputs, state);
  const std::string style = std::to_string(state.lStyle);

  std::string caseList;
  for (std::string_view label : ChooseCaseLabels(state)) caseList.append(MakeCaseBlock(label));

  // One line per row of the generated code, so it reads against what is pasted.
  // clang-format off
  return Join({"dim iMsg as integer", "\r",
               "iMsg = ", "msgbox (", "\"", state.sPrompt, "\"", ",", style, " ,",
                   "\"", state.sTitle, "\"", ")", "\r",
               "Select Case iMsg", "\n", "\r",
               caseList, "\n", "\r",
               "end select", MakeSignature()});
  // clang-format on
}

}  // namespace promptcraft
