// The generator of the VB source code that shows the composed message box: one MsgBox statement
// for OK only, otherwise a declaration, an assignment and a Select Case skeleton.
#pragma once

#include <string>
#include <string_view>

#include "composition/composer_state.h"

namespace promptcraft {

// The text between the double quotes of the generated call: the first message part, then, if
// the second is present, a piece that closes the literal, adds the break as Chr calls and
// reopens it for the second part.
std::string ComposeSourcePrompt(const ComposerInputs& inputs);

// Tab, the label, CR, tab, the placeholder comment, LF CR.
std::string MakeCaseBlock(std::string_view label);

// LF and the signature comment line that ends every copied text.
std::string MakeSignature();

// The single MsgBox statement plus signature; rewrites sTitle, sPrompt and lStyle.
std::string MakePlainCode(const ComposerInputs& inputs, ComposerState& state);

// The Select Case form plus signature; rewrites sTitle, sPrompt and lStyle and reads the
// case-set flags (the last true one in order decides).
std::string MakeSelectCaseCode(const ComposerInputs& inputs, ComposerState& state);

}  // namespace promptcraft
