// SPDX-License-Identifier: MIT
// The input of a map read once, as a stream, and laid on the cells.
#include "maps/Addresses.h"
#include "maps/DataMap.h"

#include "maps/Quick.h"

#include "runtime/Started.h"
#include "runtime/ZeroedPages.h"
#include "toolkit/pictures/Messages.h"
#include "toolkit/pictures/PictureFile.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <locale.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace maps {
namespace {

struct TText {
    Q_DECLARE_TR_FUNCTIONS(Map)
};

constexpr size_t ChunkSize = size_t{1} << 20;
// Input whose length is known only at its end is held in memory up to this,
// and beyond it in a temporary file without a name.
constexpr size_t HeldInMemory = size_t{32} << 20;

std::string Say(const QString& Text) { return Text.toStdString(); }

// A file descriptor closed at the end of its scope.
class TDescriptor {
public:
    explicit TDescriptor(int Fd = -1) : Fd_(Fd) {}
    ~TDescriptor()
    {
        if (Fd_ > STDERR_FILENO)
            close(Fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return Fd_; }

private:
    int Fd_;
};

void StopIfAsked(const std::stop_token& Stop)
{
    if (Stop.stop_requested())
        throw EMapCancelled("The map was cancelled");
}

// How soon a stop is heard while a pipe is silent.
constexpr std::chrono::milliseconds StopHeardWithin{100};

// Reads up to Most bytes, as many as come before the end; -1 on an error.
// Where Polled, it waits for the input in short spells, and hears a stop
// asked for while a pipe or a device says nothing.
ssize_t ReadSome(int Fd, uint8_t* Into, size_t Most, const std::stop_token* Polled)
{
    size_t Got = 0;
    while (Got < Most) {
        if (Polled) {
            pollfd Ready{Fd, POLLIN, 0};
            const int Events = poll(&Ready, 1, static_cast<int>(StopHeardWithin.count()));
            if (Events < 0 && errno != EINTR)
                return -1;
            if (Events <= 0) {
                StopIfAsked(*Polled);
                continue;
            }
        }
        const ssize_t N = read(Fd, Into + Got, Most - Got);
        if (N < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (N < 0)
            return -1;
        if (N == 0)
            break;
        Got += static_cast<size_t>(N);
    }
    return static_cast<ssize_t>(Got);
}

bool WriteAll(int Fd, const uint8_t* Data, size_t Size)
{
    while (Size > 0) {
        const ssize_t N = write(Fd, Data, Size);
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return false;
        Data += N;
        Size -= static_cast<size_t>(N);
    }
    return true;
}

// The input: a file or standard input, its bytes given chunk by chunk to
// Take, once. Where Sized, its length is known before the first chunk:
// input of unknown length (a pipe) is held until its end first.
class TInput {
public:
    TInput(const std::filesystem::path& Path, const TMapOptions& Options)
        : Name_(Path == "-" ? TText::tr("standard input")
                            : QLatin1Char('"') + toolkit::DisplayName(Path) + QLatin1Char('"')),
          Progress_(Options.Progress), Collected_(Options.Collected), Stop_(Options.Stop)
    {
        if (Path == "-") {
            Fd_ = STDIN_FILENO;
        } else {
            // Where it can be stopped, a pipe with no writer yet must not
            // hold the opening; its reads wait for it instead.
            const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC | (Stop_.stop_possible() ? O_NONBLOCK : 0));
            if (Fd < 0)
                Fail(errno);
            Own_ = std::make_unique<TDescriptor>(Fd);
            Fd_ = Fd;
        }
        struct stat Status {};
        if (fstat(Fd_, &Status) != 0)
            Fail(errno);
        if (S_ISDIR(Status.st_mode))
            throw EMapError(Say(TText::tr("%1 is a folder, not a file to map").arg(Name_)));
        if (S_ISREG(Status.st_mode))
            Size_ = Opened_ = static_cast<uint64_t>(Status.st_size);
        else
            Polled_ = Stop_.stop_possible();
    }

    const QString& Name() const { return Name_; }

    // Its length, holding an input whose length is not known until its end.
    uint64_t Size()
    {
        if (!Size_)
            Hold();
        return *Size_;
    }

    // Gives every chunk of the input to Take, in order: of a file, as far
    // as it reached when it was opened.
    template <class TTake>
    void Read(TTake&& Take)
    {
        if (Held_) {
            Take(HeldText());
        } else if (Size_) {
            ReadRange(0, *Size_, true, Take);
        } else {
            EachChunk([&](const uint8_t* Data, size_t N) {
                Take(std::string_view(reinterpret_cast<const char*>(Data), N));
                return true;
            });
        }
        Tell(1);
    }

    // Gives the bytes from From up to To to Take, chunk by chunk, after
    // Size: no further than the length found, though a file grow as it is
    // read; a file cut shorter fails. Parts of the input may be read so on
    // several threads at once; where Tells, this one tells the progress of
    // them all.
    template <class TTake>
    void ReadRange(uint64_t From, uint64_t To, bool Tells, TTake&& Take)
    {
        if (Held_) {
            Take(HeldText().substr(From, To - From));
            return;
        }
        std::vector<uint8_t> Chunk(ChunkSize);
        for (uint64_t At = From; At < To;) {
            StopIfAsked(Stop_);
            const size_t N = ReadAt(At, Chunk.data(), static_cast<size_t>(std::min<uint64_t>(Chunk.size(), To - At)));
            // Its cells would say that it ended where it no longer does.
            if (N == 0)
                throw EMapError(Say(TText::tr("%1 became shorter while it was read").arg(Name_)));
            Take(std::string_view(reinterpret_cast<const char*>(Chunk.data()), N));
            At += static_cast<uint64_t>(N);
            const uint64_t Done = Done_ += static_cast<uint64_t>(N);
            if (Tells && *Size_ > 0)
                Tell(std::min(static_cast<double>(Done) / static_cast<double>(*Size_ * Readings_), 1.0));
        }
    }

    // Tells that all is read, after ReadRange.
    void Told() const { Tell(1); }

    // Where it is read twice through ReadRange: the progress told counts
    // both readings.
    void ReadTwice() { Readings_ = 2; }

    // Its length where it was known when it was opened: a regular file's.
    std::optional<uint64_t> SizeKnown() const { return Size_; }

    // Whether a file has grown since it was opened.
    bool Grew() const
    {
        struct stat Status {};
        return Opened_ && fstat(Fd_, &Status) == 0 && static_cast<uint64_t>(Status.st_size) > *Opened_;
    }

    // Where the first line that starts at or after From starts, after
    // SizeKnown: the length where none does.
    uint64_t LineAfter(uint64_t From)
    {
        if (From == 0)
            return 0;
        if (Held_) {
            const size_t End = HeldText().find('\n', From - 1);
            return End == std::string_view::npos ? Held_->size() : End + 1;
        }
        std::array<uint8_t, 4096> Part{};
        for (uint64_t At = From - 1; At < *Size_;) {
            const size_t N = ReadAt(At, Part.data(), Part.size());
            if (N == 0)
                break;
            const std::string_view Got(reinterpret_cast<const char*>(Part.data()), N);
            if (const size_t End = Got.find('\n'); End != std::string_view::npos)
                return At + End + 1;
            At += N;
        }
        return *Size_;
    }

    [[noreturn]] void Fail(int Error) const
    {
        throw EMapError(
            Say(TText::tr("%1 cannot be read: %2").arg(Name_, QString::fromLocal8Bit(std::strerror(Error)))));
    }

private:
    void Tell(double Done) const
    {
        if (Progress_)
            Progress_(Done);
    }

    void TellCollected(uint64_t Bytes) const
    {
        if (Collected_)
            Collected_(Bytes);
    }

    // In memory up to a bound; beyond it all goes to a file without a name,
    // which is gone when it is closed, however the program ends.
    void Hold()
    {
        auto Held = std::make_unique<std::vector<uint8_t>>();
        bool Spilled = false;
        EachChunk([&](const uint8_t* Data, size_t N) {
            if (Held->size() + N > HeldInMemory) {
                Spill(*Held, Data, N);
                Spilled = true;
                return false;
            }
            Held->insert(Held->end(), Data, Data + N);
            TellCollected(Held->size());
            return true;
        });
        if (Spilled)
            return;
        Size_ = Held->size();
        Held_ = std::move(Held);
    }

    std::string_view HeldText() const { return {reinterpret_cast<const char*>(Held_->data()), Held_->size()}; }

    // Up to Most bytes from At on, as many as one read gives; 0 at the end.
    size_t ReadAt(uint64_t At, uint8_t* Into, size_t Most) const
    {
        for (;;) {
            const ssize_t N = pread(Fd_, Into, Most, static_cast<off_t>(At));
            if (N >= 0)
                return static_cast<size_t>(N);
            if (errno != EINTR)
                Fail(errno);
        }
    }

    // Gives each chunk read from the input to Take, until its end or until
    // Take returns false.
    template <class TTake>
    void EachChunk(TTake&& Take)
    {
        std::vector<uint8_t> Chunk(ChunkSize);
        for (;;) {
            StopIfAsked(Stop_);
            const ssize_t N = ReadSome(Fd_, Chunk.data(), Chunk.size(), Polled_ ? &Stop_ : nullptr);
            if (N < 0)
                Fail(errno);
            if (N == 0 || !Take(Chunk.data(), static_cast<size_t>(N)))
                return;
        }
    }

    void Spill(const std::vector<uint8_t>& Held, const uint8_t* More, size_t MoreSize)
    {
        const char* Temporary = std::getenv("TMPDIR");
        const std::string Where = Temporary && *Temporary ? Temporary : "/tmp";
        const int Fd = open(Where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (Fd < 0)
            Fail(errno);
        auto Spilled = std::make_unique<TDescriptor>(Fd);
        const QString Folder = QString::fromLocal8Bit(Where.c_str());
        uint64_t Size = 0;
        const auto Keep = [&](const uint8_t* Data, size_t N) {
            // An endless input (a device, a pipe that never closes) would
            // fill the file system, which others share.
            struct statvfs System {};
            if (fstatvfs(Fd, &System) == 0) {
                const uint64_t Free = uint64_t{System.f_bavail} * System.f_frsize;
                const uint64_t Margin = HeldMargin(uint64_t{System.f_blocks} * System.f_frsize);
                if (Free < Margin || Free - Margin < N)
                    throw EMapError(
                        Say(TText::tr("%1 is too long to hold in %2: it would leave less than %3 free there")
                                .arg(Name_, Folder, QLocale().formattedDataSize(static_cast<qint64>(Margin)))));
            }
            if (!WriteAll(Fd, Data, N))
                throw EMapError(Say(TText::tr("%1 cannot be held in a temporary file in %2: %3")
                                        .arg(Name_, Folder, QString::fromLocal8Bit(std::strerror(errno)))));
            Size += N;
            TellCollected(Size);
        };
        Keep(Held.data(), Held.size());
        Keep(More, MoreSize);
        EachChunk([&](const uint8_t* Data, size_t N) {
            Keep(Data, N);
            return true;
        });
        if (lseek(Fd, 0, SEEK_SET) != 0)
            Fail(errno);
        Own_ = std::move(Spilled);
        Fd_ = Fd;
        Size_ = Size;
    }

    QString Name_;
    std::function<void(double)> Progress_;
    std::function<void(uint64_t)> Collected_;
    std::stop_token Stop_;
    bool Polled_ = false;
    std::unique_ptr<TDescriptor> Own_;
    int Fd_ = -1;
    std::optional<uint64_t> Size_;
    std::optional<uint64_t> Opened_;  // a file's length when it was opened
    std::unique_ptr<std::vector<uint8_t>> Held_;
    std::atomic<uint64_t> Done_ = 0;  // read by ReadRange
    uint64_t Readings_ = 1;
};

// The input of CellsOf: held already.
class TMemoryInput {
public:
    TMemoryInput(std::string_view Data, std::string_view Name, const TMapOptions& Options)
        : Data_(Data), Name_(QLatin1Char('"') + QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size()))
                             + QLatin1Char('"')),
          Stop_(Options.Stop)
    {}
    const QString& Name() const { return Name_; }
    uint64_t Size() const { return Data_.size(); }
    template <class TTake>
    void Read(TTake&& Take)
    {
        ReadRange(0, Data_.size(), false, Take);
    }
    template <class TTake>
    void ReadRange(uint64_t From, uint64_t To, bool /*Tells*/, TTake&& Take)
    {
        for (uint64_t At = From; At < To; At += ChunkSize) {
            StopIfAsked(Stop_);
            Take(Data_.substr(At, std::min<uint64_t>(ChunkSize, To - At)));
        }
    }
    void Told() const {}
    void ReadTwice() {}
    std::optional<uint64_t> SizeKnown() const { return Data_.size(); }
    bool Grew() const { return false; }
    uint64_t LineAfter(uint64_t From) const
    {
        if (From == 0)
            return 0;
        const size_t End = Data_.find('\n', From - 1);
        return End == std::string_view::npos ? Data_.size() : End + 1;
    }

private:
    std::string_view Data_;
    QString Name_;
    std::stop_token Stop_;
};

uint64_t Cells(int32_t Order) { return uint64_t{1} << (2 * Order); }

// The smallest order whose cells hold Units one each, within Largest.
int32_t OrderFor(uint64_t Units, int32_t Largest)
{
    int32_t Order = 1;
    while (Order < Largest && Cells(Order) < Units)
        ++Order;
    return Order;
}

uint64_t Ceiling(uint64_t A, uint64_t B) { return A / B + (A % B != 0); }

constexpr std::array<uint8_t, 256> MakeClasses()
{
    std::array<uint8_t, 256> Classes{};
    for (int B = 0; B < 256; ++B) {
        TByteClass Class = TByteClass::Other;
        if (B == 0)
            Class = TByteClass::Zero;
        else if (B == 0xff)
            Class = TByteClass::Ones;
        else if (B >= 0x20 && B < 0x7f)
            Class = TByteClass::Text;
        else if (B < 0x20 || B == 0x7f)
            Class = TByteClass::Control;
        Classes[static_cast<size_t>(B)] = static_cast<uint8_t>(Class);
    }
    return Classes;
}
constexpr std::array<uint8_t, 256> Classes = MakeClasses();

// Each byte's class as a one in its class's field of twelve bits, so that a
// run of up to 4095 bytes is counted by adding.
constexpr int32_t FieldBits = 12;
constexpr uint64_t LongestRun = (uint64_t{1} << FieldBits) - 1;
constexpr std::array<uint64_t, 256> MakeOnes()
{
    std::array<uint64_t, 256> Ones{};
    for (size_t B = 0; B < 256; ++B)
        Ones[B] = uint64_t{1} << (FieldBits * Classes[B]);
    return Ones;
}
constexpr std::array<uint64_t, 256> ClassOnes = MakeOnes();

// The class most of a cell's bytes have, ties to the first.
uint8_t MostCommon(const std::array<uint64_t, ByteClasses>& Counts)
{
    size_t Most = 0;
    for (size_t K = 1; K < ByteClasses; ++K)
        if (Counts[K] > Counts[Most])
            Most = K;
    return static_cast<uint8_t>(Most);
}

// The same from counts of up to 4095 in the fields: each count made a key
// with its class below it, and the largest key taken, with no branch to
// mispredict where the cells' bytes are mixed.
uint8_t MostCommon(uint64_t Fields)
{
    uint64_t Best = 0;
    for (uint64_t K = 0; K < ByteClasses; ++K)
        Best = std::max(Best, (Fields >> (FieldBits * K) & LongestRun) << 3 | (7 - K));
    return static_cast<uint8_t>(7 - (Best & 7));
}

// A cell of at most seven bytes counts each class in a field of three bits,
// and its fields look up its most common class in a table: a few
// instructions a cell, where a file fills the picture.
constexpr uint64_t SmallCell = 7;
constexpr int32_t SmallBits = 3;
constexpr std::array<uint16_t, 256> MakeSmallOnes()
{
    std::array<uint16_t, 256> Ones{};
    for (size_t B = 0; B < 256; ++B)
        Ones[B] = static_cast<uint16_t>(1U << (SmallBits * Classes[B]));
    return Ones;
}
constexpr std::array<uint16_t, 256> SmallOnes = MakeSmallOnes();
constexpr size_t SmallFieldsEnd = size_t{1} << (SmallBits * ByteClasses);
constexpr std::array<uint8_t, SmallFieldsEnd> MakeMostCommonSmall()
{
    std::array<uint8_t, SmallFieldsEnd> Most{};
    constexpr size_t Mask = (size_t{1} << SmallBits) - 1;
    for (size_t Fields = 0; Fields < SmallFieldsEnd; ++Fields) {
        size_t Best = 0;
        for (size_t K = 1; K < ByteClasses; ++K)
            if ((Fields >> (SmallBits * K) & Mask) > (Fields >> (SmallBits * Best) & Mask))
                Best = K;
        Most[Fields] = static_cast<uint8_t>(Best);
    }
    return Most;
}
constexpr std::array<uint8_t, SmallFieldsEnd> MostCommonSmall = MakeMostCommonSmall();

// Cells of Per bytes (Per up to SmallCell) one after the other from Bytes.
template <uint64_t Per>
void SmallCells(const uint8_t* Bytes, size_t Count, uint8_t* Shades)
{
    for (size_t Cell = 0; Cell < Count; ++Cell, Bytes += Per) {
        uint32_t Fields = 0;
        for (uint64_t K = 0; K < Per; ++K)
            Fields += SmallOnes[Bytes[K]];
        Shades[Cell] = static_cast<uint8_t>(1 + MostCommonSmall[Fields]);
    }
}

// Classifies a run of cells, Per bytes each, from their bytes given chunk
// by chunk; the first cell's shade is at Shades.
class TClassifier {
public:
    TClassifier(uint64_t Per, uint8_t* Shades) : Per_(Per), Shade_(Shades) {}

    void Take(std::string_view Chunk)
    {
        const auto* Bytes = reinterpret_cast<const uint8_t*>(Chunk.data());
        size_t At = 0;
        while (At < Chunk.size()) {
            if (InCell_ == 0 && Per_ <= LongestRun && Chunk.size() - At >= Per_) {
                // Whole cells in the chunk, each counted in the fields at
                // once: the usual case costs no more than its bytes.
                const size_t Whole = (Chunk.size() - At) / Per_;
                WholeCells(Bytes + At, Whole);
                At += Whole * Per_;
                Shade_ += Whole;
                continue;
            }
            const auto Take
                = static_cast<size_t>(std::min<uint64_t>({Per_ - InCell_, LongestRun - InFields_, Chunk.size() - At}));
            uint64_t Sum = 0;
            for (size_t K = At; K < At + Take; ++K)
                Sum += ClassOnes[Bytes[K]];
            Fields_ += Sum;
            InFields_ += Take;
            At += Take;
            InCell_ += Take;
            if (InCell_ == Per_)
                EndCell();
            else if (InFields_ == LongestRun)
                Unpack();
        }
    }

    // The last cell, where the input ends within it.
    void Finish()
    {
        if (InCell_ > 0)
            EndCell();
    }

private:
    void WholeCells(const uint8_t* Bytes, size_t Count)
    {
        switch (Per_) {
        case 1: return SmallCells<1>(Bytes, Count, Shade_);
        case 2: return SmallCells<2>(Bytes, Count, Shade_);
        case 3: return SmallCells<3>(Bytes, Count, Shade_);
        case 4: return SmallCells<4>(Bytes, Count, Shade_);
        case 5: return SmallCells<5>(Bytes, Count, Shade_);
        case 6: return SmallCells<6>(Bytes, Count, Shade_);
        case SmallCell: return SmallCells<SmallCell>(Bytes, Count, Shade_);
        default: break;
        }
        for (size_t Cell = 0; Cell < Count; ++Cell, Bytes += Per_) {
            uint64_t Sum = 0;
            for (size_t K = 0; K < Per_; ++K)
                Sum += ClassOnes[Bytes[K]];
            Shade_[Cell] = static_cast<uint8_t>(1 + MostCommon(Sum));
        }
    }

    void Unpack()
    {
        for (size_t K = 0; K < ByteClasses; ++K)
            Counts_[K] += Fields_ >> (FieldBits * K) & LongestRun;
        Fields_ = InFields_ = 0;
    }

    void EndCell()
    {
        Unpack();
        *Shade_++ = static_cast<uint8_t>(1 + MostCommon(Counts_));
        Counts_ = {};
        InCell_ = 0;
    }

    uint64_t Per_;
    uint8_t* Shade_;
    std::array<uint64_t, ByteClasses> Counts_{};
    uint64_t Fields_ = 0, InFields_ = 0;  // counted so far in the fields
    uint64_t InCell_ = 0;
};

// An input at least this long is classified in two halves at once.
constexpr uint64_t SplitFrom = uint64_t{8} << 20;

template <class TInputT>
TCells Classified(TInputT& Input, TCells Map)
{
    const uint64_t Size = Map.Units;
    Map.PerCell = Ceiling(Size, Cells(Map.Order));
    const uint64_t Per = Map.PerCell;
    const uint64_t Used = Ceiling(Size, Per);
    const auto Part = [&Input, &Map, Per, Size](uint64_t First, uint64_t End, bool Tells) {
        TClassifier Classifier(Per, Map.Shades.data() + First);
        Input.ReadRange(First * Per, std::min(End * Per, Size), Tells,
                        [&](std::string_view Chunk) { Classifier.Take(Chunk); });
        Classifier.Finish();
    };
    if (Size < SplitFrom || std::thread::hardware_concurrency() < 2) {
        Part(0, Used, true);
    } else {
        // Each half from its first whole cell, on a core of its own.
        const uint64_t Half = Used / 2;
        std::future<void> Second = runtime::Started([&Part, Half, Used] { Part(Half, Used, false); });
        Part(0, Half, true);
        Second.get();
    }
    Input.Told();
    return Map;
}

// The entropy of the bytes within EntropyWindow / 2 of each cell's middle
// byte, where the input has them.
constexpr uint64_t EntropyWindow = 256;

template <class TInputT>
TCells Entropy(TInputT& Input, TCells Map)
{
    const uint64_t Size = Map.Units;
    Map.PerCell = Ceiling(Size, Cells(Map.Order));
    Map.Low = 0;
    Map.High = 8;
    const uint64_t Per = Map.PerCell;
    const uint64_t Used = Ceiling(Size, Per);
    // n log2 n for each count a window can hold.
    std::vector<double> Weight(EntropyWindow + 1);
    for (size_t N = 1; N <= EntropyWindow; ++N)
        Weight[N] = static_cast<double>(N) * std::log2(static_cast<double>(N));
    std::array<uint32_t, 256> Counts{};
    double Sum = 0;             // of the counts' weights
    uint64_t From = 0, To = 0;  // the bytes counted
    // The chunk after the bytes before it that a window still reaches.
    constexpr uint64_t History = 2 * EntropyWindow;
    std::vector<uint8_t> Buffer(History + ChunkSize);
    int64_t BufferStart = -static_cast<int64_t>(History);
    const auto At
        = [&](uint64_t Position) { return Buffer[static_cast<size_t>(static_cast<int64_t>(Position) - BufferStart)]; };
    const auto Add = [&](uint8_t Byte) {
        uint32_t& C = Counts[Byte];
        Sum += Weight[C + 1] - Weight[C];
        ++C;
    };
    const auto Remove = [&](uint8_t Byte) {
        uint32_t& C = Counts[Byte];
        Sum += Weight[C - 1] - Weight[C];
        --C;
    };
    uint64_t Cell = 0;
    const auto Window = [&](uint64_t K) {
        const uint64_t Middle = K * Per + std::min(Per, Size - K * Per) / 2;
        return std::pair{Middle >= EntropyWindow / 2 ? Middle - EntropyWindow / 2 : 0,
                         std::min(Middle + EntropyWindow / 2, Size)};
    };
    const auto Through = [&](uint64_t End) {
        for (; Cell < Used; ++Cell) {
            const auto [Start, Stop] = Window(Cell);
            if (Stop > End)
                return;
            if (Start >= To) {
                Counts = {};
                Sum = 0;
                From = To = Start;
            }
            // Out first, so that no count passes the window's size.
            for (; From < Start; ++From)
                Remove(At(From));
            for (; To < Stop; ++To)
                Add(At(To));
            const auto N = static_cast<double>(To - From);
            const double Bits = N > 0 ? std::log2(N) - Sum / N : 0;
            const auto Level = static_cast<int32_t>(std::lround(Bits / 8 * (ScaleLevels - 1)));
            Map.Shades[Cell] = static_cast<uint8_t>(1 + std::clamp(Level, 0, ScaleLevels - 1));
        }
    };
    uint64_t Read = 0;
    Input.Read([&](std::string_view Chunk) {
        for (size_t Part = 0; Part < Chunk.size(); Part += ChunkSize) {
            const std::string_view Piece = Chunk.substr(Part, ChunkSize);
            std::memcpy(Buffer.data() + History, Piece.data(), Piece.size());
            Read += Piece.size();
            Through(Read);
            std::memmove(Buffer.data(), Buffer.data() + Piece.size(), History);
            BufferStart += static_cast<int64_t>(Piece.size());
        }
    });
    Through(Size);
    return Map;
}

// The text of a list, a line at a time: Take(Line, Number, Whole) for each
// line that is not blank or a comment, trimmed. A line longer than
// LongestLine is given in part as soon as it is that long, and is no value
// (Whole is false); a message quotes QuotedLine bytes of a line at most.
constexpr size_t LongestLine = 4096;
constexpr size_t QuotedLine = 100;

// A line holding a NUL byte: what is read is no text, and the reading ends
// at once, whatever is left of it.
struct TNotText {
    uint64_t Line;
};

// What Windows' tools write at the start of a text in UTF-8.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Quick(At, Size), where given, is offered the lines from one that starts
// at least QuickSpan bytes before its chunk's end, Size bytes on, before
// anything else is done with them: it returns the lines it took, from
// none, and the bytes they take; Take is given the next.
constexpr auto NoQuick = [](const char*, size_t) { return TQuickLines{}; };

// Read(Chunk) gives the text chunk by chunk, from the start of the input
// where FromStart; the lines read are returned. Throws TNotText.
template <class TRead, class TTake, class TQuick = decltype(NoQuick)>
uint64_t LinesOf(TRead&& Read, TTake&& Take, bool FromStart, TQuick Quick = NoQuick)
{
    uint64_t Number = 0;
    const auto Finish = [&](std::string_view Line, bool Whole) {
        ++Number;
        if (Line.find('\0') != std::string_view::npos)
            throw TNotText{Number};
        std::string_view Text = Line;
        if (const size_t Comment = Text.find('#'); Comment != std::string_view::npos)
            Text = Text.substr(0, Comment);
        const auto Space = [](char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\v' || C == '\f'; };
        while (!Text.empty() && Space(Text.front()))
            Text.remove_prefix(1);
        while (!Text.empty() && Space(Text.back()))
            Text.remove_suffix(1);
        if (!Text.empty())
            Take(Text, Number, Whole);
    };
    // A line that a chunk's end cuts, kept until its end comes; one too
    // long is given as soon as it is, and the rest of it passed over.
    std::string Cut;
    bool Open = false, Given = false;
    const auto Keep = [&](std::string_view Part) {
        Open = true;
        if (Given)
            return;
        Cut.append(Part.substr(0, LongestLine + 1 - Cut.size()));
        if (Cut.size() > LongestLine) {
            Given = true;
            Finish(Cut, false);
        }
    };
    const auto End = [&] {
        if (!Given)
            Finish(Cut, Cut.size() <= LongestLine);
        Cut.clear();
        Open = Given = false;
    };
    bool First = FromStart;
    Read([&](std::string_view Chunk) {
        if (std::exchange(First, false) && Chunk.starts_with(ByteOrderMark))
            Chunk.remove_prefix(ByteOrderMark.size());
        while (!Chunk.empty()) {
            if (!Open && Chunk.size() >= QuickSpan) {
                const TQuickLines Taken = Quick(Chunk.data(), Chunk.size());
                Number += Taken.Lines;
                Chunk.remove_prefix(Taken.Bytes);
                if (Chunk.empty())
                    break;
            }
            const size_t LineEnd = Chunk.find('\n');
            if (LineEnd == std::string_view::npos) {
                Keep(Chunk);
                return;
            }
            if (Open) {
                Keep(Chunk.substr(0, LineEnd));
                End();
            } else {
                Finish(Chunk.substr(0, std::min(LineEnd, LongestLine + 1)), LineEnd <= LongestLine);
            }
            Chunk.remove_prefix(LineEnd + 1);
        }
    });
    if (Open)
        End();
    return Number;
}

QString Quoted(std::string_view Text)
{
    // A byte-order mark that starts a line is shown, not dropped as a
    // decoder drops one at the start of a text.
    QStringDecoder Utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString Shown = toolkit::Visibly(
        Utf8(QByteArrayView(Text.data(), static_cast<qsizetype>(std::min(Text.size(), QuotedLine)))));
    if (Text.size() > QuotedLine)
        Shown += QChar(0x2026);
    return Shown;
}

[[noreturn]] void RefuseLine(const QString& Name, uint64_t Number, std::string_view Line, const char* What)
{
    throw EMapError(
        Say(TText::tr("%1, line %2: '%3' is %4").arg(Name, QString::number(Number), Quoted(Line), TText::tr(What))));
}

[[noreturn]] void RefuseBinary(const QString& Name, uint64_t Number)
{
    throw EMapError(
        Say(TText::tr("%1 is not a text list: line %2 holds a NUL byte").arg(Name, QString::number(Number))));
}

// Single addresses are counted this many at a time, in parts of the counts
// told apart by this many of a cell's first bits.
constexpr size_t GatheredCells = size_t{1} << 16;
constexpr int32_t CountPartBits = 8;

template <class TInputT>
TCells Ipv4(TInputT& Input, TCells Map, bool KeepValues)
{
    const int32_t Shift = 32 - 2 * Map.Order;  // a cell's block of addresses
    Map.PerCell = uint64_t{1} << Shift;
    // Zeroed pages as the system gives them: at order 12 the counts take
    // 64 MB, which a vector would first fill with zeros, one by one, and
    // where the addresses of a list fall anywhere.
    const size_t Blocks = Cells(Map.Order);
    const runtime::TZeroedPages Pages(Blocks * sizeof(uint32_t));
    auto* const Counts = static_cast<uint32_t*>(Pages.Data());
    // A part of the list: its lines, the addresses they hold, the most
    // in a block as they are counted, and its first line that is not an
    // address, by its number within the part.
    struct TPart {
        uint64_t Lines = 0;
        uint64_t Units = 0;
        uint32_t Most = 0;
        std::optional<std::pair<uint64_t, std::string>> Refused;
        bool NotText = false;  // what was refused is no text at all
    };
    struct TRefusedHere {};
    // The counts are as large as the picture and the addresses of a list
    // fall anywhere: single addresses' cells are gathered, and counted a
    // part of the counts at a time, each part small enough to stay in the
    // processor's cache, in place of a wait for memory each. Each part of
    // the counts has its lock: two parts of the list are counted at once.
    constexpr size_t CountParts = size_t{1} << CountPartBits;
    const int32_t PartShift = std::max(0, 2 * Map.Order - CountPartBits);
    const std::unique_ptr<std::mutex[]> Counting(new std::mutex[CountParts]);
    const auto ReadPart = [&](const auto& Read, TPart& Part, size_t First, bool FromStart) {
        // Each read before it is written: left as the allocator gives them.
        const std::unique_ptr<uint32_t[]> Gathered(new uint32_t[GatheredCells]);
        const std::unique_ptr<uint32_t[]> Sorted(new uint32_t[GatheredCells]);
        size_t Filled = 0;
        // Put in order of their parts of the counts, a quarter of them at
        // a time each step: where the cells of one part come one after the
        // other, as in a busy network, four steps go on at once in place
        // of each waiting for the one before.
        std::array<std::array<size_t, CountParts>, 4> Starts{};
        const auto CountGathered = [&] {
            const size_t Quarter = Filled / 4;
            const std::array<size_t, 5> Ends{0, Quarter, 2 * Quarter, 3 * Quarter, Filled};
            for (auto& InPart : Starts)
                InPart.fill(0);
            for (size_t K = 0; K < Quarter; ++K)
                for (size_t Q = 0; Q < 4; ++Q)
                    ++Starts[Q][Gathered[Ends[Q] + K] >> PartShift];
            for (size_t K = Ends[3] + Quarter; K < Filled; ++K)
                ++Starts[3][Gathered[K] >> PartShift];
            size_t Start = 0;
            for (size_t Share = 0; Share < CountParts; ++Share)
                for (size_t Q = 0; Q < 4; ++Q)
                    Start += std::exchange(Starts[Q][Share], Start);
            for (size_t K = 0; K < Quarter; ++K)
                for (size_t Q = 0; Q < 4; ++Q) {
                    const uint32_t Cell = Gathered[Ends[Q] + K];
                    Sorted[Starts[Q][Cell >> PartShift]++] = Cell;
                }
            for (size_t K = Ends[3] + Quarter; K < Filled; ++K)
                Sorted[Starts[3][Gathered[K] >> PartShift]++] = Gathered[K];
            // From a part of its own, so that two parts of the list are
            // seldom counted in the same part of the counts at once.
            for (size_t Next = 0; Next < CountParts; ++Next) {
                const size_t Share = (Next + First) % CountParts;
                const size_t Begin = Share == 0 ? 0 : Starts[3][Share - 1];
                if (Begin == Starts[3][Share])
                    continue;
                const std::lock_guard Lock(Counting[Share]);
                const size_t End = Starts[3][Share];
                // Kept apart from the counts, which the compiler would
                // otherwise think it among.
                uint32_t Most = Part.Most;
                for (size_t K = Begin; K < End; ++K) {
                    // The cells a few further on asked for now: they lie
                    // anywhere in the part, but are known.
                    __builtin_prefetch(Counts + Sorted[std::min(K + 16, End - 1)], 1);
                    uint32_t& C = Counts[Sorted[K]];
                    C += C != UINT32_MAX;
                    Most = std::max(Most, C);
                }
                Part.Most = Most;
            }
            Filled = 0;
        };
        // Addresses put at the end of those gathered, as their cells.
        const auto Gather = [&](size_t Added) {
            for (size_t K = Filled; K < Filled + Added; ++K)
                Gathered[K] >>= Shift;
            Filled += Added;
            Part.Units += Added;
            if (Filled == GatheredCells)
                CountGathered();
        };
        try {
            Part.Lines = LinesOf(
                Read,
                [&](std::string_view Line, uint64_t Number, bool Whole) {
                    const auto Block = Whole ? Ipv4Block(Line) : std::nullopt;
                    if (!Block) {
                        Part.Refused = {Number, std::string(Line.substr(0, QuotedLine + 1))};
                        throw TRefusedHere{};
                    }
                    if (Block->second == 32) {
                        Gathered[Filled] = Block->first;
                        Gather(1);
                        return;
                    }
                    const uint64_t Addresses = uint64_t{1} << (32 - Block->second);
                    Part.Units += Addresses;
                    const uint64_t Last = (Block->first + Addresses - 1) >> Shift;
                    const uint64_t Each = std::min(Addresses, Map.PerCell);
                    for (uint64_t Cell = Block->first >> Shift; Cell <= Last;) {
                        const uint64_t Share = Cell >> PartShift;
                        const std::lock_guard Lock(Counting[Share]);
                        for (; Cell <= Last && Cell >> PartShift == Share; ++Cell) {
                            uint32_t& C = Counts[Cell];
                            C = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{C} + Each, UINT32_MAX));
                            Part.Most = std::max(Part.Most, C);
                        }
                    }
                },
                FromStart,
                [&](const char* At, size_t Size) {
                    const TQuickLines Taken = QuickAddresses(At, Size, Gathered.get() + Filled, GatheredCells - Filled);
                    Gather(Taken.Lines);
                    return Taken;
                });
        } catch (const TRefusedHere&) {
            return;
        } catch (const TNotText& Binary) {
            Part.Refused = {Binary.Line, std::string()};
            Part.NotText = true;
            return;
        }
        CountGathered();
    };
    TPart Before, After;
    if (const std::optional<uint64_t> Size = Input.SizeKnown();
        Size && *Size >= SplitFrom && std::thread::hardware_concurrency() > 1) {
        // Two halves at once, each from the start of a line; the second's
        // line numbers follow the first's. Once the first half refuses a
        // line, the second is of no use, and ends.
        const uint64_t Middle = Input.LineAfter(*Size / 2);
        std::atomic<bool> FirstRefused = false;
        struct TNoLongerNeeded {};
        std::future<void> Second = runtime::Started([&] {
            try {
                ReadPart(
                    [&](const auto& Chunk) {
                        Input.ReadRange(Middle, *Size, false, [&](std::string_view Part) {
                            if (FirstRefused)
                                throw TNoLongerNeeded{};
                            Chunk(Part);
                        });
                    },
                    After, CountParts / 2, false);
            } catch (const TNoLongerNeeded&) {}
        });
        try {
            ReadPart([&](const auto& Chunk) { Input.ReadRange(0, Middle, true, Chunk); }, Before, 0, true);
        } catch (...) {
            FirstRefused = true;
            throw;
        }
        FirstRefused = Before.Refused.has_value();
        Second.get();
        Input.Told();
    } else {
        ReadPart([&](const auto& Chunk) { Input.Read(Chunk); }, Before, 0, true);
    }
    const char* const NotAnAddress = QT_TRANSLATE_NOOP("Map", "not an IPv4 address or block");
    for (const auto& [Part, LinesBefore] : {std::pair{&Before, uint64_t{0}}, std::pair{&After, Before.Lines}}) {
        if (Part->NotText)
            RefuseBinary(Input.Name(), LinesBefore + Part->Refused->first);
        if (Part->Refused)
            RefuseLine(Input.Name(), LinesBefore + Part->Refused->first, Part->Refused->second, NotAnAddress);
    }
    Map.Units = Before.Units + After.Units;
    if (Map.Units == 0)
        throw EMapError(Say(TText::tr("%1 has nothing to map").arg(Input.Name())));
    const uint32_t Most = std::max(Before.Most, After.Most);
    Map.Low = 1;
    Map.High = Most;
    const double Top = std::log(static_cast<double>(Most));
    const auto Level = [&](uint32_t Count) {
        const double Share = Most > 1 ? std::log(static_cast<double>(Count)) / Top : 1;
        return static_cast<uint8_t>(1 + std::lround(Share * (ScaleLevels - 1)));
    };
    // The small counts, which most cells have, looked up, none's shade 0
    // among them: within a run of blocks, those with none and those with
    // some lie mixed, as no guess can follow. The shades are 0 already, so
    // a run of blocks with none is passed over: most of the address space
    // is in most lists. Half the cells on another thread.
    std::vector<uint8_t> Levels(std::min<size_t>(Most, 4096) + 1);
    for (size_t C = 1; C < Levels.size(); ++C)
        Levels[C] = Level(static_cast<uint32_t>(C));
    const auto Shade = [&](size_t First, size_t End) {
        // Copies the stores to the shades cannot change, kept in registers.
        const uint32_t* const From = Counts;
        uint8_t* const Shades = Map.Shades.data();
        const uint8_t* const Small = Levels.data();
        const size_t Smaller = Levels.size();
        constexpr size_t Run = 16;
        for (size_t Cell = First; Cell < End; Cell += Run) {
            const size_t Cells = std::min(Run, End - Cell);
            uint32_t Any = 0;
            for (size_t K = 0; K < Cells; ++K)
                Any |= From[Cell + K];
            if (Any == 0)
                continue;
            for (size_t K = Cell; K < Cell + Cells; ++K) {
                const uint32_t C = From[K];
                Shades[K] = C < Smaller ? Small[C] : Level(C);
            }
        }
    };
    std::future<void> Second = runtime::Started([&] { Shade(Blocks / 2, Blocks); });
    Shade(0, Blocks / 2);
    Second.get();
    if (KeepValues)
        Map.Counts.assign(Counts, Counts + Blocks);
    return Map;
}

// A number from_chars finds out of a double's range, as near as a double
// gets: zero or infinite. Read in the C locale, whatever the program's.
double OutOfRange(std::string_view Text)
{
    static const locale_t C = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(std::string(Text).c_str(), nullptr, C);
}

template <class TInputT>
TCells Numbers(TInputT& Input, TCells Map, std::optional<int32_t> Order, int32_t Largest, bool KeepValues)
{
    // The list is read twice, so that however long it is no more than a
    // mean a cell is held: first to count its values (and refuse a line
    // that is none), then to lay them on the cells. A pipe's text is held
    // for the second reading.
    const uint64_t Size = Input.Size();
    Input.ReadTwice();
    // Where the locale writes "2,75", a list written so is read so; a dot
    // is read everywhere, and a line with both is refused.
    const bool DecimalComma = QLocale().decimalPoint() == QLatin1String(",");
    const auto EachValue = [&](const auto& Take) {
        const auto Line = [&](std::string_view Line, uint64_t Number, bool Whole) {
            if (!Whole)
                RefuseLine(Input.Name(), Number, Line, QT_TRANSLATE_NOOP("Map", "not a number"));
            std::string_view Text = Line;
            std::string WithDot;
            if (DecimalComma && Text.find(',') != std::string_view::npos && Text.find('.') == std::string_view::npos) {
                WithDot = Text;
                std::replace(WithDot.begin(), WithDot.end(), ',', '.');
                Text = WithDot;
            }
            if (Text.starts_with('+') && Text.size() > 1 && Text[1] != '-' && Text[1] != '+')
                Text.remove_prefix(1);
            double Value = 0;
            const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
            if (End != Text.data() + Text.size() || (Error != std::errc() && Error != std::errc::result_out_of_range))
                RefuseLine(Input.Name(), Number, Line, QT_TRANSLATE_NOOP("Map", "not a number"));
            // Too small a number is as near zero as a double gets; too large
            // a one has no value.
            if (Error == std::errc::result_out_of_range)
                Value = OutOfRange(Text);
            if (!std::isfinite(Value))
                RefuseLine(Input.Name(), Number, Line, QT_TRANSLATE_NOOP("Map", "not a finite number"));
            Take(Value);
        };
        try {
            LinesOf([&](const auto& Chunk) { Input.ReadRange(0, Size, true, Chunk); }, Line, true);
        } catch (const TNotText& Binary) {
            RefuseBinary(Input.Name(), Binary.Line);
        }
    };
    EachValue([&](double) { ++Map.Units; });
    if (Map.Units == 0)
        throw EMapError(Say(TText::tr("%1 has nothing to map").arg(Input.Name())));
    Map.Order = Order.value_or(OrderFor(Map.Units, Largest));
    Map.Shades.assign(Cells(Map.Order), 0);
    Map.PerCell = Ceiling(Map.Units, Cells(Map.Order));
    std::vector<double> Means(static_cast<size_t>(Ceiling(Map.Units, Map.PerCell)));
    uint64_t At = 0;
    EachValue([&](double Value) {
        // A file that grew since its values were counted ends where it did.
        if (At == Map.Units)
            return;
        const uint64_t Cell = At / Map.PerCell;
        const uint64_t InCell = std::min(Map.PerCell, Map.Units - Cell * Map.PerCell);
        // Each value's share, so that the sum of the largest doubles does
        // not overflow.
        Means[static_cast<size_t>(Cell)] += Value / static_cast<double>(InCell);
        ++At;
    });
    Input.Told();
    const auto [Low, High] = std::minmax_element(Means.begin(), Means.end());
    Map.Low = *Low;
    Map.High = *High;
    // In halves, so that the range of the largest doubles does not overflow.
    const double Range = Map.High / 2 - Map.Low / 2;
    for (size_t Cell = 0; Cell < Means.size(); ++Cell) {
        const double Share = Map.High > Map.Low ? (Means[Cell] / 2 - Map.Low / 2) / Range : 0.5;
        Map.Shades[Cell] = static_cast<uint8_t>(1 + std::lround(std::clamp(Share, 0.0, 1.0) * (ScaleLevels - 1)));
    }
    if (KeepValues)
        Map.Means = std::move(Means);
    return Map;
}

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
        return Options.Kind == TKind::Bytes ? Classified(Input, std::move(Map)) : Entropy(Input, std::move(Map));
    case TKind::Ipv4:
        Map.Order = Options.Order.value_or(std::min(DefaultLargestOrder, Options.LargestDefault));
        Map.Shades.assign(Cells(Map.Order), 0);
        return Ipv4(Input, std::move(Map), Options.KeepValues);
    case TKind::Numbers:
        return Numbers(Input, std::move(Map), Options.Order, Options.LargestDefault, Options.KeepValues);
    }
    return Map;
}

template <class TInputT>
TCells Lay(TInputT& Input, const TMapOptions& Options)
{
    TCells Map = LayKind(Input, Options);
    Map.Grew = Input.Grew();
    return Map;
}

}  // namespace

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

TByteClass ClassOf(uint8_t Byte) { return static_cast<TByteClass>(Classes[Byte]); }

int32_t LargestOrder(int32_t CellPixels)
{
    int32_t Order = 1;
    while ((int64_t{CellPixels} << (Order + 1)) + LegendRoom <= LargestSide)
        ++Order;
    return Order;
}

TCells ReadCells(const std::filesystem::path& Input, const TMapOptions& Options)
{
    TInput Source(Input, Options);
    return Lay(Source, Options);
}

TCells CellsOf(std::string_view Data, std::string_view Name, const TMapOptions& Options)
{
    TMemoryInput Source(Data, Name, Options);
    return Lay(Source, Options);
}

uint64_t HeldMargin(uint64_t Total) { return std::max(uint64_t{64} << 20, Total / 20); }

std::string BytesAt(const std::filesystem::path& Path, uint64_t Offset, size_t Count)
{
    const TDescriptor File(open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat Status {};
    if (File.Get() < 0 || fstat(File.Get(), &Status) != 0 || !S_ISREG(Status.st_mode))
        return {};
    std::string Bytes(Count, '\0');
    const ssize_t Got = pread(File.Get(), Bytes.data(), Count, static_cast<off_t>(Offset));
    Bytes.resize(Got > 0 ? static_cast<size_t>(Got) : 0);
    return Bytes;
}

}  // namespace maps
