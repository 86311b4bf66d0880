// SPDX-License-Identifier: MIT
#include "maps/Regions.h"

#include "maps/Addresses.h"
#include "maps/Input.h"
#include "maps/Lines.h"
#include "runtime/WholeNumber.h"
#include "toolkit/pictures/PictureFile.h"

#include <QLocale>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

namespace maps {
namespace {

using reading::RefuseBinary;
using reading::RefuseLine;
using reading::Say;
using reading::TText;

// What a file of regions may hold at most: far more lines than any list of
// the address space's blocks.
constexpr uint64_t LargestRegionsFile = uint64_t{64} << 20;

// Each line of the file at Path that is not blank or a comment, with its
// number; the file read whole, as these files are small.
template <class TTake>
void EachLine(const std::filesystem::path& Path, const QString& Name, TTake&& Take)
{
    std::ifstream File(Path, std::ios::binary);
    std::error_code Error;
    const uintmax_t Size = std::filesystem::file_size(Path, Error);
    // On Linux a directory can be opened as a stream, so a good File alone does not prove there is
    // a file to read.
    if (!File || Error || std::filesystem::is_directory(Path))
        throw EMapError(Say(TText::tr("%1 cannot be read").arg(Name)));
    if (Size > LargestRegionsFile)
        throw EMapError(Say(TText::tr("%1 is too long for a file of regions").arg(Name)));
    std::string Text(static_cast<size_t>(Size), '\0');
    // A file that shrank since its size was taken comes up short here and is refused, rather than
    // read with zeros at its end.
    if (!File.read(Text.data(), static_cast<std::streamsize>(Text.size())))
        throw EMapError(Say(TText::tr("%1 cannot be read").arg(Name)));
    std::string_view Rest(Text);
    if (Rest.starts_with(reading::ByteOrderMark))
        Rest.remove_prefix(reading::ByteOrderMark.size());
    uint64_t Number = 0;
    while (!Rest.empty()) {
        // A last line without a newline gives npos, brought down to what is left. For "ab" End is
        // 2, and the next removal takes min(3, 2) = 2, as removing more than there is would be
        // undefined.
        const size_t End = std::min(Rest.find('\n'), Rest.size());
        std::string_view Line = Rest.substr(0, End);
        Rest.remove_prefix(std::min(End + 1, Rest.size()));
        // Counted before any line is skipped, so that the numbers in messages are those an editor
        // shows.
        ++Number;
        // Looked for before comments are skipped, so a NUL in a comment refuses the file too.
        if (Line.find('\0') != std::string_view::npos)
            RefuseBinary(Name, Number);
        if (Line.ends_with('\r'))
            Line.remove_suffix(1);
        const size_t Start = Line.find_first_not_of(" \t");
        if (Start == std::string_view::npos || Line[Start] == '#')
            continue;
        // The line goes on with its leading blanks: one that starts with a tab has an empty first
        // field, and so is refused as no region.
        Take(Line, Number);
    }
}

// The line's fields, between its tabs.
std::vector<std::string_view> Fields(std::string_view Line)
{
    // Empty fields are kept, and a line with no tab is one field, so callers may read the first
    // without asking. The fields are views into Line and last no longer than its text.
    std::vector<std::string_view> Out;
    for (size_t Tab; (Tab = Line.find('\t')) != std::string_view::npos; Line.remove_prefix(Tab + 1))
        Out.push_back(Line.substr(0, Tab));
    Out.push_back(Line);
    return Out;
}

// Takes off spaces only; tabs have already parted the fields.
std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && Text.front() == ' ')
        Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ')
        Text.remove_suffix(1);
    return Text;
}

// A block of addresses, or a range of a file's bytes or a list's values.
std::optional<TSpan> SpanOf(std::string_view Text, TKind Kind)
{
    Text = Trimmed(Text);
    if (Kind == TKind::Ipv4) {
        const auto Block = Ipv4Block(Text);
        if (!Block)
            return std::nullopt;
        return TSpan{Block->first, Block->first + ((uint64_t{1} << (32 - Block->second)) - 1)};
    }
    const size_t Dash = Text.find('-'), Plus = Text.find('+');
    const size_t Split = Dash != std::string_view::npos ? Dash : Plus;
    // Exactly one of the two signs may be there; text with both is refused rather than split at
    // either.
    if (Split == std::string_view::npos || (Dash != std::string_view::npos && Plus != std::string_view::npos))
        return std::nullopt;
    const std::optional<uint64_t> Start = runtime::WholeNumber(Trimmed(Text.substr(0, Split)));
    const std::optional<uint64_t> Second = runtime::WholeNumber(Trimmed(Text.substr(Split + 1)));
    if (!Start || !Second)
        return std::nullopt;
    // END is itself in the range, so "5-5" is one unit; an end before its start is refused.
    if (Split == Dash)
        return *Second < *Start ? std::nullopt : std::optional<TSpan>(TSpan{*Start, *Second});
    // A length counts the start: "10+5" is 10 to 14. Zero has no last unit, and the room above
    // Start is compared by subtraction because the sum itself could wrap.
    if (*Second == 0 || *Second - 1 > std::numeric_limits<uint64_t>::max() - *Start)
        return std::nullopt;
    return TSpan{*Start, *Start + (*Second - 1)};
}

// The text is only marked for translation here and returned as it is written.
const char* NotARegion(TKind Kind)
{
    return Kind == TKind::Ipv4
               ? QT_TRANSLATE_NOOP("Map", "not a block of addresses (a.b.c.d/n) before its first tab")
               : QT_TRANSLATE_NOOP("Map", "not a range (START-END or START+LENGTH) before its first tab");
}

// A line of a file of regions: its fields, the region they begin with, and
// where it is, for a message.
struct TRegionLine {
    // Parts and Text look into the text EachLine holds, so they are good only during the call to
    // Take. Whatever outlives it must be copied, as the readers below do with QString.
    std::vector<std::string_view> Parts;
    TSpan Span;
    std::string_view Text;
    QString Name;
    uint64_t Number = 0;
    [[noreturn]] void Refuse(const char* What) const { RefuseLine(Name, Number, Text, What); }
    // Kept with each shade and label, so that CheckRegions can still name the line once the file
    // is closed.
    QString Where() const { return TText::tr("%1, line %2").arg(Name, QString::number(Number)); }
};

// Take(Line) for each region of the file at Path, of a map of Kind; a line
// that does not begin with one is refused.
template <class TTake>
void EachRegion(const std::filesystem::path& Path, TKind Kind, TTake&& Take)
{
    const QString Name = QLatin1Char('"') + toolkit::DisplayName(Path) + QLatin1Char('"');
    EachLine(Path, Name, [&](std::string_view Text, uint64_t Number) {
        // Span is left empty until the first field has been read: Refuse needs the rest of the
        // line filled in to say what is wrong with it.
        TRegionLine Line{Fields(Text), {}, Text, Name, Number};
        const std::optional<TSpan> Span = SpanOf(Line.Parts[0], Kind);
        if (!Span)
            Line.Refuse(NotARegion(Kind));
        Line.Span = *Span;
        Take(Line);
    });
}

}  // namespace

std::vector<TShade> ReadShades(const std::filesystem::path& Path, TKind Kind)
{
    std::vector<TShade> Shades;
    EachRegion(Path, Kind, [&](const TRegionLine& Line) {
        const std::vector<std::string_view>& Parts = Line.Parts;
        std::string_view Colour = Parts.size() > 1 ? Trimmed(Parts[1]) : std::string_view();
        // The prefix is required, so that a plain decimal number is not taken for a colour. With
        // at most 8 characters, six digits are left after it, which keeps the value within
        // 0xFFFFFF.
        const bool Prefixed = Colour.starts_with("0x") || Colour.starts_with("0X");
        const std::optional<uint64_t> Rgb
            = Prefixed && Colour.size() <= 8 ? runtime::WholeNumber(Colour) : std::nullopt;
        if (!Rgb)
            Line.Refuse(QT_TRANSLATE_NOOP("Map", "not a region, a tab and a colour 0xRRGGBB"));
        // A third field is required and a fourth refused, both by leaving Alpha empty. The test
        // below reads Parts[2] only once Alpha is known to be there, so the order of its
        // conditions matters.
        const std::optional<uint64_t> Alpha
            = Parts.size() == 3 ? runtime::WholeNumber(Trimmed(Parts[2])) : std::nullopt;
        if (!Alpha || *Alpha > ClearAlpha || Trimmed(Parts[2]).starts_with("0x"))
            Line.Refuse(QT_TRANSLATE_NOOP("Map", "not a region, a colour and an alpha from 0 to 127, between tabs"));
        Shades.push_back({Line.Span, static_cast<uint32_t>(*Rgb), static_cast<int32_t>(*Alpha), Line.Where()});
    });
    return Shades;
}

std::vector<TLabel> ReadLabels(const std::filesystem::path& Path, TKind Kind)
{
    std::vector<TLabel> Labels;
    EachRegion(Path, Kind, [&](const TRegionLine& Line) {
        const std::vector<std::string_view>& Parts = Line.Parts;
        if (Parts.size() < 2 || Parts.size() > 3 || Trimmed(Parts[1]).empty())
            Line.Refuse(
                QT_TRANSLATE_NOOP("Map", "not a region, a tab and a label, and perhaps a tab and a line under it"));
        TLabel Label{Line.Span, QString::fromUtf8(Trimmed(Parts[1])), {}, Line.Where()};
        if (Parts.size() == 3) {
            const std::string_view Under = Trimmed(Parts[2]);
            Label.Under = QString::fromUtf8(Under == "prefix" ? Trimmed(Parts[0]) : Under);
        }
        Labels.push_back(std::move(Label));
    });
    return Labels;
}

namespace {

// The fields of an ELF file's headers, in either byte order and either class.
class TElf {
public:
    TElf(const std::filesystem::path& Path, QString Name) : Name_(std::move(Name))
    {
        std::ifstream File(Path, std::ios::binary);
        std::error_code Error;
        const uintmax_t Size = std::filesystem::file_size(Path, Error);
        if (!File || Error)
            throw EMapError(Say(TText::tr("%1 cannot be read").arg(Name_)));
        // Size_ and File_ must be set before the first Read, which checks against the one and
        // reads from the other. Wide_ and BigEndian_ must in turn be set before any Field is asked
        // for.
        Size_ = Size;
        File_ = std::move(File);
        unsigned char Ident[EI_NIDENT] = {};
        if (!Read(0, Ident, sizeof Ident) || std::memcmp(Ident, ELFMAG, SELFMAG) != 0
            || (Ident[EI_CLASS] != ELFCLASS32 && Ident[EI_CLASS] != ELFCLASS64)
            || (Ident[EI_DATA] != ELFDATA2LSB && Ident[EI_DATA] != ELFDATA2MSB))
            throw EMapError(Say(TText::tr("%1 is not an ELF file: it has no sections to label").arg(Name_)));
        Wide_ = Ident[EI_CLASS] == ELFCLASS64;
        BigEndian_ = Ident[EI_DATA] == ELFDATA2MSB;
    }

    // The section headers' place, size and count, and the names' section.
    uint64_t HeadersAt() const { return Field(Wide_ ? 0x28 : 0x20, Wide_ ? 8 : 4); }
    uint64_t HeaderSize() const { return Field(Wide_ ? 0x3a : 0x2e, 2); }
    uint64_t HeaderCount() const { return Field(Wide_ ? 0x3c : 0x30, 2); }
    uint64_t NamesIndex() const { return Field(Wide_ ? 0x3e : 0x32, 2); }

    struct TSection {
        uint64_t Name, Type, Offset, Size, Link;
    };
    // In the 64-bit class the flags and the address take 8 bytes each after the type, so the
    // offset is at 0x18; in the 32-bit class they take 4 each, and it is at 0x10. A header that
    // runs past the file's end throws from Field.
    TSection Section(uint64_t Index) const
    {
        const uint64_t At = HeadersAt() + Index * HeaderSize();
        if (Wide_)
            return {Field(At, 4), Field(At + 4, 4), Field(At + 0x18, 8), Field(At + 0x20, 8), Field(At + 0x28, 4)};
        return {Field(At, 4), Field(At + 4, 4), Field(At + 0x10, 4), Field(At + 0x14, 4), Field(At + 0x18, 4)};
    }
    uint64_t LeastHeaderSize() const { return Wide_ ? sizeof(Elf64_Shdr) : sizeof(Elf32_Shdr); }

    // The NUL-ended name at Offset, at most a line long.
    QString Text(uint64_t Offset, uint64_t Limit) const
    {
        std::string Out;
        char C = 0;
        // Ends at Limit, a NUL, 200 bytes or a failed read, whichever is first, so a name without
        // its NUL still ends. An Offset at or past Limit gives an empty name.
        while (Offset < Limit && Out.size() < 200 && Read(Offset++, &C, 1) && C != '\0')
            Out += C;
        return QString::fromUtf8(Out);
    }

    uint64_t Size() const { return Size_; }
    [[noreturn]] void Broken() const
    {
        throw EMapError(Say(TText::tr("%1 is an ELF file whose section headers do not fit in it").arg(Name_)));
    }

private:
    bool Read(uint64_t At, void* Into, size_t Count) const
    {
        // Two comparisons instead of one sum: At comes from the file and may be near the top of 64
        // bits, where At + Count would wrap and pass.
        if (At > Size_ || Count > Size_ - At)
            return false;
        File_.seekg(static_cast<std::streamoff>(At));
        return static_cast<bool>(File_.read(static_cast<char*>(Into), static_cast<std::streamsize>(Count)));
    }
    uint64_t Field(uint64_t At, size_t Bytes) const
    {
        unsigned char Raw[8] = {};
        if (!Read(At, Raw, Bytes))
            Broken();
        uint64_t Value = 0;
        // K counts from the least byte. For the bytes 12 34 in big-endian order, K = 0 takes 0x34
        // and K = 1 takes 0x12 << 8, giving 0x1234. Bytes may be 8 at most, the size of Raw.
        for (size_t K = 0; K < Bytes; ++K)
            Value |= uint64_t{Raw[BigEndian_ ? Bytes - 1 - K : K]} << (8 * K);
        return Value;
    }

    QString Name_;
    // Reading moves the stream's place even in const methods, so one TElf must not be read from
    // two threads at once.
    mutable std::ifstream File_;
    uint64_t Size_ = 0;
    bool Wide_ = false;
    bool BigEndian_ = false;
};

}  // namespace

std::vector<TLabel> SectionLabels(const std::filesystem::path& Path)
{
    const QString Name = QLatin1Char('"') + toolkit::DisplayName(Path) + QLatin1Char('"');
    const TElf Elf(Path, Name);
    // An ELF file may have no section headers at all; that is no error, only nothing to label.
    if (Elf.HeadersAt() == 0)
        return {};
    // Larger headers are accepted, as Section steps by the file's own size. A smaller one would
    // make the fields of neighbours overlap, and zero would be divided by below.
    if (Elf.HeaderSize() < Elf.LeastHeaderSize())
        Elf.Broken();
    // Past 0xff00 sections the counts are kept in the first section's header.
    uint64_t Count = Elf.HeaderCount();
    uint64_t NamesIndex = Elf.NamesIndex();
    // The first header is read before the count is checked, and Field refuses it if it is not
    // within the file.
    if (Count == 0)
        Count = Elf.Section(0).Size;
    if (NamesIndex == SHN_XINDEX)
        NamesIndex = Elf.Section(0).Link;
    // Divided rather than multiplied, so that a huge count cannot wrap. With 1000 bytes, headers
    // at 680 and 64 bytes each, 320 / 64 = 5 fit. The min makes the room zero where the headers
    // start past the end.
    if (Count > (Elf.Size() - std::min(Elf.Size(), Elf.HeadersAt())) / Elf.HeaderSize())
        Elf.Broken();
    const bool HasNames = NamesIndex != SHN_UNDEF && NamesIndex < Count;
    const TElf::TSection Names = HasNames ? Elf.Section(NamesIndex) : TElf::TSection{};
    std::vector<TLabel> Labels;
    // Section 0 is ELF's reserved null entry, so labels start at 1.
    for (uint64_t K = 1; K < Count; ++K) {
        const TElf::TSection Section = Elf.Section(K);
        // A NOBITS section, such as .bss, has a size but no bytes in the file. Empty ones must go
        // too, as Section.Size - 1 below would wrap.
        if (Section.Type == SHT_NOBITS || Section.Type == SHT_NULL || Section.Size == 0)
            continue;
        if (Section.Offset >= Elf.Size() || Section.Size > Elf.Size() - Section.Offset)
            Elf.Broken();
        // A file without usable names still gets its labels, numbered below. The names' end is cut
        // to the file's, since their own section may not have been checked yet.
        QString Text = HasNames && Section.Name < Names.Size
                           ? Elf.Text(Names.Offset + Section.Name, std::min(Elf.Size(), Names.Offset + Names.Size))
                           : QString();
        if (Text.isEmpty())
            Text = TText::tr("section %1").arg(K);
        // Spans include their last byte: offset 0x1000 and size 0x200 end at 0x11ff.
        Labels.push_back({{Section.Offset, Section.Offset + Section.Size - 1}, Text, {}, Name});
    }
    return Labels;
}

TSpan CellsOf(const TSpan& Span, const TCells& Map)
{
    if (Map.Kind == TKind::Ipv4) {
        const int32_t Shift = 32 - 2 * Map.Order;
        return {Span.First >> Shift, Span.Last >> Shift};
    }
    // At least 1, so that a map whose PerCell is zero does not divide by it. With 4096 to a cell,
    // bytes 5000 to 9000 lie in cells 1 and 2.
    const uint64_t Per = std::max<uint64_t>(Map.PerCell, 1);
    return {Span.First / Per, Span.Last / Per};
}

void CheckRegions(const TRegions& Regions, const TCells& Map)
{
    // A block of addresses cannot end past the address space, so there is nothing to check.
    if (Map.Kind == TKind::Ipv4)
        return;
    const auto Check = [&](const TSpan& Span, const QString& Place) {
        // Last alone is enough, as no span ends before it starts. Units count from 0: with 100 of
        // them, 99 is the last allowed. Map must have been read already, for its Units to be
        // known.
        if (Span.Last >= Map.Units)
            throw EMapError(
                Say((Map.Kind == TKind::Numbers ? TText::tr("%1: the range ends past the last of the %2 values")
                                                : TText::tr("%1: the range ends past the end of the %2 bytes"))
                        .arg(Place, QLocale().toString(static_cast<qulonglong>(Map.Units)))));
    };
    for (const TShade& Shade : Regions.Shades)
        Check(Shade.Span, Shade.Where);
    for (const TLabel& Label : Regions.Labels)
        Check(Label.Span, Label.Where);
}

const TLabel* LabelOfCell(const TRegions& Regions, const TCells& Map, uint64_t Index)
{
    const TLabel* Found = nullptr;
    for (const TLabel& Label : Regions.Labels) {
        const TSpan Cells = CellsOf(Label.Span, Map);
        // Of nested labels the narrowest wins, and of equal ones the first in the list. Widths are
        // compared in units and not in cells, so labels that share a single cell are still told
        // apart. The pointer returned looks into Regions.Labels, and is null where no label covers
        // the cell.
        if (Index >= Cells.First && Index <= Cells.Last
            && (!Found || Label.Span.Last - Label.Span.First < Found->Span.Last - Found->Span.First))
            Found = &Label;
    }
    return Found;
}

}  // namespace maps
