// SPDX-License-Identifier: MIT
// A map's input read from a file, standard input or a device, and held
// where its length shows only at its end.
#include "maps/Input.h"

#include "toolkit/pictures/Messages.h"
#include "toolkit/pictures/PictureFile.h"

#include <QLocale>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace maps::reading {
namespace {

// Input whose length is known only at its end is held in memory up to this,
// and beyond it in a temporary file without a name.
constexpr size_t HeldInMemory = size_t{32} << 20;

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

}  // namespace

std::string Say(const QString& Text) { return Text.toStdString(); }

int32_t OrderFor(uint64_t Units, int32_t Largest)
{
    int32_t Order = 1;
    while (Order < Largest && Cells(Order) < Units)
        ++Order;
    return Order;
}

void StopIfAsked(const std::stop_token& Stop)
{
    if (Stop.stop_requested())
        throw EMapCancelled("The map was cancelled");
}

TInput::TInput(const std::filesystem::path& Path, const TMapOptions& Options)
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

bool TInput::Grew() const
{
    struct stat Status {};
    return Opened_ && fstat(Fd_, &Status) == 0 && static_cast<uint64_t>(Status.st_size) > *Opened_;
}

uint64_t TInput::LineAfter(uint64_t From)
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

void TInput::Fail(int Error) const
{
    throw EMapError(Say(TText::tr("%1 cannot be read: %2").arg(Name_, QString::fromLocal8Bit(std::strerror(Error)))));
}

void TInput::Hold()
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

size_t TInput::ReadAt(uint64_t At, uint8_t* Into, size_t Most) const
{
    for (;;) {
        const ssize_t N = pread(Fd_, Into, Most, static_cast<off_t>(At));
        if (N >= 0)
            return static_cast<size_t>(N);
        if (errno != EINTR)
            Fail(errno);
    }
}

ssize_t TInput::ReadChunk(uint8_t* Into, size_t Most) { return ReadSome(Fd_, Into, Most, Polled_ ? &Stop_ : nullptr); }

void TInput::Spill(const std::vector<uint8_t>& Held, const uint8_t* More, size_t MoreSize)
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
                throw EMapError(Say(TText::tr("%1 is too long to hold in %2: it would leave less than %3 free there")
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

TMemoryInput::TMemoryInput(std::string_view Data, std::string_view Name, const TMapOptions& Options)
    : Data_(Data),
      Name_(QLatin1Char('"') + QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size())) + QLatin1Char('"')),
      Stop_(Options.Stop)
{}

uint64_t TMemoryInput::LineAfter(uint64_t From) const
{
    if (From == 0)
        return 0;
    const size_t End = Data_.find('\n', From - 1);
    return End == std::string_view::npos ? Data_.size() : End + 1;
}

}  // namespace maps::reading
