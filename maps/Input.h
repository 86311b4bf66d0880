// SPDX-License-Identifier: MIT
#pragma once

// The input of a map, as the readers of each kind take it: a file, standard
// input or bytes held in memory, given chunk by chunk. Only the readers in
// this folder include it.

#include "maps/DataMap.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace maps::reading {

struct TText {
    Q_DECLARE_TR_FUNCTIONS(Map)
};

std::string Say(const QString& Text);

inline constexpr size_t ChunkSize = size_t{1} << 20;

// An input at least this long is read in two halves at once, where the
// kind allows it and the processor has two cores.
inline constexpr uint64_t SplitFrom = uint64_t{8} << 20;

// The cells of a map of Order.
inline uint64_t Cells(int32_t Order) { return uint64_t{1} << (2 * Order); }

// The smallest order whose cells hold Units one each, within Largest.
int32_t OrderFor(uint64_t Units, int32_t Largest);

inline uint64_t Ceiling(uint64_t A, uint64_t B) { return A / B + (A % B != 0); }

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

// Throws EMapCancelled where a stop was asked for.
void StopIfAsked(const std::stop_token& Stop);

// The input: a file or standard input, its bytes given chunk by chunk to
// Take, once; Take returns whether to go on. Where Sized, its length is
// known before the first chunk: input of unknown length (a pipe) is held
// until its end first.
class TInput {
public:
    TInput(const std::filesystem::path& Path, const TMapOptions& Options);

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
                return Take(std::string_view(reinterpret_cast<const char*>(Data), N));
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
            if (!Take(std::string_view(reinterpret_cast<const char*>(Chunk.data()), N)))
                return;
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
    bool Grew() const;

    // Where the first line that starts at or after From starts, after
    // SizeKnown: the length where none does.
    uint64_t LineAfter(uint64_t From);

private:
    [[noreturn]] void Fail(int Error) const;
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
    void Hold();
    void Spill(const std::vector<uint8_t>& Held, const uint8_t* More, size_t MoreSize);

    std::string_view HeldText() const { return {reinterpret_cast<const char*>(Held_->data()), Held_->size()}; }

    // Up to Most bytes from At on, as many as one read gives; 0 at the end.
    size_t ReadAt(uint64_t At, uint8_t* Into, size_t Most) const;

    // Gives each chunk read from the input to Take, until its end or until
    // Take returns false.
    template <class TTake>
    void EachChunk(TTake&& Take)
    {
        std::vector<uint8_t> Chunk(ChunkSize);
        for (;;) {
            StopIfAsked(Stop_);
            const ssize_t N = ReadChunk(Chunk.data(), Chunk.size());
            if (N < 0)
                Fail(errno);
            if (N == 0 || !Take(Chunk.data(), static_cast<size_t>(N)))
                return;
        }
    }
    ssize_t ReadChunk(uint8_t* Into, size_t Most);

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
    TMemoryInput(std::string_view Data, std::string_view Name, const TMapOptions& Options);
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
            if (!Take(Data_.substr(At, std::min<uint64_t>(ChunkSize, To - At))))
                return;
        }
    }
    void Told() const {}
    void ReadTwice() {}
    std::optional<uint64_t> SizeKnown() const { return Data_.size(); }
    bool Grew() const { return false; }
    uint64_t LineAfter(uint64_t From) const;

private:
    std::string_view Data_;
    QString Name_;
    std::stop_token Stop_;
};

}  // namespace maps::reading
