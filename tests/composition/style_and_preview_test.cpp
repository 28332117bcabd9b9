/*
 * Checks how the composer's choices add up to a message-box style number and how a preview fills
 * the composer state. Choose turns one icon, one button set and a modality into inputs, which go
 * to ComputeStyle directly or to ComposePreview through a fixture whose state starts out stale.
 * The tables hold one row per case. The process-wide state is only read here; the preview tests
 * write to a state of their own.
 */
#include <string>

#include <gtest/gtest.h>

#include "composition/composer_state.h"

namespace promptcraft {
namespace {

using namespace std::string_literals;

enum class Icon { kCritical, kExclamation, kQuestion, kInformation };
enum class Buttons { kO, kOC, kYN, kRC, kARI, kYNC };

// Exactly one option per frame, as the window guarantees.
ComposerInputs Choose(Icon icon, Buttons buttons, bool applicationModal) {
  ComposerInputs in;
  in.optCritical = icon == Icon::kCritical;
  in.optExclamation = icon == Icon::kExclamation;
  in.optQuestion = icon == Icon::kQuestion;
  in.optInformation = icon == Icon::kInformation;
  in.optO = buttons == Buttons::kO;
  in.optOC = buttons == Buttons::kOC;
  in.optYN = buttons == Buttons::kYN;
  in.optRC = buttons == Buttons::kRC;
  in.optARI = buttons == Buttons::kARI;
  in.optYNC = buttons == Buttons::kYNC;
  // No second flag is set for the other modality: false alone stands for it and adds 4096, as in
  // 292 against 4388 for the same icon, buttons and default button.
  in.optApplicationModal = applicationModal;
  return in;
}

// The choices the composer window opens with.
ComposerInputs OpeningInputs() { return Choose(Icon::kInformation, Buttons::kO, true); }

// One row of the style table. The name becomes part of the generated test's name, so it must be
// unique in the suite and hold only letters, digits or underscores.
struct StyleCase {
  const char* name;
  Icon icon;
  Buttons buttons;
  bool applicationModal;
  std::int32_t iDefaultButton;
  std::int32_t expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of StyleCase; without it a failing row is printed as raw bytes.
void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

class ComputeStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(ComputeStyleTest, SumsOneTermPerFrameAndTheDefaultButton) {
  const StyleCase& c = GetParam();
  EXPECT_EQ(ComputeStyle(Choose(c.icon, c.buttons, c.applicationModal), c.iDefaultButton),
            c.expected);
}

// Critical, question, exclamation and information give 16, 32, 48 and 64; the second default
// button adds 256 and the third 512; leaving application modal adds 4096. So Largest is 64 + 3 +
// 4096 + 512 = 4675, and ExclamationAbortRetryIgnore is 48 + 2 + 256 = 306.
INSTANTIATE_TEST_SUITE_P(
    Choices, ComputeStyleTest,
    testing::Values(
        StyleCase{"OpeningChoices", Icon::kInformation, Buttons::kO, true, 1, 64},
        StyleCase{"Smallest", Icon::kCritical, Buttons::kO, true, 1, 16},
        StyleCase{"Largest", Icon::kInformation, Buttons::kYNC, false, 3, 4675},
        StyleCase{"ExclamationAbortRetryIgnore", Icon::kExclamation, Buttons::kARI, true, 2, 306},
        StyleCase{"QuestionYesNoSecond", Icon::kQuestion, Buttons::kYN, true, 2, 292},
        StyleCase{"QuestionYesNoSystemModal", Icon::kQuestion, Buttons::kYN, false, 2, 4388},
        // The two button terms the rows above leave out.
        StyleCase{"CriticalOkCancel", Icon::kCritical, Buttons::kOC, true, 1, 17},
        StyleCase{"ExclamationRetryCancel", Icon::kExclamation, Buttons::kRC, false, 3, 4661}),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST(ComputeStyle, DefaultButtonOtherThanTwoOrThreeAddsNothing) {
  // 256 and 512 are the terms themselves, not button positions, so passing them must add nothing
  // either.
  for (std::int32_t iDefaultButton : {0, 1, 4, -1, 256, 512}) {
    SCOPED_TRACE(iDefaultButton);
    EXPECT_EQ(ComputeStyle(OpeningInputs(), iDefaultButton), 64);
  }
}

void ExpectProcessStartState(const ComposerState& state) {
  EXPECT_EQ(state.sPrompt, "");
  EXPECT_EQ(state.sTitle, "");
  EXPECT_EQ(state.lStyle, 0);
  EXPECT_EQ(state.iDefaultButton, 0);
  EXPECT_EQ(state.bHasResult, kFalse);
  EXPECT_EQ(state.bOkCancel, kFalse);
  EXPECT_EQ(state.bYesNo, kFalse);
  EXPECT_EQ(state.bRetryCancel, kFalse);
  EXPECT_EQ(state.bAbortRetryIgnore, kFalse);
  EXPECT_EQ(state.bYesNoCancel, kFalse);
}

TEST(ComposerState, StartsZeroed) {
  {
    SCOPED_TRACE("process-wide");
    // This reads the global itself, so it holds only while no earlier test in the same process has
    // changed it.
    ExpectProcessStartState(MainModule::State);
  }
  {
    SCOPED_TRACE("value-initialised");
    ExpectProcessStartState(ComposerState{});
  }
}

// A state as the handlers leave it after a Copy, so each test shows that the preview rewrites
// what it owns and leaves the rest alone.
class ComposePreviewTest : public testing::Test {
 protected:
  ComposePreviewTest() {
    state.sPrompt = "stale\"& Chr(13) &\"prompt";
    state.sTitle = "stale title";
    // The sum of the Largest row, so a test that expects 64 or 4388 cannot pass on the leftover.
    state.lStyle = 4675;
    state.iDefaultButton = 1;
  }

  ComposerState state;
  ComposerInputs in = OpeningInputs();
};

struct PromptCase {
  const char* name;
  std::string txtMsg1;
  std::string txtMsg2;
  std::int16_t chkLine;
  std::string expected;
};
void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

// ComposePreviewTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class PreviewPromptTest : public ComposePreviewTest,
                          public testing::WithParamInterface<PromptCase> {};

TEST_P(PreviewPromptTest, JoinsThePartsWithRealBreaks) {
  const PromptCase& c = GetParam();
  in.txtMsg1 = c.txtMsg1;
  in.txtMsg2 = c.txtMsg2;
  in.chkLine = c.chkLine;
  ComposePreview(in, state);
  EXPECT_EQ(state.sPrompt, c.expected);
}

// An empty second part leaves the first one alone, whatever the check value. Otherwise a separator
// is always written, even after an empty first part: CR, or CR LF LF when the check value is 1.
// Blanks count as text, so they get a separator too.
INSTANTIATE_TEST_SUITE_P(
    Parts, PreviewPromptTest,
    testing::Values(PromptCase{"SecondPartEmptyUnchecked", "Saved", "", 0, "Saved"},
                    PromptCase{"SecondPartEmptyChecked", "Saved", "", 1, "Saved"},
                    PromptCase{"Unchecked", "Keep", "Sure", 0, "Keep\rSure"},
                    PromptCase{"Checked", "Keep", "Sure", 1, "Keep\r\n\nSure"},
                    // Only 1 counts as checked, not any non-zero value.
                    PromptCase{"CheckValueTwo", "Keep", "Sure", 2, "Keep\rSure"},
                    PromptCase{"CheckValueMinusOne", "Keep", "Sure", -1, "Keep\rSure"},
                    PromptCase{"SecondPartBlanksUnchecked", "Keep", "  ", 0, "Keep\r  "},
                    PromptCase{"SecondPartBlanksChecked", "Keep", " ", 1, "Keep\r\n\n "},
                    PromptCase{"FirstPartEmptyUnchecked", "", "Sure", 0, "\rSure"},
                    PromptCase{"FirstPartEmptyChecked", "", "Sure", 1, "\r\n\nSure"},
                    PromptCase{"BothEmpty", "", "", 1, ""}),
    [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(ComposePreviewTest, WritesTitlePromptAndStyleOnly) {
  in = Choose(Icon::kQuestion, Buttons::kYN, false);
  in.txtTitle = "Save";
  in.txtMsg1 = "Keep";
  state.iDefaultButton = 2;
  state.bHasResult = kTrue;
  state.bYesNo = kTrue;

  ComposePreview(in, state);

  EXPECT_EQ(state.sTitle, "Save");
  EXPECT_EQ(state.sPrompt, "Keep");
  EXPECT_EQ(state.lStyle, 4388);
  EXPECT_EQ(state.iDefaultButton, 2);
  EXPECT_EQ(state.bHasResult, kTrue);
  EXPECT_EQ(state.bYesNo, kTrue);
  EXPECT_EQ(state.bOkCancel, kFalse);
}

TEST_F(ComposePreviewTest, EmptyTitleGivesEmptyTitle) {
  ComposePreview(in, state);
  EXPECT_EQ(state.sTitle, "");
  EXPECT_EQ(state.sPrompt, "");
}

TEST_F(ComposePreviewTest, TypedTextPassesThroughByteForByte) {
  // Quotes, CR LF typed into the multi-line boxes, non-ASCII UTF-8 and even a NUL byte.
  in.txtTitle = "Say \"hi\"\r\nGrüße 漢字 😀"s;
  // The s suffix keeps the literal's full length; without it the string would end at the NUL and
  // the test would lose the bytes after it.
  in.txtMsg1 = "line \"one\"\r\nGrüße\0end"s;
  in.txtMsg2 = "漢字\r\n😀 \"two\"\t"s;
  in.chkLine = 1;

  ComposePreview(in, state);

  EXPECT_EQ(state.sTitle, "Say \"hi\"\r\nGrüße 漢字 😀"s);
  EXPECT_EQ(state.sPrompt, "line \"one\"\r\nGrüße\0end\r\n\n漢字\r\n😀 \"two\"\t"s);
}

TEST_F(ComposePreviewTest, OkOnlyAfterYesNoAddsNoButtonTerm) {
  // The Yes/No flag stays set after OK only is chosen; the style reads the options alone.
  state.bHasResult = kFalse;
  // Were this flag counted, its 4 would make the style 68.
  state.bYesNo = kTrue;
  ComposePreview(in, state);
  EXPECT_EQ(state.lStyle, 64);
}

TEST_F(ComposePreviewTest, LongPartsAreJoinedWhole) {
  in.txtMsg1 = std::string(3'000'000, 'a');
  in.txtMsg2 = std::string(2'000'000, 'b');
  in.chkLine = 1;
  ComposePreview(in, state);
  // 3,000,000 + 3 for the separator + 2,000,000. It is an ASSERT because substr throws when its
  // start lies past the end. The last 'a' is at 2,999,999, so five characters from there span the
  // whole join.
  ASSERT_EQ(state.sPrompt.size(), 5'000'003u);
  EXPECT_EQ(state.sPrompt.substr(2'999'999, 5), "a\r\n\nb");
  EXPECT_EQ(state.sPrompt.back(), 'b');
}

}  // namespace
}  // namespace promptcraft
