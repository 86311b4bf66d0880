// SPDX-License-Identifier: MIT
#pragma once

// A file written whole or not at all. The new contents go to a temporary file
// beside the one they replace, which takes its place only once every byte has
// reached the disk; until then, and after any failure, the old file stands as
// it was and the temporary one is removed.
//
// QSaveFile does most of this, but not all: a write that fails when its last
// buffered bytes are flushed goes unnoticed, its temporary twin's name is
// longer than the file's, so names near the file system's limit cannot be
// replaced, and a name that is a device or a pipe is replaced by a regular
// file. Here only regular files are written: a name that is, or links to,
// anything else is refused untouched. A link to a regular file stays a link,
// and its target is replaced.
//
// Where the file system can hold a file without a name (Linux's O_TMPFILE),
// the new contents have none until they are complete, so that nothing is left
// even when the program is killed; elsewhere the temporary file is removed
// when a signal ends the program (TRemoveOnSignal).

#include "runtime/Exception.h"
#include "toolkit/pictures/RemoveOnSignal.h"

#include <cstddef>
#include <filesystem>

namespace toolkit {

// Why a file cannot be written: the system's reason, or ours.
class EFileError : public runtime::Exception {
public:
    using Exception::Exception;
};

class TReplaceFile {
public:
    // Checks that Path may be written and opens the temporary file.
    explicit TReplaceFile(const std::filesystem::path& Path);
    // Removes the temporary file unless it was committed.
    ~TReplaceFile();
    TReplaceFile(const TReplaceFile&) = delete;
    TReplaceFile& operator=(const TReplaceFile&) = delete;

    void Write(const void* Data, size_t Size);  // NOLINT(readability-make-member-function-const): it writes the file

    // Puts the file in Path's place, once it is on the disk.
    void Commit();

private:
    void Name();

    std::filesystem::path Target_;
    std::filesystem::path Folder_;
    std::filesystem::path Temporary_;  // empty while the file has no name
    TRemoveOnSignal Removal_;
    int File_ = -1;
};

}  // namespace toolkit
