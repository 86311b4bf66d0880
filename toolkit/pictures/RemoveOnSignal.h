// SPDX-License-Identifier: MIT
#pragma once

// Names that a signal ending the program must not leave behind: a temporary
// file while it is being put in place, the private runtime folder of a
// drawing without a display. While one is kept here, a signal whose default
// is to end the program (SIGTERM, SIGINT, SIGHUP and the like) first removes
// it, then ends the program as the signal demands. A file-size limit makes a
// write fail with "File too large" instead of ending the program.

#include <filesystem>

namespace toolkit {

class TRemoveOnSignal {
public:
    enum class TKind { File, Folder };

    TRemoveOnSignal() = default;
    TRemoveOnSignal(const std::filesystem::path& Path, TKind Kind) { Keep(Path, Kind); }
    ~TRemoveOnSignal() { Release(); }
    TRemoveOnSignal(const TRemoveOnSignal&) = delete;
    TRemoveOnSignal& operator=(const TRemoveOnSignal&) = delete;

    // Removes Path if a signal ends the program from now on, until Release.
    void Keep(const std::filesystem::path& Path, TKind Kind);
    // Path is no longer the program's to remove.
    void Release();

private:
    int Slot_ = -1;
};

// Installs the handlers; Keep does so too. A write under a file-size limit
// then fails with EFBIG rather than ending the program.
void HandleEndingSignals();

}  // namespace toolkit
