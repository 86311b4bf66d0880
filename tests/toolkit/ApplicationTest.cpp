/*
 * These tests check three text functions: one makes a program title from an executable's path, one
 * prepares an exception's message for display, and one builds the text shown when startup fails.
 * The first two are driven by tables, where a row carries an input and the text expected for it,
 * and the row's name becomes the end of the test's name. Paths and expected texts are UTF-8 and
 * are converted to QString before comparing, so the non-ASCII rows test characters rather than
 * bytes.
 */
#include "toolkit/Application.h"

#include "curve/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct TTitleCase {
    const char* Name;
    const char* Path;
    const char* Title;
};

class ApplicationTitle : public testing::TestWithParam<TTitleCase> {};

TEST_P(ApplicationTitle, FromTheExecutablesName)
{
    EXPECT_EQ(toolkit::ApplicationTitle(QString::fromUtf8(GetParam().Path)), QString::fromUtf8(GetParam().Title));
}

// The folder goes first, then everything from the first dot of what remains, so "/a/b.c/a.b.c"
// becomes "a.b.c" and then "a". Characters after the first are put in lower case while the first
// is kept, which turns "HILBERT" into "Hilbert" but "hILBERT" into "hilbert". A name that begins
// with a dot leaves an empty title.
INSTANTIATE_TEST_SUITE_P(Cases, ApplicationTitle,
                         testing::Values(TTitleCase{"Plain", "/usr/bin/hilbert", "hilbert"},
                                         TTitleCase{"UpperCase", "/opt/HILBERT", "Hilbert"},
                                         TTitleCase{"Extension", "hilbert.exe", "hilbert"},
                                         TTitleCase{"FirstDot", "/a/b.c/a.b.c", "a"},
                                         TTitleCase{"FirstCharacterKept", "/x/hILBERT.bin", "hilbert"},
                                         TTitleCase{"NonAscii", "/x/ÖRDÖG", "Ördög"},
                                         TTitleCase{"DotFirst", "/x/.hidden", ""}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct TMessageCase {
    const char* Name;
    std::string Message;
    const char* Shown;
};

class MessageForDisplay : public testing::TestWithParam<TMessageCase> {};

TEST_P(MessageForDisplay, AddsAFinalDotAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(toolkit::MessageForDisplay(curve::Exception(GetParam().Message)), QString::fromUtf8(GetParam().Shown));
}

// The last character decides. Letters, digits and "ö" sort after '.', so they gain a dot; comma,
// quote and space sort before it and stay as they are, as does a final dot. An empty message has
// no last character and must stay empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageForDisplay,
    testing::Values(TMessageCase{"Letter", "'abc' is not a valid integer value", "'abc' is not a valid integer value."},
                    TMessageCase{"Digit", "the largest is 13", "the largest is 13."},
                    TMessageCase{"Dot", "done.", "done."}, TMessageCase{"Comma", "wait,", "wait,"},
                    TMessageCase{"Quote", "'5 '", "'5 '"}, TMessageCase{"Space", "end ", "end "}, TMessageCase{"Empty", "", ""},
                    TMessageCase{"NonAscii", "görbe ö", "görbe ö."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The message follows the same final-dot rule: "bad" gains one and "done." does not. With an empty
// message the text stops right after the line break.
TEST(StartupErrorText, NamesTheClassModuleAndMessage)
{
    EXPECT_EQ(toolkit::StartupErrorText(curve::EConvertError("bad"), "hilbert"),
              "Exception curve::EConvertError in module hilbert at 00000000.\nbad.");
    EXPECT_EQ(toolkit::StartupErrorText(std::runtime_error("done."), "hilbert"),
              "Exception std::runtime_error in module hilbert at 00000000.\ndone.");
    EXPECT_EQ(toolkit::StartupErrorText(std::runtime_error(""), "m"),
              "Exception std::runtime_error in module m at 00000000.\n");
}

}  // namespace
