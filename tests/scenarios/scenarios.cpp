// The wizard from start-up to the clipboard, as a user works it, on any backend.
#include <string>

#include "scenarios/scenario.h"

namespace promptcraft::testing {
namespace {

const std::string kSignature =
    "\n'**********MsgBox Created By Promptcraft From Wrenfield**********";

// The composer window as it opens, seen on each of its pages.
Scenario OpensOnTheStylePage() {
  return {"OpensOnTheStylePage",
          {
              {Look(),
               {{"windows", "frmMain"},
                {"frmMain.centred", "true"},
                {"focus", "frmMain.tabMsg"},
                {"tabMsg.value", "0"},
                {"optInformation.value", "1"},
                {"optCritical.value", "0"},
                {"optO.value", "1"},
                {"optYN.value", "0"},
                {"optO.visible", "true"},
                {"txtTitle.visible", "false"},
                {"cmdCopy.visible", "false"}}},
              {ClickTab(1),
               {{"txtTitle.visible", "true"},
                {"optO.visible", "false"},
                {"txtTitle.text", ""},
                {"txtMsg1.text", ""},
                {"txtMsg2.text", ""},
                {"chkLine.value", "0"},
                {"optApplicationModal.value", "1"},
                {"optSystemModal.value", "0"},
                {"cmd1.caption", "OK"},
                {"cmd1.enabled", "true"},
                {"cmd2.caption", ""},
                {"cmd2.enabled", "false"},
                {"cmd3.caption", ""},
                {"cmd3.enabled", "false"},
                {"pic1.visible", "true"},
                {"pic2.visible", "false"},
                {"pic3.visible", "false"}}},
              {ClickTab(2), {{"cmdShow.visible", "true"}, {"txtTitle.visible", "false"}}},
          }};
}

// Yes/No with the question icon, a title and a message, the second button as default: Copy
// puts the Select Case form with style 292 on the clipboard.
Scenario TypicalUseCopiesSelectCase() {
  return {"TypicalUseCopiesSelectCase",
          {
              {Click("optYN"),
               {{"cmd1.caption", "Yes"}, {"cmd2.caption", "No"}, {"cmd3.enabled", "false"}}},
              {Click("Image3"), {{"optQuestion.value", "1"}, {"optInformation.value", "0"}}},
              {Click("cmdNext"), {{"tabMsg.value", "1"}}},
              {Type("txtTitle", "Save changes")},
              {Type("txtMsg1", "Keep the edits?")},
              {Click("cmd2"),
               {{"pic2.visible", "true"}, {"pic1.visible", "false"}, {"focus", "frmMain.tabMsg"}}},
              {Click("cmdForward"), {{"tabMsg.value", "2"}}},
              {Click("cmdCopy"),
               {{"clipboard",
                 "dim iMsg as integer\r"
                 "iMsg = msgbox (\"Keep the edits?\",292 ,\"Save changes\")\r"
                 "Select Case iMsg\n\r"
                 "\tcase vbYes\r\t'Place conditional Code here\n\r"
                 "\tcase vbNo\r\t'Place conditional Code here\n\r"
                 "\n\rend select" +
                     kSignature},
                {"box", "none"},
                {"tabMsg.value", "2"}}},
          }};
}

// Each button set shows its preview buttons and puts the marker under the first.
Scenario EachButtonSetPreviewsItsButtons() {
  struct Row {
    const char* option;
    const char* captions[3];
    const char* enabled[3];
  };
  const Row rows[] = {
      {"optOC", {"OK", "Cancel", ""}, {"true", "true", "false"}},
      {"optYN", {"Yes", "No", ""}, {"true", "true", "false"}},
      {"optRC", {"Retry", "Cancel", ""}, {"true", "true", "false"}},
      {"optARI", {"Abort", "Retry", "Ignore"}, {"true", "true", "true"}},
      {"optYNC", {"Yes", "No", "Cancel"}, {"true", "true", "true"}},
      {"optO", {"OK", "", ""}, {"true", "false", "false"}},
  };
  Scenario scenario{"EachButtonSetPreviewsItsButtons", {}};
  for (const Row& row : rows) {
    // The preview stands on the next page; after a default was chosen there, the set resets it.
    scenario.steps.push_back({Click(row.option), {{std::string(row.option) + ".value", "1"}}});
    std::vector<Expect> preview = {
        {"pic1.visible", "true"}, {"pic2.visible", "false"}, {"pic3.visible", "false"}};
    for (int i = 0; i < 3; ++i) {
      std::string button = "cmd" + std::to_string(i + 1);
      preview.push_back({button + ".caption", row.captions[i]});
      preview.push_back({button + ".enabled", row.enabled[i]});
    }
    scenario.steps.push_back({ClickTab(1), preview});
    scenario.steps.push_back({Click("cmd2")});
    scenario.steps.push_back({ClickTab(0)});
  }
  return scenario;
}

// Yes/No then OK: the single statement is copied, whatever flag Yes/No left behind.
Scenario OkAfterYesNoCopiesThePlainStatement() {
  return {"OkAfterYesNoCopiesThePlainStatement",
          {
              {Click("optYN")},
              {Click("optO")},
              {ClickTab(2)},
              {Click("cmdCopy"), {{"clipboard", "msgbox\"\",64,\"\"" + kSignature}}},
          }};
}

// Every choice of a set resets the default to the first button, even where the old default
// exists in the new set; a disabled preview button cannot be chosen.
Scenario ChoosingASetResetsTheDefault() {
  return {"ChoosingASetResetsTheDefault",
          {
              {Click("optYN")},
              {ClickTab(1)},
              {Click("cmd3"), {{"pic1.visible", "true"}, {"pic3.visible", "false"}}},
              {Click("cmd2"), {{"pic2.visible", "true"}, {"pic1.visible", "false"}}},
              {ClickTab(0)},
              {Click("optYNC")},
              {ClickTab(1),
               {{"pic1.visible", "true"}, {"pic2.visible", "false"}, {"cmd3.enabled", "true"}}},
              {Click("cmd3"), {{"pic3.visible", "true"}, {"pic1.visible", "false"}}},
              {ClickTab(0)},
              {Click("optYNC")},
              {ClickTab(1), {{"pic1.visible", "true"}, {"pic3.visible", "false"}}},
              {ClickTab(0)},
              {Click("cmdNext")},
              {Click("optSystemModal")},
              {Click("cmdForward")},
              {Click("cmdCopy"),
               {{"clipboard",
                 "dim iMsg as integer\r"
                 "iMsg = msgbox (\"\",4163 ,\"\")\r"
                 "Select Case iMsg\n\r"
                 "\tcase vbYes\r\t'Place conditional Code here\n\r"
                 "\tcase vbNo\r\t'Place conditional Code here\n\r"
                 "\tcase vbCancel\r\t'Place conditional Code here\n\r"
                 "\n\rend select" +
                     kSignature}}},
          }};
}

// The icon pictures select their options; no frame touches another.
Scenario IconPicturesSelectTheirIcons() {
  return {"IconPicturesSelectTheirIcons",
          {
              {Click("Image1"),
               {{"optCritical.value", "1"},
                {"optInformation.value", "0"},
                {"optExclamation.value", "0"},
                {"optQuestion.value", "0"},
                {"optO.value", "1"}}},
              {Click("Image1"), {{"optCritical.value", "1"}}},
              {Click("Image2"), {{"optExclamation.value", "1"}, {"optCritical.value", "0"}}},
              {Click("Image4"), {{"optInformation.value", "1"}, {"optExclamation.value", "0"}}},
              {Click("Image5"), {{"optO.value", "1"}, {"optInformation.value", "1"}}},
              {Click("optExclamation"), {{"optExclamation.value", "1"}, {"optO.value", "1"}}},
              {ClickTab(1)},
              {Click("optSystemModal"),
               {{"optSystemModal.value", "1"},
                {"optApplicationModal.value", "0"},
                {"optExclamation.value", "1"},
                {"optO.value", "1"}}},
              {Click("Image3"), {{"optQuestion.value", "0"}}},
          }};
}

// The page buttons show their fixed page, whatever page the tabs left current.
Scenario PageButtonsShowTheirPages() {
  return {"PageButtonsShowTheirPages",
          {
              {Click("cmdNext"), {{"tabMsg.value", "1"}, {"cmdForward.visible", "true"}}},
              {Click("cmdForward"), {{"tabMsg.value", "2"}}},
              {Click("cmdGoBack"), {{"tabMsg.value", "1"}}},
              {Click("cmdPrevious"), {{"tabMsg.value", "0"}}},
              {ClickTab(2)},
              {Click("cmdGoBack"), {{"tabMsg.value", "1"}}},
              {Click("cmdNext"), {{"tabMsg.value", "1"}}},  // hidden on page 1
          }};
}

// Tab and Shift+Tab give one cycle per page: only tab stops of the page shown.
Scenario TabKeyCyclesThroughThePage() {
  return {"TabKeyCyclesThroughThePage",
          {
              {Press("Tab"), {{"focus", "frmMain.tabMsg"}}},
              {Press("Shift+Tab"), {{"focus", "frmMain.tabMsg"}}},
              {Press("Alt+M"), {{"tabMsg.value", "1"}, {"focus", "frmMain.tabMsg"}}},
              {Press("Tab"), {{"focus", "frmMain.txtTitle"}}},
              {Press("Tab"), {{"focus", "frmMain.txtMsg1"}}},
              {Press("Tab"), {{"focus", "frmMain.txtMsg2"}}},
              {Press("Tab"), {{"focus", "frmMain.tabMsg"}}},
              {Press("Shift+Tab"), {{"focus", "frmMain.txtMsg2"}}},
              {Press("Shift+Tab"), {{"focus", "frmMain.txtMsg1"}}},
              {Press("Alt+D"), {{"tabMsg.value", "2"}, {"focus", "frmMain.tabMsg"}}},
              {Press("Tab"), {{"focus", "frmMain.cmdShow"}}},
              {Press("Tab"), {{"focus", "frmMain.cmdCopy"}}},
              {Press("Tab"), {{"focus", "frmMain.Command2"}}},
              {Press("Tab"), {{"focus", "frmMain.tabMsg"}}},
              {Press("Shift+Tab"), {{"focus", "frmMain.Command2"}}},
              {Press("Alt+S"), {{"tabMsg.value", "0"}, {"focus", "frmMain.tabMsg"}}},
              {Press("Tab"), {{"focus", "frmMain.tabMsg"}}},
          }};
}

// Alt+F and Alt+H open the menus; the Help menu's "About" has no access key; Enter and Escape
// press no button.
Scenario AccessKeysAndEnterAndEscape() {
  return {"AccessKeysAndEnterAndEscape",
          {
              {Press("Alt+H"), {{"menu", "mnuHelp"}}},
              {Press("A"), {{"windows", "frmMain"}}},
              {Press("Escape"), {{"menu", ""}}},
              {Press("Escape")},  // and the second leaves the menu bar
              {Press("Alt+D")},
              {Press("Tab"), {{"focus", "frmMain.cmdShow"}}},
              {Press("Enter"), {{"box", "none"}, {"windows", "frmMain"}}},
              {Press("Escape"), {{"box", "none"}, {"windows", "frmMain"}}},
              {Press("Alt+F"), {{"menu", "mnuFilE"}}},
              {Press("X"), {{"windows", ""}, {"ended", "true"}}},
          }};
}

// Enter in a text box starts a new line, held as carriage return + line feed.
Scenario EnterStartsANewLineInTextBoxes() {
  return {"EnterStartsANewLineInTextBoxes",
          {
              {Click("cmdNext")},
              {Type("txtMsg1", "one\ntwo"), {{"txtMsg1.text", "one\r\ntwo"}}},
              {Press("Enter"), {{"txtMsg1.text", "one\r\ntwo\r\n"}, {"box", "none"}}},
              {Paste("txtMsg2", "a\r\nb"), {{"txtMsg2.text", "a\r\nb"}}},
          }};
}

// The title box holds 40 characters; a line break counts as two.
Scenario TitleHoldsFortyCharacters() {
  const std::string forty(40, 't');
  const std::string thirtyNine(39, 'n');
  return {"TitleHoldsFortyCharacters",
          {
              {Click("cmdNext")},
              {Type("txtTitle", forty + "x"), {{"txtTitle.text", forty}}},
              {Type("txtTitle", "y"), {{"txtTitle.text", forty}}},
              {Click("cmdForward")},
              {Click("cmdGoBack")},
              {Type("txtTitle", "z"), {{"txtTitle.text", forty}}},
          }};
}

Scenario TitleCutsPastedTextAtForty() {
  const std::string text(45, 'p');
  return {"TitleCutsPastedTextAtForty",
          {
              {Click("cmdNext")},
              {Paste("txtTitle", text), {{"txtTitle.text", std::string(40, 'p')}}},
          }};
}

Scenario TitleCountsALineBreakAsTwo() {
  const std::string thirtyNine(39, 'n');
  return {"TitleCountsALineBreakAsTwo",
          {
              {Click("cmdNext")},
              {Type("txtTitle", thirtyNine + "\n"), {{"txtTitle.text", thirtyNine}}},
              {Type("txtTitle", "e"), {{"txtTitle.text", thirtyNine + "e"}}},
          }};
}

Scenario TitlePasteNeverSplitsALineBreak() {
  const std::string thirtyEight(38, 'b');
  return {"TitlePasteNeverSplitsALineBreak",
          {
              {Click("cmdNext")},
              {Paste("txtTitle", thirtyEight + "a\r\nb"), {{"txtTitle.text", thirtyEight + "a"}}},
          }};
}

// Show composes the prompt with real line breaks and waits until the box is answered.
Scenario ShowWaitsForTheAnswer() {
  return {"ShowWaitsForTheAnswer",
          {
              {Click("optARI")},
              {Click("Image2")},
              {Click("cmdNext")},
              {Type("txtTitle", "Disk")},
              {Type("txtMsg1", "Not ready.")},
              {Type("txtMsg2", "Try again?")},
              {Click("chkLine"), {{"chkLine.value", "1"}}},
              {Click("cmd2")},
              {Click("cmdForward")},
              {Click("cmdShow"),
               {{"box", "open"},
                {"box.prompt", "Not ready.\n\nTry again?"},
                {"box.style", "306"},
                {"box.title", "Disk"}}},
              {Click("cmdCopy"), {{"clipboard", ""}}},  // the composer window waits
              {Answer(4), {{"box", "none"}, {"windows", "frmMain"}}},
              {Click("cmdShow"), {{"box", "open"}, {"box.prompt", "Not ready.\n\nTry again?"}}},
              {Answer(3), {{"box", "none"}}},
          }};
}

// Right after start-up: empty texts, style 64, and a box with an empty title.
Scenario ShowAndCopyWithEmptyTexts() {
  return {"ShowAndCopyWithEmptyTexts",
          {
              {ClickTab(2)},
              {Click("cmdShow"), {{"box.prompt", ""}, {"box.style", "64"}, {"box.title", ""}}},
              {Answer(1)},
              {Click("cmdCopy"), {{"clipboard", "msgbox\"\",64,\"\"" + kSignature}}},
              {Click("cmdCopy"), {{"clipboard", "msgbox\"\",64,\"\"" + kSignature}}},
          }};
}

// Help > About twice gives one window, not moved; closed and opened again, it is centred.
Scenario AboutFromTheHelpMenuIsModeless() {
  return {
      "AboutFromTheHelpMenuIsModeless",
      {
          {Click("mnuHlpAbout"),
           {{"windows", "frmAbout,frmMain"},
            {"frmAbout.centred", "true"},
            {"focus", "frmAbout.Command1"},
            {"frmAbout.Command1.caption", "&Close"},
            {"frmAbout.Label5.caption", "Wrenfield"}}},
          {Move("frmAbout", 300, 450), {{"frmAbout.left", "300"}, {"frmAbout.top", "450"}}},
          {Click("mnuHlpAbout"),
           {{"windows", "frmAbout,frmMain"}, {"frmAbout.left", "300"}, {"frmAbout.top", "450"}}},
          {Click("optYN"), {{"cmd1.caption", "Yes"}}},  // the composer window still works
          {Click("frmAbout.Command1"), {{"windows", "frmMain"}}},
          {Click("mnuHlpAbout"), {{"windows", "frmAbout,frmMain"}, {"frmAbout.centred", "true"}}},
          {CloseBox("frmAbout"), {{"windows", "frmMain"}, {"ended", "false"}}},
      }};
}

// The About button opens it modal: the composer window takes no input until it closes.
Scenario AboutFromPageTwoIsModal() {
  return {"AboutFromPageTwoIsModal",
          {
              {ClickTab(2)},
              {Click("Command2"),
               {{"windows", "frmAbout,frmMain"},
                {"frmAbout.centred", "true"},
                {"focus", "frmAbout.Command1"}}},
              {Click("cmdCopy"), {{"clipboard", ""}}},
              {Click("cmdGoBack"), {{"tabMsg.value", "2"}}},
              {ClickTab(0), {{"tabMsg.value", "2"}}},
              {Click("mnuHlpAbout"), {{"windows", "frmAbout,frmMain"}}},
              {CloseBox("frmMain"), {{"windows", "frmAbout,frmMain"}}},
              {Press("Alt+C"), {{"windows", "frmMain"}}},
              {Click("cmdGoBack"), {{"tabMsg.value", "1"}}},
              {Click("cmdForward")},
              {Click("Command2"), {{"windows", "frmAbout,frmMain"}, {"frmAbout.centred", "true"}}},
              {Click("frmAbout.Command1"), {{"windows", "frmMain"}}},
          }};
}

// The About button while About is open modeless brings that window forward; nothing ends.
Scenario AboutButtonWithAboutAlreadyOpen() {
  return {"AboutButtonWithAboutAlreadyOpen",
          {
              {Click("mnuHlpAbout")},
              {Move("frmAbout", 600, 300)},
              {ClickTab(2)},
              {Click("Command2"),
               {{"windows", "frmAbout,frmMain"}, {"frmAbout.left", "600"}, {"ended", "false"}}},
              {Click("cmdCopy"), {{"clipboard", "msgbox\"\",64,\"\"" + kSignature}}},
              {Click("frmAbout.Command1"), {{"windows", "frmMain"}}},
          }};
}

// "Close" on pages 0 and 1, File > Exit and the close box leave a modeless About window open
// and the program running until it closes too.
std::vector<Scenario> ClosingLeavesModelessAboutOpen() {
  struct Way {
    const char* name;
    std::vector<Step> close;
  };
  const Way ways[] = {
      {"CloseOnStylePage", {{Click("cmdClose")}}},
      {"CloseOnMessagePage", {{Click("cmdNext")}, {Click("cmdQuit")}}},
      {"FileExit", {{Click("mnuFilExit")}}},
      {"CloseBox", {{CloseBox("frmMain")}}},
  };
  std::vector<Scenario> scenarios;
  for (const Way& way : ways) {
    Scenario s{std::string(way.name) + "LeavesAboutOpen", {{Click("mnuHlpAbout")}}};
    s.steps.insert(s.steps.end(), way.close.begin(), way.close.end());
    s.steps.back().expect = {{"windows", "frmAbout"}, {"ended", "false"}};
    s.steps.push_back({Click("frmAbout.Command1"), {{"windows", ""}, {"ended", "true"}}});
    scenarios.push_back(s);
  }
  return scenarios;
}

// "Close" on page 2 ends everything at once, the modeless About window included.
Scenario CloseOnDoItPageEndsAll() {
  return {"CloseOnDoItPageEndsAll",
          {
              {Click("mnuHlpAbout")},
              {ClickTab(2)},
              {Click("cmdEnd"), {{"windows", ""}, {"ended", "true"}}},
          }};
}

Scenario ClosingTheComposerAloneEnds() {
  return {"ClosingTheComposerAloneEnds",
          {
              {Click("cmdClose"), {{"windows", ""}, {"ended", "true"}}},
          }};
}

// A new selection by the keyboard reports its click like one by the mouse.
Scenario ArrowKeysChooseAButtonSet() {
  return {
      "ArrowKeysChooseAButtonSet",
      {
          {Click("optOC"), {{"focus", "frmMain.optOC"}}},
          {Press("Down"), {{"optYN.value", "1"}, {"optOC.value", "0"}, {"cmd1.caption", "Yes"}}},
          {Press("Up"), {{"optOC.value", "1"}, {"cmd1.caption", "OK"}}},
      }};
}

}  // namespace

std::vector<Scenario> AllScenarios() {
  std::vector<Scenario> all = {
      OpensOnTheStylePage(),
      TypicalUseCopiesSelectCase(),
      EachButtonSetPreviewsItsButtons(),
      OkAfterYesNoCopiesThePlainStatement(),
      ChoosingASetResetsTheDefault(),
      IconPicturesSelectTheirIcons(),
      PageButtonsShowTheirPages(),
      TabKeyCyclesThroughThePage(),
      AccessKeysAndEnterAndEscape(),
      EnterStartsANewLineInTextBoxes(),
      TitleHoldsFortyCharacters(),
      TitleCutsPastedTextAtForty(),
      TitleCountsALineBreakAsTwo(),
      TitlePasteNeverSplitsALineBreak(),
      ShowWaitsForTheAnswer(),
      ShowAndCopyWithEmptyTexts(),
      AboutFromTheHelpMenuIsModeless(),
      AboutFromPageTwoIsModal(),
      AboutButtonWithAboutAlreadyOpen(),
      CloseOnDoItPageEndsAll(),
      ClosingTheComposerAloneEnds(),
      ArrowKeysChooseAButtonSet(),
  };
  for (auto& s : ClosingLeavesModelessAboutOpen()) all.push_back(std::move(s));
  return all;
}

}  // namespace promptcraft::testing
