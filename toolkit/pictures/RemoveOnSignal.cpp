// SPDX-License-Identifier: MIT
#include "toolkit/pictures/RemoveOnSignal.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace toolkit {
namespace {

// A handler may run on any thread at any moment, so the names are kept in
// fixed slots it can read without a lock: a slot's path is written before the
// slot is marked ready, and a handler reads only ready ones.
struct TSlot {
    std::atomic<int> State{0};  // 0 free, 1 being written, 2 ready
    bool Folder = false;
    char Path[4096] = {};
};
std::array<TSlot, 8> Slots;

// Signals whose default is to end the program; one caught removes the names
// first. Those a crash raises are left alone: nothing should run then.
constexpr std::array EndingSignals
    = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF};

void RemoveThenEnd(int Signal)
{
    for (TSlot& Slot : Slots)
        if (Slot.State.load(std::memory_order_acquire) == 2)
            Slot.Folder ? rmdir(Slot.Path) : unlink(Slot.Path);
    // The signal is held until the handler returns; then its default ends
    // the program, with the status that tells which signal it was.
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

}  // namespace

void HandleEndingSignals()
{
    static std::once_flag Installed;
    std::call_once(Installed, [] {
        // Only where nobody chose otherwise: an ignored signal stays ignored.
        for (const int Signal : EndingSignals) {
            struct sigaction Now {};
            if (sigaction(Signal, nullptr, &Now) != 0 || Now.sa_handler != SIG_DFL)
                continue;
            struct sigaction Action {};
            Action.sa_handler = RemoveThenEnd;
            Action.sa_flags = SA_RESTART;
            sigemptyset(&Action.sa_mask);
            sigaction(Signal, &Action, nullptr);
        }
        struct sigaction Now {};
        if (sigaction(SIGXFSZ, nullptr, &Now) == 0 && Now.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
    });
}

void TRemoveOnSignal::Keep(const std::filesystem::path& Path, TKind Kind)
{
    Release();
    HandleEndingSignals();
    const std::string& Name = Path.native();
    if (Name.size() >= sizeof(TSlot::Path))
        return;
    for (int I = 0; I < static_cast<int>(Slots.size()); ++I) {
        int Free = 0;
        TSlot& Slot = Slots[static_cast<size_t>(I)];
        if (!Slot.State.compare_exchange_strong(Free, 1, std::memory_order_acquire))
            continue;
        std::memcpy(Slot.Path, Name.c_str(), Name.size() + 1);
        Slot.Folder = Kind == TKind::Folder;
        Slot.State.store(2, std::memory_order_release);
        Slot_ = I;
        return;
    }
}

void TRemoveOnSignal::Release()
{
    if (Slot_ >= 0)
        Slots[static_cast<size_t>(Slot_)].State.store(0, std::memory_order_release);
    Slot_ = -1;
}

}  // namespace toolkit
