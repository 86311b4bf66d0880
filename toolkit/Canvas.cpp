#include "toolkit/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace toolkit {

void TCanvas::FillRect(const curve::TRect& R)
{
    const int32_t Left = std::max(R.Left, 0);
    const int32_t Top = std::max(R.Top, 0);
    const int32_t Right = std::min(R.Right, Surface_.Width);
    const int32_t Bottom = std::min(R.Bottom, Surface_.Height);
    if (Left >= Right || Top >= Bottom)
        return;
    for (int32_t Y = Top; Y < Bottom; ++Y) {
        uint32_t* Row = Surface_.Bits + Y * Surface_.Stride;
        std::fill(Row + Left, Row + Right, BrushColor);
    }
    MarkDirty(Left, Top, Right, Bottom);
}

// Walks the major axis one pixel at a time and rounds the minor coordinate to
// the nearest pixel (halves away from the start). Only the steps whose major
// coordinate lies on the surface are walked, so any coordinates end quickly.
void TCanvas::SlantedLine(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1)
{
    const int64_t DX = int64_t{X1} - X0;
    const int64_t DY = int64_t{Y1} - Y0;
    const bool XMajor = std::llabs(DX) >= std::llabs(DY);
    const int64_t Major0 = XMajor ? X0 : Y0;
    const int64_t Minor0 = XMajor ? Y0 : X0;
    const int64_t DMajor = XMajor ? DX : DY;
    const int64_t DMinor = XMajor ? DY : DX;
    const int64_t Length = std::llabs(DMajor);
    const int64_t MajorSign = DMajor > 0 ? 1 : -1;
    const int64_t MajorLimit = XMajor ? Surface_.Width : Surface_.Height;
    const int64_t MinorLimit = XMajor ? Surface_.Height : Surface_.Width;

    // Steps T in [0, Length) with 0 <= Major0 + MajorSign * T < MajorLimit.
    int64_t First = MajorSign > 0 ? -Major0 : Major0 - MajorLimit + 1;
    int64_t Last = MajorSign > 0 ? MajorLimit - 1 - Major0 : Major0;
    First = std::max<int64_t>(First, 0);
    Last = std::min<int64_t>(Last, Length - 1);

    for (int64_t T = First; T <= Last; ++T) {
        // T * |DMinor| stays below 2^64 only in 128 bits; the quotient fits 32.
        __extension__ using Wide = __int128;
        const Wide Offset = (Wide{2} * T * std::llabs(DMinor) + Length) / (Wide{2} * Length);
        const int64_t Minor = Minor0 + (DMinor >= 0 ? 1 : -1) * static_cast<int64_t>(Offset);
        if (Minor < 0 || Minor >= MinorLimit)
            continue;
        const int32_t Major = static_cast<int32_t>(Major0 + MajorSign * T);
        const int32_t X = XMajor ? Major : static_cast<int32_t>(Minor);
        const int32_t Y = XMajor ? static_cast<int32_t>(Minor) : Major;
        Surface_.Bits[Y * Surface_.Stride + X] = PenColor;
        MarkDirty(X, Y, X + 1, Y + 1);
    }
}

}  // namespace toolkit
