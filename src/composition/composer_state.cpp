#include "composition/composer_state.h"

#include <string_view>
#include <utility>

namespace promptcraft {

namespace MainModule {
// The program's windows use this one; tests make their own.
ComposerState State{};
}  // namespace MainModule

std::int32_t ComputeStyle(const ComposerInputs& inputs, std::int32_t iDefaultButton) {
  std::int32_t lStyle = 0;

  // Each frame has exactly one option chosen, so at most one term per group applies.
  if (inputs.optExclamation) lStyle += 48;
  if (inputs.optCritical) lStyle += 16;
  if (inputs.optQuestion) lStyle += 32;
  if (inputs.optInformation) lStyle += 64;

  // OK only is style 0, so optO adds nothing.
  if (inputs.optOC) lStyle += 1;
  if (inputs.optYN) lStyle += 4;
  if (inputs.optRC) lStyle += 5;
  if (inputs.optARI) lStyle += 2;
  if (inputs.optYNC) lStyle += 3;

  if (!inputs.optApplicationModal) lStyle += 4096;

  if (iDefaultButton == 2) lStyle += 256;
  if (iDefaultButton == 3) lStyle += 512;

  return lStyle;
}

void ComposePreview(const ComposerInputs& inputs, ComposerState& state) {
  state.sTitle = inputs.txtTitle;

  // The message box breaks lines on a carriage return alone; the blank line adds two line feeds.
  std::string_view join;
  if (!inputs.txtMsg2.empty()) join = inputs.chkLine == 1 ? "\r\n\n" : "\r";

  std::string sPrompt;
  sPrompt.reserve(inputs.txtMsg1.size() + join.size() + inputs.txtMsg2.size());
  sPrompt.append(inputs.txtMsg1);
  if (!join.empty()) {
    sPrompt.append(join);
    sPrompt.append(inputs.txtMsg2);
  }
  state.sPrompt = std::move(sPrompt);

  state.lStyle = ComputeStyle(inputs, state.iDefaultButton);
}

}  // namespace promptcraft
