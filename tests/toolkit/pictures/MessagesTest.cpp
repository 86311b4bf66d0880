// SPDX-License-Identifier: MIT
#include "toolkit/pictures/Messages.h"

#include "runtime/Exception.h"
#include "runtime/StrToInt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct TMessageCase {
    const char* Name;
    std::string Message;
    const char* Shown;
};

class MessageForDisplay : public testing::TestWithParam<TMessageCase> {};

TEST_P(MessageForDisplay, AddsAFinalDotAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(toolkit::MessageForDisplay(runtime::Exception(GetParam().Message)), QString::fromUtf8(GetParam().Shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageForDisplay,
    testing::Values(TMessageCase{"Letter", "'abc' is not a valid integer value", "'abc' is not a valid integer value."},
                    TMessageCase{"Digit", "the largest is 13", "the largest is 13."},
                    TMessageCase{"Dot", "done.", "done."}, TMessageCase{"Comma", "wait,", "wait,"},
                    TMessageCase{"Quote", "'5 '", "'5 '"}, TMessageCase{"Space", "end ", "end "},
                    TMessageCase{"Empty", "", ""}, TMessageCase{"NonAscii", "görbe ö", "görbe ö."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(StartupErrorText, NamesTheClassModuleAndMessage)
{
    EXPECT_EQ(toolkit::StartupErrorText(runtime::EConvertError("bad"), "hilbert"),
              "Exception runtime::EConvertError in module hilbert at 00000000.\nbad.");
    EXPECT_EQ(toolkit::StartupErrorText(std::runtime_error("done."), "hilbert"),
              "Exception std::runtime_error in module hilbert at 00000000.\ndone.");
    EXPECT_EQ(toolkit::StartupErrorText(std::runtime_error(""), "m"),
              "Exception std::runtime_error in module m at 00000000.\n");
}

}  // namespace
