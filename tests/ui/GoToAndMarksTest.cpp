// SPDX-License-Identifier: MIT
// Go to's answers and the readout's marks moved by the keys, without a
// window.
#include "ui/GoTo.h"
#include "ui/Marks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace {

// Checks two helpers against tables: ui::TGoTo, which turns typed text into a point on the curve
// or a message, and ui::TMarks, which keeps the keys' mark apart from the pointer's. A curve of
// order N has 4^N points, so order 2 ends at 15. An expected answer holds either a number or a
// text, and the comparison checks which of them it is as well as its value.
struct TGoToCase {
    const char* Name;
    std::optional<maps::TKind> Kind;  // none for the curve
    int32_t Order;
    const char* Answer;
    std::variant<uint64_t, QString> Where;
};

class GoToAnswers : public testing::TestWithParam<TGoToCase> {};

// A curve of order 2, a map of 1,000 bytes or values four a cell (order 4),
// and an address map of order 12.
TEST_P(GoToAnswers, NameAPointOrSayWhyNot)
{
    const TGoToCase& C = GetParam();
    maps::TCells Cells;
    if (C.Kind) {
        Cells.Kind = *C.Kind;
        Cells.Order = C.Order;
        Cells.Units = *C.Kind == maps::TKind::Ipv4 ? 3 : 1000;
        Cells.PerCell = *C.Kind == maps::TKind::Ipv4 ? 256 : 4;
    }
    const ui::TGoTo Going(C.Order, C.Kind ? &Cells : nullptr);
    EXPECT_EQ(Going.Where(QString::fromUtf8(C.Answer)), C.Where);
}

using maps::TKind;
const QString NoPoint = QStringLiteral("'%1' is not a point of the curve, from 0 to 15");

INSTANTIATE_TEST_SUITE_P(
    Answers, GoToAnswers,
    testing::Values(TGoToCase{"APoint", {}, 2, " 5 ", uint64_t{5}},
                    TGoToCase{"TheLastPoint", {}, 2, "0xF", uint64_t{15}},
                    TGoToCase{"PastTheLast", {}, 2, "16", NoPoint.arg("16")},
                    TGoToCase{"NoNumber", {}, 2, "five\u00a0", NoPoint.arg("five\\u00A0")},
                    TGoToCase{"AByteInItsCell", TKind::Bytes, 4, "999", uint64_t{249}},
                    TGoToCase{"AByteWithSeparators", TKind::Bytes, 4, "1,000",
                              QStringLiteral("'1,000' is not a byte of the file, from 0 to 999")},
                    TGoToCase{"AValue", TKind::Numbers, 4, "0x10", uint64_t{4}},
                    TGoToCase{"ABlocksFirstAddress", TKind::Ipv4, 12, "10.0.0.0/8", uint64_t{10} << 16},
                    TGoToCase{"AnAddress", TKind::Ipv4, 12, "255.255.255.255", (uint64_t{1} << 24) - 1},
                    TGoToCase{"NoAddress", TKind::Ipv4, 12, "1.2.3", QStringLiteral("'1.2.3' is not an IPv4 address")}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(GoToQuestions, SayWhatCanBeNamed)
{
    EXPECT_EQ(ui::TGoTo(5, nullptr).Question(), "Point (0 to 1,023):");
    maps::TCells Map;
    Map.Kind = maps::TKind::Ipv4;
    EXPECT_EQ(ui::TGoTo(12, &Map).Question(), "IPv4 address:");
    Map.Kind = maps::TKind::Numbers;
    // The range comes from Units, not from the order: order 6 has 4,096 cells, yet the last value
    // is 2,000.
    Map.Units = 2001;
    EXPECT_EQ(ui::TGoTo(6, &Map).Question(), "Value (0 to 2,000):");
}

struct TKeyCase {
    const char* Name;
    std::optional<uint64_t> From;  // the keys' mark, on a curve of order 2
    int Key;
    // Empty when no mark is set or the key is not one that moves it; a mark already at an end
    // gives that end instead.
    std::optional<uint64_t> To;
};

class KeysMoveTheMark : public testing::TestWithParam<TKeyCase> {};

TEST_P(KeysMoveTheMark, AlongTheCurveWithinItsEnds)
{
    const TKeyCase& C = GetParam();
    ui::TMarks Marks;
    if (C.From) {
        ASSERT_TRUE(Marks.KeysTo(*C.From, 2));
    }
    EXPECT_EQ(Marks.KeyTarget(C.Key, 2), C.To);
}

// A page is four points here, and a target past an end stops at it: 14 + 4 becomes 15, and 2 - 4
// becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysMoveTheMark,
    testing::Values(TKeyCase{"NothingMarked", {}, Qt::Key_Right, {}}, TKeyCase{"Right", 5, Qt::Key_Right, 6},
                    TKeyCase{"Down", 5, Qt::Key_Down, 6}, TKeyCase{"Left", 5, Qt::Key_Left, 4},
                    TKeyCase{"UpAtTheStart", 0, Qt::Key_Up, 0}, TKeyCase{"PageDown", 2, Qt::Key_PageDown, 6},
                    TKeyCase{"PageDownPastTheEnd", 14, Qt::Key_PageDown, 15}, TKeyCase{"PageUp", 2, Qt::Key_PageUp, 0},
                    TKeyCase{"Home", 9, Qt::Key_Home, 0}, TKeyCase{"End", 9, Qt::Key_End, 15},
                    TKeyCase{"AnotherKey", 9, Qt::Key_Space, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The readout reads the mark moved last: the pointer's over the keys', and
// the keys' again once the pointer leaves; a mark past a new drawing's
// last point goes.
TEST(Marks, TheOneMovedLastIsReadOut)
{
    ui::TMarks Marks;
    // Both are refused: order 2 ends at 15, and order 0 has no curve to mark.
    EXPECT_FALSE(Marks.KeysTo(16, 2));
    EXPECT_FALSE(Marks.KeysTo(0, 0));
    ASSERT_TRUE(Marks.KeysTo(15, 2));
    EXPECT_TRUE(Marks.KeysAt(15));
    Marks.PointerAt({10, 10}, 3);
    EXPECT_EQ(Marks.Marked(), 3u);
    EXPECT_FALSE(Marks.KeysAt(15)) << "the pointer's point is read out";
    EXPECT_EQ(Marks.KeyTarget(Qt::Key_Left, 2), 14u) << "the keys move their own mark";
    Marks.PointerLeft();
    // Still 15: asking for a key's target above did not move the mark.
    EXPECT_EQ(Marks.Marked(), 15u);
    Marks.Refresh(1, std::nullopt);
    EXPECT_EQ(Marks.Marked(), std::nullopt);
    EXPECT_EQ(Marks.Keyed(), std::nullopt);
}

}  // namespace
