// SPDX-License-Identifier: MIT
// Room to start in, made sure of before any library starts. The libraries
// the program is linked with allocate as they start, and some cannot fail:
// under a tight limit on the address space Qt's own start-up aborts with an
// exception that nothing can catch, libgomp ends the process, and fontconfig
// crashes reading its configuration. Whether the room is there is asked
// first, before any of them runs, and without it the program ends at once
// with the message it gives for too little memory to start: nothing of it
// has started yet that main would own.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace {

// What starting takes beyond the libraries as the loader mapped them, with
// room to spare: a drawing at the window's size started in about 4 MB more.
constexpr size_t StartingRoom = size_t{16} << 20;

void MakeSureOfStartingRoom(int, char**, char**)
{
    // Counted against a limit on the address space and on data alike, and
    // given back at once: no page of it is touched.
    void* Room
        = mmap(nullptr, StartingRoom, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (Room != MAP_FAILED) {
        munmap(Room, StartingRoom);
        return;
    }
    static const char Message[] = "hilbert: There is not enough memory to start.\n";
    [[maybe_unused]] const ssize_t Written = write(STDERR_FILENO, Message, sizeof Message - 1);
    _exit(1);
}

}  // namespace

// Run by the dynamic loader before the initialisers of every library.
[[gnu::section(".preinit_array"), gnu::used]] static void (*const StartingRoomCheck)(int, char**, char**)
    = MakeSureOfStartingRoom;
