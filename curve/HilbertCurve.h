// SPDX-License-Identifier: MIT
#pragma once

// The drawing logic of the window: the curve generator and the draw command,
// written against the three canvas operations so that it runs on any canvas.

#include "curve/ColourMap.h"
#include "runtime/Canvas.h"
#include "runtime/Compiler.h"
#include "runtime/Exception.h"
#include "runtime/StrToInt.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace curve {

// An order beyond what can be drawn.
class EOrderTooLarge : public runtime::Exception {
public:
    using Exception::Exception;
};

// The largest order whose segments are at least a pixel long in a client
// area ClientWidth pixels wide: Step = ClientWidth div 2^(Order + 1) >= 1, so
// floor(log2(ClientWidth)) - 1, and 0 below 4 pixels. Windows are narrower
// than 32768 pixels, so 13 is the largest anywhere.
constexpr int32_t LargestOrder(int32_t ClientWidth)
{
    return ClientWidth < 4 ? 0 : static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(ClientWidth))) - 2;
}

template <runtime::Canvas TCanvasT>
class THilbertCurve {
public:
    explicit THilbertCurve(TCanvasT& Target) : Target_(Target) {}

    int32_t Step = 0;
    int32_t PenX = 0;
    int32_t PenY = 0;
    int32_t Counter = 0;
    int32_t Order = 0;

    // Inlined into each of its twelve calls, so that a canvas sees every move's
    // direction at a call site of its own.
    HILBERT_ALWAYS_INLINE void PLOT() { Target_.LineTo(PenX, PenY); }

    // Each procedure draws the curve of order I in one orientation from the
    // pen's position and leaves the pen at the curve's end. An order-0 curve
    // draws nothing, so its calls are skipped: three calls in four would be.
    // One line per action, as the table of moves reads. A curve that the
    // canvas says cannot show is passed over (PassedOver).
    // clang-format off
    void A(int32_t I)
    {
        if (I <= 0 || PassedOver(I, -1, 1, 0, 1))
            return;
        const int32_t M = I - 1;
        if (M > 0) D(M);
        PenX -= Step; PLOT();
        if (M > 0) A(M);
        PenY += Step; PLOT();
        if (M > 0) A(M);
        PenX += Step; PLOT();
        if (M > 0) B(M);
    }

    void B(int32_t I)
    {
        if (I <= 0 || PassedOver(I, 1, -1, 1, 0))
            return;
        const int32_t M = I - 1;
        if (M > 0) C(M);
        PenY -= Step; PLOT();
        if (M > 0) B(M);
        PenX += Step; PLOT();
        if (M > 0) B(M);
        PenY += Step; PLOT();
        if (M > 0) A(M);
    }

    void C(int32_t I)
    {
        if (I <= 0 || PassedOver(I, 1, -1, 0, -1))
            return;
        const int32_t M = I - 1;
        if (M > 0) B(M);
        PenX += Step; PLOT();
        if (M > 0) C(M);
        PenY -= Step; PLOT();
        if (M > 0) C(M);
        PenX -= Step; PLOT();
        if (M > 0) D(M);
    }

    void D(int32_t I)
    {
        if (I <= 0 || PassedOver(I, -1, 1, -1, 0))
            return;
        const int32_t M = I - 1;
        if (M > 0) A(M);
        PenY += Step; PLOT();
        if (M > 0) D(M);
        PenX -= Step; PLOT();
        if (M > 0) D(M);
        PenY -= Step; PLOT();
        if (M > 0) C(M);
    }
    // clang-format on

    // The draw command: fits the curve to the client area's width, clears the
    // drawing area and draws the curve of the order in OrderText. The top and
    // left 50-pixel strips keep the controls and are never cleared. A text that
    // is not an integer, or an order whose segments would be shorter than a
    // pixel, throws after the clearing and before anything is drawn; the order
    // is checked before the halving, so that any order answers at once.
    void RajzolClick(int32_t ClientWidth, int32_t ClientHeight, std::string_view OrderText)
    {
        Prepare(ClientWidth, ClientHeight, OrderText);
        A(Order);
    }

    // All the draw command does before the curve itself: the fitting, the
    // clearing, the order's checks and the pen at the curve's start.
    void Prepare(int32_t ClientWidth, int32_t ClientHeight, std::string_view OrderText)
    {
        Step = ClientWidth / 2;
        PenX = ClientWidth / 2;
        PenY = ClientHeight / 2;
        Target_.FillRect(runtime::TRect{runtime::ControlStrip, runtime::ControlStrip, ClientWidth, ClientHeight});
        Counter = 0;
        Order = runtime::StrToInt(OrderText);
        if (const int32_t Largest = LargestOrder(ClientWidth); Order > Largest)
            throw EOrderTooLarge("The order " + std::to_string(Order) + " is too large for this window; the largest is "
                                 + std::to_string(Largest));
        while (Counter < Order) {
            Step /= 2;
            PenX += Step / 2;
            PenY -= Step / 2;
            ++Counter;
        }
        Target_.MoveTo(PenX, PenY);
    }

    // The same for a picture made without a window, Width x Height pixels,
    // with the curve as large as it allows: a whole number of pixels a step,
    // a margin of at least one step all round, and centred (a pixel up and to
    // the left where it cannot be exactly). The click's clearing and its
    // checks of the order text are kept; an order whose step would be
    // shorter than a pixel is refused with the largest named.
    void PrepareFilled(int32_t Width, int32_t Height, std::string_view OrderText)
    {
        Target_.FillRect(runtime::TRect{runtime::ControlStrip, runtime::ControlStrip, Width, Height});
        Order = runtime::StrToInt(OrderText);
        const int32_t Side = std::min(Width, Height);
        if (const int32_t Largest = LargestFilledOrder(Side); Order > Largest)
            throw EOrderTooLarge("The order " + std::to_string(Order)
                                 + " is too large for this picture; the largest is " + std::to_string(Largest));
        Counter = std::max(Order, 0);
        // Pixels 0 to Side - 1: the curve's 2^Order - 1 steps and a step on
        // either side span Side - 1 at the most.
        Step = Order >= 1 ? static_cast<int32_t>((Side - 1) / ((int64_t{1} << Order) + 1)) : 0;
        const int32_t Span = Order >= 1 ? static_cast<int32_t>(((int64_t{1} << Order) - 1) * Step) : 0;
        // The curve starts at the top right corner of its square.
        PenX = (Width - 1 - Span) / 2 + Span;
        PenY = (Height - 1 - Span) / 2;
        Target_.MoveTo(PenX, PenY);
    }
    // The largest order a filled picture Side pixels on its shorter side
    // holds: 2^Order + 1 steps of a pixel, the curve's and its margins'.
    static constexpr int32_t LargestFilledOrder(int32_t Side)
    {
        return Side < 4 ? 0 : static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(Side - 2))) - 1;
    }
    // The widest pen, in whole pixels, whose lines keep apart: neighbouring
    // lines lie Step apart, so a pen Step wide closes the gap. At a step of
    // one pixel the lines touch already, and the pen stays one pixel wide.
    int32_t LargestPenWidth() const { return std::max(Step - 1, 1); }

    // How many segments the draw command draws: 4^Order - 1.
    int64_t Segments() const { return Order >= 1 ? (int64_t{1} << (2 * Order)) - 1 : 0; }

    // Draws the segments From up to, not including, To, numbered as the draw
    // command draws them, after Prepare and the segments before From: the pen
    // is where the last of them left it. Drawn so in pieces, the curve is the
    // draw command's, line for line; whole sub-curves go through A to D.
    void DrawSegments(int64_t From, int64_t To)
    {
        if (From >= To || Order < 1)
            return;
        Target_.MoveTo(PenX, PenY);
        Range(TPart::A, Order, From, To);
    }

    // The same, each segment in the colour of its place along the curve:
    // SetColour(J) makes the pen entry J of a map of Colours, for the run of
    // segments that takes it (see curve/ColourMap.h).
    template <class TSetColour>
    void DrawSegments(int64_t From, int64_t To, int32_t Colours, TSetColour&& SetColour)
    {
        const int64_t All = Segments();
        for (int64_t At = From; At < std::min(To, All);) {
            const int32_t Entry = MapEntry(At, All, Colours);
            const int64_t Next = std::min({To, All, FirstOfEntry(Entry + 1, All, Colours)});
            SetColour(Entry);
            DrawSegments(At, Next);
            At = Next;
        }
    }

private:
    enum class TPart : uint8_t { A, B, C, D };

    // Curves of this order and above are passed over where they cannot show:
    // a check for every 64 segments at least, where all shows.
    static constexpr int32_t PassedFrom = 3;

    // Where the canvas tells that nothing within the square of the curve of
    // order I from the pen can show, the pen goes to the curve's end at
    // once, as its lines would have taken it, and the canvas is told so. The
    // square lies SideX and SideY sides of it from the pen (its corner where
    // the curve starts), and the curve ends EndX and EndY sides from it. A
    // wide window's curve lies mostly beside its surface: walking it there
    // costs more than all it draws.
    HILBERT_ALWAYS_INLINE bool PassedOver(int32_t I, int32_t SideX, int32_t SideY, int32_t EndX, int32_t EndY)
    {
        if constexpr (runtime::CullingCanvas<TCanvasT>) {
            if (I < PassedFrom || I > 30)
                return false;
            const int64_t Side = ((int64_t{1} << I) - 1) * Step;
            const int64_t X = PenX + SideX * Side;
            const int64_t Y = PenY + SideY * Side;
            const int64_t Left = std::min<int64_t>(PenX, X), Right = std::max<int64_t>(PenX, X) + 1;
            const int64_t Top = std::min<int64_t>(PenY, Y), Bottom = std::max<int64_t>(PenY, Y) + 1;
            // A square beyond 32-bit coordinates is walked, as it always was.
            if (Left < INT32_MIN || Top < INT32_MIN || Right > INT32_MAX || Bottom > INT32_MAX)
                return false;
            if (Target_.Shows(runtime::TRect{static_cast<int32_t>(Left), static_cast<int32_t>(Top),
                                             static_cast<int32_t>(Right), static_cast<int32_t>(Bottom)}))
                return false;
            PenX = static_cast<int32_t>(PenX + EndX * Side);
            PenY = static_cast<int32_t>(PenY + EndY * Side);
            Target_.MoveTo(PenX, PenY);
            return true;
        }
        return false;
    }

    // A to D as data: the four sub-curves each draws, and its three moves
    // between them, as multiples of Step.
    struct TShape {
        TPart Parts[4];
        int8_t Moves[3][2];
    };
    static constexpr TShape Shapes[4] = {
        {{TPart::D, TPart::A, TPart::A, TPart::B}, {{-1, 0}, {0, 1}, {1, 0}}},
        {{TPart::C, TPart::B, TPart::B, TPart::A}, {{0, -1}, {1, 0}, {0, 1}}},
        {{TPart::B, TPart::C, TPart::C, TPart::D}, {{1, 0}, {0, -1}, {-1, 0}}},
        {{TPart::A, TPart::D, TPart::D, TPart::C}, {{0, 1}, {-1, 0}, {0, -1}}},
    };

    void Whole(TPart Part, int32_t I)
    {
        switch (Part) {
        case TPart::A: A(I); break;
        case TPart::B: B(I); break;
        case TPart::C: C(I); break;
        case TPart::D: D(I); break;
        }
    }

    // The segments of Part's curve of order I (I >= 1) from From up to To,
    // counted from its own first.
    void Range(TPart Part, int32_t I, int64_t From, int64_t To)
    {
        const TShape& Shape = Shapes[static_cast<int>(Part)];
        const int32_t M = I - 1;
        const int64_t Inner = (int64_t{1} << (2 * M)) - 1;  // segments of each sub-curve
        int64_t At = 0;
        for (int J = 0; J < 4 && At < To; ++J) {
            if (Inner > 0 && From < At + Inner) {
                if (From <= At && To >= At + Inner)
                    Whole(Shape.Parts[J], M);
                else
                    Range(Shape.Parts[J], M, std::max(From, At) - At, std::min(To, At + Inner) - At);
            }
            At += Inner;
            if (J == 3 || At >= To)
                break;
            if (From <= At) {
                PenX += Shape.Moves[J][0] * Step;
                PenY += Shape.Moves[J][1] * Step;
                PLOT();
            }
            ++At;
        }
    }

    TCanvasT& Target_;
};

}  // namespace curve
