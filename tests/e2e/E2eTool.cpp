// SPDX-License-Identifier: MIT
// Helpers for the end-to-end test in a real X server:
//   e2e_tool expected WIDTH HEIGHT ORDER RRGGBB OUT.ppm
//       the drawing area (right of and below the 50-pixel strips) that a click
//       at that client size and order must leave, on that background
//   e2e_tool close WINDOW
//       asks the window to close, as a desktop's close button does
#include "curve/HilbertCurve.h"
#include "tests/support/RecordingCanvas.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Expected(int W, int H, const char* Order, unsigned long Background, const char* Out)
{
    std::vector<unsigned long> Pixels(static_cast<size_t>(W) * static_cast<size_t>(H), Background);
    auto Paint = [&](int X, int Y) {
        if (X >= 0 && X < W && Y >= 0 && Y < H)
            Pixels[static_cast<size_t>(Y) * static_cast<size_t>(W) + static_cast<size_t>(X)] = 0;
    };
    TReferencePen<decltype(Paint)> Pen{Paint};
    curve::THilbertCurve<decltype(Pen)>(Pen).RajzolClick(W, H, Order);
    std::FILE* F = std::fopen(Out, "wb");
    if (!F)
        return 1;
    std::fprintf(F, "P6\n%d %d\n255\n", W - 50, H - 50);
    for (int Y = 50; Y < H; ++Y)
        for (int X = 50; X < W; ++X) {
            const unsigned long P = Pixels[static_cast<size_t>(Y) * static_cast<size_t>(W) + static_cast<size_t>(X)];
            const unsigned char RGB[3] = {static_cast<unsigned char>(P >> 16), static_cast<unsigned char>(P >> 8),
                                          static_cast<unsigned char>(P)};
            std::fwrite(RGB, 1, 3, F);
        }
    return std::fclose(F) == 0 ? 0 : 1;
}

int Close(Window Target)
{
    Display* D = XOpenDisplay(nullptr);
    if (!D)
        return 1;
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = Target;
    Event.xclient.message_type = XInternAtom(D, "WM_PROTOCOLS", False);
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(XInternAtom(D, "WM_DELETE_WINDOW", False));
    Event.xclient.data.l[1] = CurrentTime;
    XSendEvent(D, Target, False, NoEventMask, &Event);
    XCloseDisplay(D);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
try {
    const std::string Command = argc > 1 ? argv[1] : "";
    if (Command == "expected" && argc == 7)
        return Expected(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], std::strtoul(argv[5], nullptr, 16), argv[6]);
    if (Command == "close" && argc == 3)
        return Close(static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    std::fprintf(stderr, "usage: e2e_tool expected W H ORDER RRGGBB OUT.ppm | close WINDOW\n");
    return 2;
} catch (const std::exception& E) {
    std::fprintf(stderr, "e2e_tool: %s\n", E.what());
    return 1;
}
