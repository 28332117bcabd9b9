#include "composer_window/composer_window.h"

#include <algorithm>
#include <array>

#include "art/button_rows.h"
#include "composer_window/composer_layout.h"
#include "composition/code_generator.h"

namespace promptcraft {
namespace {

using platform::Modality;

// The button sets in the order of the picture's rows, each with whether it gives an answer to
// test and its case-set flag (none for OK only, which leaves the flags as they are). The preview
// buttons show the set's captions; those it leaves empty are disabled.
struct ButtonSet {
  std::string_view option;
  std::int16_t hasResult;
  std::int16_t ComposerState::*flag;
};

constexpr ButtonSet kButtonSets[] = {
    // option  bHasResult  flag
    {"optO", kFalse, nullptr},
    {"optOC", kTrue, &ComposerState::bOkCancel},
    {"optYN", kTrue, &ComposerState::bYesNo},
    {"optRC", kTrue, &ComposerState::bRetryCancel},
    {"optARI", kTrue, &ComposerState::bAbortRetryIgnore},
    {"optYNC", kTrue, &ComposerState::bYesNoCancel},
};
static_assert(std::size(kButtonSets) == art::kButtonSetCaptions.size());

// Written in this order, the chosen set's flag true and the others false.
constexpr std::int16_t ComposerState::*kCaseSetFlags[] = {
    &ComposerState::bOkCancel,         &ComposerState::bYesNo,       &ComposerState::bRetryCancel,
    &ComposerState::bAbortRetryIgnore, &ComposerState::bYesNoCancel,
};

constexpr std::string_view kPreviewButtons[] = {"cmd1", "cmd2", "cmd3"};
static_assert(std::size(kPreviewButtons) == art::kButtonsPerSet);
constexpr std::string_view kMarkers[] = {"pic1", "pic2", "pic3"};

constexpr platform::ClickBinding<ComposerWindow> kClicks[] = {
    {"optO", &ComposerWindow::optO_Click},
    {"optOC", &ComposerWindow::optOC_Click},
    {"optYN", &ComposerWindow::optYN_Click},
    {"optRC", &ComposerWindow::optRC_Click},
    {"optARI", &ComposerWindow::optARI_Click},
    {"optYNC", &ComposerWindow::optYNC_Click},
    {"Image1", &ComposerWindow::Image1_Click},
    {"Image2", &ComposerWindow::Image2_Click},
    {"Image3", &ComposerWindow::Image3_Click},
    {"Image4", &ComposerWindow::Image4_Click},
    {"cmdNext", &ComposerWindow::cmdNext_Click},
    {"cmdClose", &ComposerWindow::cmdClose_Click},
    {"cmd1", &ComposerWindow::cmd1_Click},
    {"cmd2", &ComposerWindow::cmd2_Click},
    {"cmd3", &ComposerWindow::cmd3_Click},
    {"cmdPrevious", &ComposerWindow::cmdPrevious_Click},
    {"cmdForward", &ComposerWindow::cmdForward_Click},
    {"cmdQuit", &ComposerWindow::cmdQuit_Click},
    {"cmdShow", &ComposerWindow::cmdShow_Click},
    {"cmdCopy", &ComposerWindow::cmdCopy_Click},
    {"Command2", &ComposerWindow::Command2_Click},
    {"cmdGoBack", &ComposerWindow::cmdGoBack_Click},
    {"cmdEnd", &ComposerWindow::cmdEnd_Click},
    {"mnuFilExit", &ComposerWindow::mnuFilExit_Click},
    {"mnuHlpAbout", &ComposerWindow::mnuHlpAbout_Click},
};

}  // namespace

ComposerWindow::ComposerWindow(platform::Platform& platform, ComposerState& state,
                               platform::Form& about, CenterFormProc centerForm)
    : Form(kComposerLayout),
      platform_(platform),
      state_(state),
      about_(about),
      centerForm_(centerForm) {}

void ComposerWindow::Click(std::string_view control) {
  platform::DispatchClick<ComposerWindow>(*this, kClicks, control);
}

// ---- Loading. The window is centred while still hidden, so it is first seen in its place; the
// preview then shows the OK-only set with the first button as default. Options, texts and page keep
// the values they were loaded with.
void ComposerWindow::Form_Load() {
  centerForm_(platform_, *this);
  platform_.Show(*this, Modality::kModeless);
  platform_.SetCaption(*this, "cmd1", "OK");
  platform_.SetCaption(*this, "cmd2", "");
  platform_.SetCaption(*this, "cmd3", "");
  platform_.SetEnabled(*this, "cmd1", true);
  platform_.SetEnabled(*this, "cmd2", false);
  platform_.SetEnabled(*this, "cmd3", false);
  state_.iDefaultButton = 1;
  platform_.SetVisible(*this, "pic1", true);
  platform_.SetVisible(*this, "pic2", false);
  platform_.SetVisible(*this, "pic3", false);
  for (int i = 0; i < 3; ++i) platform_.MarkDefault(*this, kPreviewButtons[i], i == 0);
  state_.bHasResult = kFalse;
}

// ---- Button sets. A click notification may come for an option that is not selected; only the
// selected option applies its row.

void ComposerWindow::ApplyButtonSet(std::string_view option) {
  const auto row = std::find_if(std::begin(kButtonSets), std::end(kButtonSets),
                                [&](const ButtonSet& s) { return s.option == option; }) -
                   kButtonSets;
  const ButtonSet& set = kButtonSets[row];
  if (!platform_.IsSelected(*this, set.option)) return;
  const art::ButtonSetCaptions& captions = art::kButtonSetCaptions[static_cast<std::size_t>(row)];
  for (std::size_t i = 0; i < captions.size(); ++i) {
    platform_.SetCaption(*this, kPreviewButtons[i], captions[i]);
  }
  for (std::size_t i = 0; i < captions.size(); ++i) {
    platform_.SetEnabled(*this, kPreviewButtons[i], !captions[i].empty());
  }
  state_.iDefaultButton = 1;
  state_.bHasResult = set.hasResult;
  if (set.flag != nullptr) {
    for (auto flag : kCaseSetFlags) state_.*flag = flag == set.flag ? kTrue : kFalse;
  }
  ShowMarker(1);
}

void ComposerWindow::optO_Click() { ApplyButtonSet("optO"); }
void ComposerWindow::optOC_Click() { ApplyButtonSet("optOC"); }
void ComposerWindow::optYN_Click() { ApplyButtonSet("optYN"); }
void ComposerWindow::optRC_Click() { ApplyButtonSet("optRC"); }
void ComposerWindow::optARI_Click() { ApplyButtonSet("optARI"); }
void ComposerWindow::optYNC_Click() { ApplyButtonSet("optYNC"); }

// ---- Icon pictures select their options; the Icon frame's group clears the others.

void ComposerWindow::Image1_Click() { platform_.Select(*this, "optCritical"); }
void ComposerWindow::Image2_Click() { platform_.Select(*this, "optExclamation"); }
void ComposerWindow::Image3_Click() { platform_.Select(*this, "optQuestion"); }
void ComposerWindow::Image4_Click() { platform_.Select(*this, "optInformation"); }

// ---- Default button: the preview buttons choose it; disabled ones cannot be clicked. The hand
// under the chosen one shows it, and the button itself tells a screen reader.

void ComposerWindow::ShowMarker(std::int32_t number) {
  for (int i = 0; i < 3; ++i) platform_.SetVisible(*this, kMarkers[i], i + 1 == number);
  for (int i = 0; i < 3; ++i) platform_.MarkDefault(*this, kPreviewButtons[i], i + 1 == number);
}

void ComposerWindow::ChooseDefaultButton(std::int32_t number) {
  state_.iDefaultButton = number;
  ShowMarker(number);
  platform_.SetFocus(*this, "tabMsg");
}

void ComposerWindow::cmd1_Click() { ChooseDefaultButton(1); }
void ComposerWindow::cmd2_Click() { ChooseDefaultButton(2); }
void ComposerWindow::cmd3_Click() { ChooseDefaultButton(3); }

// ---- Pages: each button shows its fixed page, whatever page the tabs left current.

void ComposerWindow::cmdNext_Click() { platform_.SetPage(*this, "tabMsg", 1); }
void ComposerWindow::cmdPrevious_Click() { platform_.SetPage(*this, "tabMsg", 0); }
void ComposerWindow::cmdForward_Click() { platform_.SetPage(*this, "tabMsg", 2); }
void ComposerWindow::cmdGoBack_Click() { platform_.SetPage(*this, "tabMsg", 1); }

// ---- Closing: "Close" on pages 0 and 1 and File > Exit close this window only, so a modeless
// About window keeps the program running; "Close" on page 2 ends everything at once.

void ComposerWindow::cmdClose_Click() { platform_.Unload(*this); }
void ComposerWindow::cmdQuit_Click() { platform_.Unload(*this); }
void ComposerWindow::mnuFilExit_Click() { platform_.Unload(*this); }
void ComposerWindow::cmdEnd_Click() { platform_.End(); }

// ---- The commands.

ComposerInputs ComposerWindow::TakeInputs() const {
  const Form& me = *this;
  ComposerInputs in;
  in.txtTitle = platform_.Text(me, "txtTitle");
  in.txtMsg1 = platform_.Text(me, "txtMsg1");
  in.txtMsg2 = platform_.Text(me, "txtMsg2");
  in.chkLine = platform_.CheckValue(me, "chkLine");
  in.optCritical = platform_.IsSelected(me, "optCritical");
  in.optExclamation = platform_.IsSelected(me, "optExclamation");
  in.optQuestion = platform_.IsSelected(me, "optQuestion");
  in.optInformation = platform_.IsSelected(me, "optInformation");
  in.optO = platform_.IsSelected(me, "optO");
  in.optOC = platform_.IsSelected(me, "optOC");
  in.optYN = platform_.IsSelected(me, "optYN");
  in.optRC = platform_.IsSelected(me, "optRC");
  in.optARI = platform_.IsSelected(me, "optARI");
  in.optYNC = platform_.IsSelected(me, "optYNC");
  in.optApplicationModal = platform_.IsSelected(me, "optApplicationModal");
  return in;
}

// The answer tells nothing here: the box is shown only to be seen.
void ComposerWindow::ShowComposedBox(std::string_view prompt, std::int32_t style,
                                     std::string_view title) {
  platform_.ShowMessageBox(prompt, style, title);
}

void ComposerWindow::cmdShow_Click() {
  ComposePreview(TakeInputs(), state_);
  ShowComposedBox(state_.sPrompt, state_.lStyle, state_.sTitle);
}

void ComposerWindow::cmdCopy_Click() {
  platform_.ClearClipboard();
  ComposerInputs inputs = TakeInputs();
  std::string code = state_.bHasResult != kFalse ? MakeSelectCaseCode(inputs, state_)
                                                 : MakePlainCode(inputs, state_);
  platform_.SetClipboardText(code);
}

// ---- The About window: modal from page 2, modeless from the Help menu.

void ComposerWindow::Command2_Click() { platform_.Show(about_, Modality::kModal); }
void ComposerWindow::mnuHlpAbout_Click() { platform_.Show(about_, Modality::kModeless); }

}  // namespace promptcraft
