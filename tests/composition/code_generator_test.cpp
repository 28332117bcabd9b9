/*
 * Pins the generated Basic source text byte for byte, with inputs and state filled in by hand
 * instead of by a window. The generator has two forms, a plain msgbox statement and a Select Case
 * block, and bHasResult decides which one the fixture's Copy returns. Both forms quote the same
 * prompt, whose line break is spelled as Chr calls, and end in the same signature. A run also
 * writes sPrompt, sTitle and lStyle into the state, where the tests read them afterwards.
 * SelectSet has to come before a test picks another default button, since it resets the default to
 * 1.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "composition/code_generator.h"
#include "composition/composer_state.h"

namespace promptcraft {
namespace {

using namespace std::string_literals;

// Spelled out instead of taken from MakeSignature, so that a changed signature shows up in the
// tests. The leading line feed belongs to it and ends the row before.
const std::string kSignature =
    "\n'**********MsgBox Created By Promptcraft From Wrenfield**********";

enum class Set { kO, kOC, kYN, kRC, kARI, kYNC };

// A state and inputs as the composer window leaves them after its load: Information, OK only,
// Application Modal, first button default. SelectSet does what a button-set handler does.
class GeneratorTest : public testing::Test {
 protected:
  GeneratorTest() {
    state.iDefaultButton = 1;
    in.optInformation = true;
    in.optO = true;
    in.optApplicationModal = true;
  }

  // Writes all six options, so exactly one is selected, as with real option buttons. The flags in
  // state are a second record of the choice: the style follows the inputs, the case list follows
  // the flags.
  void SelectSet(Set set) {
    in.optO = set == Set::kO;
    in.optOC = set == Set::kOC;
    in.optYN = set == Set::kYN;
    in.optRC = set == Set::kRC;
    in.optARI = set == Set::kARI;
    in.optYNC = set == Set::kYNC;
    state.iDefaultButton = 1;
    state.bHasResult = set == Set::kO ? kFalse : kTrue;
    if (set == Set::kO) return;  // OK only leaves the case-set flags as they were
    state.bOkCancel = set == Set::kOC ? kTrue : kFalse;
    state.bYesNo = set == Set::kYN ? kTrue : kFalse;
    state.bRetryCancel = set == Set::kRC ? kTrue : kFalse;
    state.bAbortRetryIgnore = set == Set::kARI ? kTrue : kFalse;
    state.bYesNoCancel = set == Set::kYNC ? kTrue : kFalse;
  }

  // What the Copy command runs.
  std::string Copy() {
    return state.bHasResult ? MakeSelectCaseCode(in, state) : MakePlainCode(in, state);
  }

  ComposerState state;
  ComposerInputs in;
};

TEST_F(GeneratorTest, PlainStatementWorkedExample) {
  in.txtTitle = "Note";
  in.txtMsg1 = "Saved";

  const std::string text = MakePlainCode(in, state);

  EXPECT_EQ(text,
            "msgbox\"Saved\",64,\"Note\"\n"
            "'**********MsgBox Created By Promptcraft From Wrenfield**********");
  // 23 characters of statement plus the 66 of the signature.
  EXPECT_EQ(text.size(), 89u);
  EXPECT_EQ(state.sTitle, "Note");
  EXPECT_EQ(state.sPrompt, "Saved");
  // OK only, the first default and application modal add nothing to the 64 of Information.
  EXPECT_EQ(state.lStyle, 64);
}

TEST_F(GeneratorTest, SelectCaseWorkedExample) {
  SelectSet(Set::kYN);
  in.optInformation = false;
  in.optQuestion = true;
  in.optApplicationModal = false;
  state.iDefaultButton = 2;
  in.txtTitle = "Save";
  in.txtMsg1 = "Keep";
  in.txtMsg2 = "Sure";
  in.chkLine = 1;

  const std::string text = MakeSelectCaseCode(in, state);

  // The row ends are part of the expected text: a lone CR after the declaration, the call and each
  // case label, LF CR after the Select Case row, each placeholder and the blank row, and the
  // signature's LF after end select.
  EXPECT_EQ(text,
            "dim iMsg as integer\r"
            "iMsg = msgbox (\"Keep\"& Chr(10) & Chr(10)&\"Sure\",4388 ,\"Save\")\r"
            "Select Case iMsg\n\r"
            "\tcase vbYes\r"
            "\t'Place conditional Code here\n\r"
            "\tcase vbNo\r"
            "\t'Place conditional Code here\n\r"
            "\n\r"
            "end select\n"
            "'**********MsgBox Created By Promptcraft From Wrenfield**********");
  // 20 for the declaration, 62 for the call, 18 for the Select Case row, 43 and 42 for the blocks,
  // 2 for the blank row, 10 for end select and 66 for the signature.
  EXPECT_EQ(text.size(), 263u);
  EXPECT_EQ(state.sTitle, "Save");
  // Held without the outer quotes, which are added around it in the call; the inner quotes close
  // the first literal and open the second.
  EXPECT_EQ(state.sPrompt, "Keep\"& Chr(10) & Chr(10)&\"Sure");
  // 4 for Yes/No, 32 for Question, 256 for the second button and 4096 for system modal, which
  // clearing optApplicationModal is enough to bring about.
  EXPECT_EQ(state.lStyle, 4388);
}

TEST(ComposeSourcePrompt, JoiningPieces) {
  // With an empty first part and a one-character second part, all but the last character is the
  // piece.
  ComposerInputs in;
  in.txtMsg2 = "x";
  in.chkLine = 0;
  const std::string breakPiece = ComposeSourcePrompt(in).substr(0, 13);
  in.chkLine = 1;
  const std::string blankLinePiece = ComposeSourcePrompt(in).substr(0, 22);

  EXPECT_EQ(breakPiece, "\"& Chr(13) &\"");
  EXPECT_EQ(blankLinePiece, "\"& Chr(10) & Chr(10)&\"");
  in.chkLine = 0;
  EXPECT_EQ(ComposeSourcePrompt(in).size(), 14u);
  in.chkLine = 1;
  EXPECT_EQ(ComposeSourcePrompt(in).size(), 23u);
}

struct SourcePromptCase {
  // Becomes part of the test's name, so it must be unique in its list and hold only letters,
  // digits and underscores.
  const char* name;
  std::string txtMsg1;
  std::string txtMsg2;
  std::int16_t chkLine;
  std::string expected;
};
void PrintTo(const SourcePromptCase& c, std::ostream* out) { *out << c.name; }

class SourcePromptTest : public testing::TestWithParam<SourcePromptCase> {};

TEST_P(SourcePromptTest, SpellsTheBreakAsChrCalls) {
  const SourcePromptCase& c = GetParam();
  ComposerInputs in;
  in.txtMsg1 = c.txtMsg1;
  in.txtMsg2 = c.txtMsg2;
  in.chkLine = c.chkLine;
  EXPECT_EQ(ComposeSourcePrompt(in), c.expected);
}

// An empty second part drops the break whatever the check box says, while an empty first part
// keeps it. A single blank counts as text. Of the check values tried only 1 gives the blank line;
// 2 falls back to the plain break.
INSTANTIATE_TEST_SUITE_P(
    Parts, SourcePromptTest,
    testing::Values(
        SourcePromptCase{"SecondPartEmptyUnchecked", "Saved", "", 0, "Saved"},
        SourcePromptCase{"SecondPartEmptyChecked", "Saved", "", 1, "Saved"},
        SourcePromptCase{"Unchecked", "Keep", "Sure", 0, "Keep\"& Chr(13) &\"Sure"},
        SourcePromptCase{"Checked", "Keep", "Sure", 1, "Keep\"& Chr(10) & Chr(10)&\"Sure"},
        SourcePromptCase{"CheckValueTwo", "Keep", "Sure", 2, "Keep\"& Chr(13) &\"Sure"},
        SourcePromptCase{"SecondPartBlanks", "Keep", " ", 0, "Keep\"& Chr(13) &\" "},
        SourcePromptCase{"FirstPartEmpty", "", "Sure", 1, "\"& Chr(10) & Chr(10)&\"Sure"},
        SourcePromptCase{"BothEmpty", "", "", 1, ""}),
    [](const testing::TestParamInfo<SourcePromptCase>& info) {
      return std::string(info.param.name);
    });

TEST(MakeCaseBlock, LabelThenPlaceholderRow) {
  EXPECT_EQ(MakeCaseBlock("case vbYes"), "\tcase vbYes\r\t'Place conditional Code here\n\r");
  EXPECT_EQ(std::string_view("\t'Place conditional Code here").size(), 29u);
}

TEST(MakeSignature, LineFeedThenSignatureLine) {
  const std::string signature = MakeSignature();
  EXPECT_EQ(signature, "\n'**********MsgBox Created By Promptcraft From Wrenfield**********");
  EXPECT_EQ(signature.size(), 66u);
}

struct CaseListCase {
  const char* name;
  Set set;
  std::string caseList;
};
void PrintTo(const CaseListCase& c, std::ostream* out) { *out << c.name; }

class CaseListTest : public GeneratorTest, public testing::WithParamInterface<CaseListCase> {};

TEST_P(CaseListTest, OneBlockPerButtonInOrder) {
  SelectSet(GetParam().set);
  in.txtTitle = "T";
  in.txtMsg1 = "M";

  // The style varies with the set, so it is computed here, with 1 for the default that SelectSet
  // leaves; the blocks are what each case spells out.
  EXPECT_EQ(MakeSelectCaseCode(in, state),
            "dim iMsg as integer\r"
            "iMsg = msgbox (\"M\"," +
                std::to_string(ComputeStyle(in, 1)) + " ,\"T\")\rSelect Case iMsg\n\r" +
                GetParam().caseList + "\n\rend select" + kSignature);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CaseListTest,
    testing::Values(CaseListCase{"OkCancel", Set::kOC,
                                 "\tcase vbOk\r\t'Place conditional Code here\n\r"
                                 "\tcase vbCancel\r\t'Place conditional Code here\n\r"},
                    CaseListCase{"YesNo", Set::kYN,
                                 "\tcase vbYes\r\t'Place conditional Code here\n\r"
                                 "\tcase vbNo\r\t'Place conditional Code here\n\r"},
                    CaseListCase{"RetryCancel", Set::kRC,
                                 "\tcase vbRetry\r\t'Place conditional Code here\n\r"
                                 "\tcase vbCancel\r\t'Place conditional Code here\n\r"},
                    CaseListCase{"AbortRetryIgnore", Set::kARI,
                                 "\tcase vbAbort\r\t'Place conditional Code here\n\r"
                                 "\tcase vbRetry\r\t'Place conditional Code here\n\r"
                                 "\tcase vbIgnore\r\t'Place conditional Code here\n\r"},
                    CaseListCase{"YesNoCancel", Set::kYNC,
                                 "\tcase vbYes\r\t'Place conditional Code here\n\r"
                                 "\tcase vbNo\r\t'Place conditional Code here\n\r"
                                 "\tcase vbCancel\r\t'Place conditional Code here\n\r"}),
    [](const testing::TestParamInfo<CaseListCase>& info) { return std::string(info.param.name); });

// Two flags are set at once, which SelectSet avoids, and the later of the pair decides. The inputs
// still say OK only, which shows that the case list follows the flags and not the options.
TEST_F(GeneratorTest, LastTrueFlagInOrderDecides) {
  struct Row {
    const char* name;
    std::int16_t ComposerState::*flag1;
    std::int16_t ComposerState::*flag2;
    // The last row spells out three labels because vbYes and vbNo would also come from Yes/No;
    // vbCancel tells the two sets apart.
    std::string firstLabel;
  };
  const std::vector<Row> rows = {
      {"OkCancel+YesNo", &ComposerState::bOkCancel, &ComposerState::bYesNo, "case vbYes\r"},
      {"YesNo+RetryCancel", &ComposerState::bYesNo, &ComposerState::bRetryCancel, "case vbRetry\r"},
      {"OkCancel+AbortRetryIgnore", &ComposerState::bOkCancel, &ComposerState::bAbortRetryIgnore,
       "case vbAbort\r"},
      {"RetryCancel+YesNoCancel", &ComposerState::bRetryCancel, &ComposerState::bYesNoCancel,
       "case vbYes\r\t'Place conditional Code here\n\r\tcase vbNo\r\t'Place conditional Code "
       "here\n\r\tcase vbCancel\r"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh state for each row, or flags from earlier rows would still be set and could decide
    // the result.
    state = ComposerState{};
    state.iDefaultButton = 1;
    state.bHasResult = kTrue;
    state.*row.flag1 = kTrue;
    state.*row.flag2 = 1;  // any non-zero value reads as true
    EXPECT_NE(MakeSelectCaseCode(in, state).find("Select Case iMsg\n\r\t" + row.firstLabel),
              std::string::npos);
  }
}

TEST_F(GeneratorTest, OkOnlyAfterYesNoGivesThePlainStatement) {
  SelectSet(Set::kYN);
  SelectSet(Set::kO);
  // Confirms the premise: the Yes/No flag is still set, yet Copy goes by bHasResult. The style
  // stays 64 because it follows the selected option, not the flag.
  ASSERT_EQ(state.bYesNo, kTrue);
  in.txtTitle = "Note";
  in.txtMsg1 = "One";
  in.txtMsg2 = "Two";
  in.chkLine = 1;

  EXPECT_EQ(Copy(), "msgbox\"One\"& Chr(10) & Chr(10)&\"Two\",64,\"Note\"" + kSignature);
}

struct CallCase {
  const char* name;
  std::string txtTitle;
  std::string txtMsg1;
  std::string txtMsg2;
  std::int16_t chkLine;
  std::string plainStatement;  // before the signature
  std::string selectCaseCall;  // the row after "iMsg = "
};
void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }

class CallTest : public GeneratorTest, public testing::WithParamInterface<CallCase> {};

TEST_P(CallTest, BothFormsQuoteTheSamePromptAndTitle) {
  const CallCase& c = GetParam();
  in.txtTitle = c.txtTitle;
  in.txtMsg1 = c.txtMsg1;
  in.txtMsg2 = c.txtMsg2;
  in.chkLine = c.chkLine;

  // Runs under the fixture's OK only, style 64; after SelectSet the OK/Cancel set adds 1 and gives
  // 65. The Select Case form also has a blank after the number, which the plain one lacks.
  EXPECT_EQ(MakePlainCode(in, state), c.plainStatement + kSignature);
  SelectSet(Set::kOC);
  const std::string text = MakeSelectCaseCode(in, state);
  EXPECT_EQ(text.substr(0, text.find("Select Case")),
            "dim iMsg as integer\riMsg = " + c.selectCaseCall + "\r");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CallTest,
    testing::Values(
        CallCase{"EmptyTitle", "", "Hi", "", 0, "msgbox\"Hi\",64,\"\"", "msgbox (\"Hi\",65 ,\"\")"},
        CallCase{"FirstPartEmpty", "T", "", "Two", 0, "msgbox\"\"& Chr(13) &\"Two\",64,\"T\"",
                 "msgbox (\"\"& Chr(13) &\"Two\",65 ,\"T\")"},
        CallCase{"SecondPartEmptyChecked", "T", "One", "", 1, "msgbox\"One\",64,\"T\"",
                 "msgbox (\"One\",65 ,\"T\")"},
        CallCase{"AllEmpty", "", "", "", 0, "msgbox\"\",64,\"\"", "msgbox (\"\",65 ,\"\")"}),
    [](const testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

TEST_F(GeneratorTest, TypedTextPassesThroughByteForByte) {
  // No doubling of quotes, no conversion of the typed CR LF, UTF-8 and a NUL byte kept.
  in.txtTitle = "Say \"hi\"\r\nGrüße 漢字 😀"s;
  // The s suffix keeps the NUL: a string made from the bare literal would stop there and lose the
  // word after it.
  in.txtMsg1 = "line \"one\"\r\nGrüße\0end"s;
  in.txtMsg2 = "漢字\r\n😀 \"two\"\t"s;
  const std::string prompt = "line \"one\"\r\nGrüße\0end\"& Chr(13) &\"漢字\r\n😀 \"two\"\t"s;
  const std::string title = "Say \"hi\"\r\nGrüße 漢字 😀"s;

  EXPECT_EQ(MakePlainCode(in, state), "msgbox\"" + prompt + "\",64,\"" + title + "\"" + kSignature);
  EXPECT_EQ(state.sPrompt, prompt);
  EXPECT_EQ(state.sTitle, title);

  SelectSet(Set::kYN);
  const std::string text = MakeSelectCaseCode(in, state);
  EXPECT_EQ(text.substr(0, text.find("\rSelect Case")),
            "dim iMsg as integer\riMsg = msgbox (\"" + prompt + "\",68 ,\"" + title + "\")");
}

TEST_F(GeneratorTest, NothingCarriesOverFromAnEarlierRun) {
  SelectSet(Set::kYNC);
  in.txtTitle = "T";
  in.txtMsg1 = "A";
  in.txtMsg2 = "B";
  const std::string fresh = Copy();

  // Old values in the output fields must not reach the text, and the second Copy runs on what the
  // first one wrote.
  state.sPrompt = "left over";
  state.sTitle = "left over";
  state.lStyle = 4675;
  EXPECT_EQ(Copy(), fresh);
  EXPECT_EQ(Copy(), fresh);

  // A shorter prompt replaces the longer one whole.
  in.txtMsg2 = "";
  // Changing the input does nothing to the state until Copy runs.
  EXPECT_EQ(state.sPrompt, "A\"& Chr(13) &\"B");
  Copy();
  EXPECT_EQ(state.sPrompt, "A");
}

TEST_F(GeneratorTest, PreviewAndCopyEachWriteTheirOwnPromptForm) {
  SelectSet(Set::kYN);
  in.txtMsg1 = "Keep";
  in.txtMsg2 = "Sure";
  in.chkLine = 1;

  Copy();
  EXPECT_EQ(state.sPrompt, "Keep\"& Chr(10) & Chr(10)&\"Sure");
  ComposePreview(in, state);
  // The preview holds real line breaks, CR LF LF when the box is checked, where the source form
  // holds Chr calls. Both share sPrompt, so its content depends on which ran last.
  EXPECT_EQ(state.sPrompt, "Keep\r\n\nSure");
  Copy();
  EXPECT_EQ(state.sPrompt, "Keep\"& Chr(10) & Chr(10)&\"Sure");
}

// Covers both forms: OK only gives the plain statement, the other five sets the Select Case block.
// No row end may follow the signature.
TEST_F(GeneratorTest, EveryTextEndsWithTheLastAsterisk) {
  for (Set set : {Set::kO, Set::kOC, Set::kYN, Set::kRC, Set::kARI, Set::kYNC}) {
    for (std::int16_t chkLine : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "set " << static_cast<int>(set) << " chkLine " << chkLine);
      SelectSet(set);
      in.txtTitle = "T";
      in.txtMsg1 = "A";
      in.txtMsg2 = "B";
      in.chkLine = chkLine;
      const std::string text = Copy();
      EXPECT_TRUE(text.ends_with(kSignature));
      EXPECT_EQ(text.back(), '*');
    }
  }
}

TEST_F(GeneratorTest, LongPartsAreCopiedWhole) {
  SelectSet(Set::kARI);
  in.txtMsg1 = std::string(3'000'000, 'a');
  in.txtMsg2 = std::string(2'000'000, 'b');
  const std::string text = Copy();
  const std::string head = "dim iMsg as integer\riMsg = msgbox (\"";
  // substr throws for a start past the end, so a text that is too short has to stop the test here.
  ASSERT_GT(text.size(), head.size() + 5'000'013);
  // Offset 2,999,999 is the last a; the 15 characters are that one, the 13 of the joining piece
  // and the first b.
  EXPECT_EQ(text.substr(head.size() + 2'999'999, 15), "a\"& Chr(13) &\"b");
  // The prompt ends after 3,000,000 + 13 + 2,000,000 characters, and 66 is 2 for
  // Abort/Retry/Ignore plus 64 for Information.
  EXPECT_EQ(text.substr(head.size() + 5'000'013, 10), "\",66 ,\"\")\r");
}

}  // namespace
}  // namespace promptcraft
