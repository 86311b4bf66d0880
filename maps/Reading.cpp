// SPDX-License-Identifier: MIT
// The input of a map read once, as a stream, and laid on the cells by the
// reader of its kind.
#include "maps/DataMap.h"

#include "maps/Input.h"
#include "maps/Kinds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maps {
namespace {

using reading::Cells;
using reading::OrderFor;
using reading::Say;
using reading::TText;

// One body serves both inputs, the file of ReadCells and the memory of CellsOf. Where the order
// can be settled before reading, the shades are sized here and the reader fills them.
template <class TInputT>
TCells LayKind(TInputT& Input, const TMapOptions& Options)
{
    TCells Map;
    Map.Kind = Options.Kind;
    switch (Options.Kind) {
    case TKind::Bytes:
    case TKind::Entropy:
        Map.Units = Input.Size();
        if (Map.Units == 0)
            throw EMapError(Say(TText::tr("%1 has nothing to map").arg(Input.Name())));
        Map.Order = Options.Order.value_or(OrderFor(Map.Units, Options.LargestDefault));
        Map.Shades.assign(Cells(Map.Order), 0);
        return Options.Kind == TKind::Bytes ? reading::Classified(Input, std::move(Map))
                                            : reading::Entropy(Input, std::move(Map));
    case TKind::Ipv4:
        // Unlike the kinds above, the order does not depend on how long the input is.
        Map.Order = Options.Order.value_or(std::min(DefaultLargestOrder, Options.LargestDefault));
        Map.Shades.assign(Cells(Map.Order), 0);
        return reading::Ipv4(Input, std::move(Map), Options.KeepValues);
    case TKind::Numbers:
        // The order asked for and the largest default go to the reader as they are, with no shades
        // sized yet.
        return reading::Numbers(Input, std::move(Map), Options.Order, Options.LargestDefault, Options.KeepValues);
    }
    return Map;
}

template <class TInputT>
TCells Lay(TInputT& Input, const TMapOptions& Options)
{
    TCells Map = LayKind(Input, Options);
    // Asked only after LayKind has read the input.
    Map.Grew = Input.Grew();
    Map.Layout = Options.Layout.value_or(DefaultLayout(Options.Kind));
    return Map;
}

}  // namespace

curve::TLayout DefaultLayout(TKind Kind)
{
    return Kind == TKind::Ipv4 ? curve::TLayout::Classic : curve::TLayout::Window;
}

std::optional<TKind> KindNamed(std::string_view Name)
{
    if (Name == "bytes")
        return TKind::Bytes;
    if (Name == "entropy")
        return TKind::Entropy;
    if (Name == "ipv4")
        return TKind::Ipv4;
    if (Name == "numbers")
        return TKind::Numbers;
    return std::nullopt;
}

int32_t LargestOrder(int32_t CellPixels)
{
    // Each turn tries the next order: at 4 pixels a cell, going from order 3 to 4 needs 4 << 4 =
    // 64 pixels and the legend's room. The answer is at least 1, even where that does not fit.
    // CellPixels must be above zero, or the side never grows and the loop does not end.
    int32_t Order = 1;
    while ((int64_t{CellPixels} << (Order + 1)) + LegendRoom <= LargestSide)
        ++Order;
    return Order;
}

TCells ReadCells(const std::filesystem::path& Input, const TMapOptions& Options)
{
    reading::TInput Source(Input, Options);
    return Lay(Source, Options);
}

TCells CellsOf(std::string_view Data, std::string_view Name, const TMapOptions& Options)
{
    reading::TMemoryInput Source(Data, Name, Options);
    return Lay(Source, Options);
}

// 64 MiB up to a total of 1280 MiB, a twentieth beyond it: about 205 MiB for 4 GiB.
uint64_t HeldMargin(uint64_t Total) { return std::max(uint64_t{64} << 20, Total / 20); }

std::string BytesAt(const std::filesystem::path& Path, uint64_t Offset, size_t Count)
{
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the S_ISREG check then
    // turns the pipe away.
    const reading::TDescriptor File(open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat Status {};
    if (File.Get() < 0 || fstat(File.Get(), &Status) != 0 || !S_ISREG(Status.st_mode))
        return {};
    std::string Bytes(Count, '\0');
    const ssize_t Got = pread(File.Get(), Bytes.data(), Count, static_cast<off_t>(Offset));
    // Near the end of the file fewer than Count bytes come back, and past it or on an error none.
    Bytes.resize(Got > 0 ? static_cast<size_t>(Got) : 0);
    return Bytes;
}

}  // namespace maps
