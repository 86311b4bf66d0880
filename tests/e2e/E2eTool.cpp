// SPDX-License-Identifier: MIT
// Helpers for the end-to-end test in a real X server:
//   e2e_tool expected WIDTH HEIGHT ORDER RRGGBB OUT.ppm
//       the drawing area (right of and below the strips that keep the controls) that a click
//       at that client size and order must leave, on that background
//   e2e_tool prefix WIDTH HEIGHT ORDER RRGGBB AREA.ppm
//       whether AREA (the drawing area, as the first command gives it) shows
//       exactly the first k segments of what that click draws, for some k:
//       prints k
//   e2e_tool close WINDOW
//       asks the window to close, as a desktop's close button does
//   e2e_tool caught-up WINDOW
//       returns once the window's program has handled the input sent to it before
//   e2e_tool first-frame SCREEN.ppm FRESH.ppm
//       finds a fresh window's client area (FRESH, as --output draws it) on
//       the screen by its top-left corner, where the caption stands, and
//       checks that the drawing area shows exactly what FRESH shows there
#include "curve/HilbertCurve.h"
#include "runtime/Canvas.h"
#include "tests/support/RecordingCanvas.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The top and left strips that keep the controls: the drawing area starts past them.
constexpr int Strip = runtime::ControlStrip;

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
    std::fprintf(F, "P6\n%d %d\n255\n", W - Strip, H - Strip);
    for (int Y = Strip; Y < H; ++Y)
        for (int X = Strip; X < W; ++X) {
            const unsigned long P = Pixels[static_cast<size_t>(Y) * static_cast<size_t>(W) + static_cast<size_t>(X)];
            const unsigned char RGB[3] = {static_cast<unsigned char>(P >> 16), static_cast<unsigned char>(P >> 8),
                                          static_cast<unsigned char>(P)};
            std::fwrite(RGB, 1, 3, F);
        }
    return std::fclose(F) == 0 ? 0 : 1;
}

// A binary PPM (P6, 8 bits), as ImageMagick writes it.
struct TPicture {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgb;
    const unsigned char* At(int X, int Y) const { return &Rgb[(static_cast<size_t>(Y) * Width + X) * 3]; }
    bool Same(const TPicture& Other, int X, int Y, int OtherX, int OtherY, int W, int H) const
    {
        for (int Row = 0; Row < H; ++Row)
            if (std::memcmp(At(X, Y + Row), Other.At(OtherX, OtherY + Row), static_cast<size_t>(W) * 3) != 0)
                return false;
        return true;
    }
};

bool Read(const char* Path, TPicture& Picture)
{
    std::FILE* F = std::fopen(Path, "rb");
    if (!F)
        return false;
    int Max = 0;
    const bool Header = std::fscanf(F, "P6 %d %d %d", &Picture.Width, &Picture.Height, &Max) == 3 && Max == 255
                        && std::fgetc(F) != EOF;
    Picture.Rgb.resize(static_cast<size_t>(Picture.Width) * Picture.Height * 3);
    const bool Body = Header && std::fread(Picture.Rgb.data(), 1, Picture.Rgb.size(), F) == Picture.Rgb.size();
    std::fclose(F);
    return Body;
}

int FirstFrame(const char* ScreenPath, const char* FreshPath)
{
    TPicture Screen, Fresh;
    if (!Read(ScreenPath, Screen) || !Read(FreshPath, Fresh))
        return 2;
    // The corner left of the edit box and above the drawing area: background and caption.
    constexpr int CornerW = 80, CornerH = 30;
    // The drawing area, as far as a window with a caption above it still shows.
    constexpr int AreaW = 600, AreaH = 380;
    for (int Y = 0; Y + Strip + AreaH <= Screen.Height; ++Y)
        for (int X = 0; X + Strip + AreaW <= Screen.Width; ++X)
            if (Screen.Same(Fresh, X, Y, 0, 0, CornerW, CornerH)) {
                const bool Area = Screen.Same(Fresh, X + Strip, Y + Strip, Strip, Strip, AreaW, AreaH);
                std::printf("client area at %d,%d; drawing area %s\n", X, Y, Area ? "as fresh" : "differs");
                return Area ? 0 : 1;
            }
    std::printf("no fresh client area on the screen\n");
    return 1;
}

int Prefix(int W, int H, const char* Order, unsigned long Background, const char* AreaPath)
{
    TPicture Area;
    if (!Read(AreaPath, Area) || Area.Width != W - Strip || Area.Height != H - Strip)
        return 2;
    const auto Colour = [](unsigned long P) {
        return std::vector<unsigned char>{static_cast<unsigned char>(P >> 16), static_cast<unsigned char>(P >> 8),
                                          static_cast<unsigned char>(P)};
    };
    const std::vector<unsigned char> Back = Colour(Background), Ink = Colour(0);
    // Pixels of the area that differ from the drawing so far, kept up to date
    // as the segments are painted one by one.
    std::vector<bool> Inked(static_cast<size_t>(W) * static_cast<size_t>(H), false);
    long Differ = 0;
    for (int Y = 0; Y < Area.Height; ++Y)
        for (int X = 0; X < Area.Width; ++X)
            Differ += std::memcmp(Area.At(X, Y), Back.data(), 3) != 0;
    auto Paint = [&](int X, int Y) {
        if (X < Strip || X >= W || Y < Strip || Y >= H || Inked[static_cast<size_t>(Y) * W + X])
            return;
        Inked[static_cast<size_t>(Y) * W + X] = true;
        const unsigned char* Shown = Area.At(X - Strip, Y - Strip);
        Differ += (std::memcmp(Shown, Ink.data(), 3) != 0) - (std::memcmp(Shown, Back.data(), 3) != 0);
    };
    TRecordingCanvas Recorded;
    curve::THilbertCurve<TRecordingCanvas> Curve(Recorded);
    Curve.RajzolClick(W, H, Order);
    TReferencePen<decltype(Paint)> Pen{Paint};
    Pen.MoveTo(Recorded.Moves.front().X, Recorded.Moves.front().Y);
    for (size_t K = 0; K <= Recorded.Lines.size(); ++K) {
        if (Differ == 0) {
            std::printf("%zu\n", K);
            return 0;
        }
        if (K < Recorded.Lines.size())
            Pen.LineTo(Recorded.Lines[K].X, Recorded.Lines[K].Y);
    }
    return 1;
}

// A window manager's message to the window: Protocol (WM_DELETE_WINDOW,
// _NET_WM_PING) with Stamp where the time goes.
void SendProtocol(Display* D, Window Target, const char* Protocol, long Stamp)
{
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = Target;
    Event.xclient.message_type = XInternAtom(D, "WM_PROTOCOLS", False);
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(XInternAtom(D, Protocol, False));
    Event.xclient.data.l[1] = Stamp;
    Event.xclient.data.l[2] = static_cast<long>(Target);
    XSendEvent(D, Target, False, NoEventMask, &Event);
    XFlush(D);
}

int Close(Window Target)
{
    Display* D = XOpenDisplay(nullptr);
    if (!D)
        return 1;
    SendProtocol(D, Target, "WM_DELETE_WINDOW", CurrentTime);
    XCloseDisplay(D);
    return 0;
}

// Waits until the program has handled what was sent to it before, as a
// window manager asks whether a window still answers: a ping, answered on the
// root window. Qt answers as it reads the ping, and hands the input read
// with it to the window right after; a second ping, sent once the first is
// answered, is read only after that. Whatever the program drew on the way has
// reached the X server before the answer.
int CaughtUp(Window Target)
{
    Display* D = XOpenDisplay(nullptr);
    if (!D)
        return 1;
    XSelectInput(D, DefaultRootWindow(D), StructureNotifyMask);
    const Atom Ping = XInternAtom(D, "_NET_WM_PING", False);
    for (long Round = 1; Round <= 2; ++Round) {
        SendProtocol(D, Target, "_NET_WM_PING", Round);
        for (;;) {
            XEvent Answer;
            XNextEvent(D, &Answer);
            if (Answer.type == ClientMessage && Answer.xclient.window == DefaultRootWindow(D)
                && static_cast<Atom>(Answer.xclient.data.l[0]) == Ping && Answer.xclient.data.l[1] == Round
                && static_cast<Window>(Answer.xclient.data.l[2]) == Target)
                break;
        }
    }
    XCloseDisplay(D);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
try {
    const std::string Command = argc > 1 ? argv[1] : "";
    if (Command == "expected" && argc == 7)
        return Expected(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], std::strtoul(argv[5], nullptr, 16), argv[6]);
    if (Command == "prefix" && argc == 7)
        return Prefix(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], std::strtoul(argv[5], nullptr, 16), argv[6]);
    if (Command == "close" && argc == 3)
        return Close(static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    if (Command == "caught-up" && argc == 3)
        return CaughtUp(static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    if (Command == "first-frame" && argc == 4)
        return FirstFrame(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: e2e_tool expected W H ORDER RRGGBB OUT.ppm | prefix W H ORDER RRGGBB AREA.ppm | close WINDOW |"
                 " caught-up WINDOW | first-frame SCREEN.ppm FRESH.ppm\n");
    return 2;
} catch (const std::exception& E) {
    std::fprintf(stderr, "e2e_tool: %s\n", E.what());
    return 1;
}
