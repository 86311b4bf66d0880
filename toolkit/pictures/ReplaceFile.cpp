// SPDX-License-Identifier: MIT
#include "toolkit/pictures/ReplaceFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {
namespace {

// The reasons this file gives, for Qt's translation system.
struct TReplaceFileText {
    Q_DECLARE_TR_FUNCTIONS(ReplaceFile)
};

[[noreturn]] void FailWith(int Error) { throw EFileError(std::strerror(Error)); }

// What a name stands for, once every link in its last part is followed: the
// file a write replaces. Its folders may hold links too; the system follows
// those.
std::filesystem::path FollowLinks(std::filesystem::path Path)
{
    for (int Hops = 0; Hops < 40; ++Hops) {
        struct stat Status {};
        if (lstat(Path.c_str(), &Status) != 0) {
            if (errno == ENOENT)
                return Path;
            FailWith(errno);
        }
        if (!S_ISLNK(Status.st_mode))
            return Path;
        std::error_code Error;
        const std::filesystem::path Target = std::filesystem::read_symlink(Path, Error);
        if (Error)
            FailWith(Error.value());
        Path = Target.is_absolute() ? Target : Path.parent_path() / Target;
    }
    FailWith(ELOOP);
}

// A file the program may put in a regular file's place: none there yet, or a
// regular file it may write.
void CheckReplaceable(const std::filesystem::path& Path, struct stat& Status, bool& Exists)
{
    Exists = stat(Path.c_str(), &Status) == 0;
    if (!Exists) {
        if (errno != ENOENT)
            FailWith(errno);
        return;
    }
    if (S_ISDIR(Status.st_mode))
        throw EFileError(TReplaceFileText::tr("it is a folder").toStdString());
    if (S_ISFIFO(Status.st_mode))
        throw EFileError(TReplaceFileText::tr("it is a pipe, not a regular file").toStdString());
    if (S_ISSOCK(Status.st_mode))
        throw EFileError(TReplaceFileText::tr("it is a socket, not a regular file").toStdString());
    if (!S_ISREG(Status.st_mode))
        throw EFileError(TReplaceFileText::tr("it is a device, not a regular file").toStdString());
    // A file its owner made read-only stays so, as for any other program.
    if (access(Path.c_str(), W_OK) != 0)
        FailWith(errno);
}

// Six letters and digits, as mkstemp makes them.
std::string RandomLetters()
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string Text(6, ' ');
    for (char& C : Text)
        C = Letters[arc4random_uniform(sizeof Letters - 1)];
    return Text;
}

mode_t CurrentUmask()
{
    const mode_t Mask = umask(0);
    umask(Mask);
    return Mask;
}

}  // namespace

TReplaceFile::TReplaceFile(const std::filesystem::path& Path) : Target_(FollowLinks(Path))
{
    struct stat Status {};
    bool Exists = false;
    CheckReplaceable(Target_, Status, Exists);
    Folder_ = Target_.has_parent_path() ? Target_.parent_path() : ".";
    HandleEndingSignals();

    // A new file gets what any new file gets; one that replaces another
    // keeps its permissions and, where it may, owner.
    const mode_t Mode = Exists ? (Status.st_mode & 07777) : (0666 & ~CurrentUmask());
    File_ = open(Folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode);
    if (File_ < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            FailWith(errno);
        // A short name of its own, so that any name the folder takes can be replaced.
        std::string Name = (Folder_ / ".hilbert-XXXXXX").native();
        File_ = mkostemp(Name.data(), O_CLOEXEC);
        if (File_ < 0)
            FailWith(errno);
        Temporary_ = Name;
        Removal_.Keep(Temporary_, TRemoveOnSignal::TKind::File);
    }
    fchmod(File_, Mode);
    if (Exists) {
        [[maybe_unused]] const int Owned = fchown(File_, Status.st_uid, Status.st_gid);
    }
}

TReplaceFile::~TReplaceFile()
{
    if (File_ >= 0)
        close(File_);
    if (!Temporary_.empty())
        unlink(Temporary_.c_str());
}

// Gives a file made without a name a temporary one beside the target, which
// rename can then put in the target's place.
void TReplaceFile::Name()
{
    if (!Temporary_.empty())
        return;
    const std::string Own = "/proc/self/fd/" + std::to_string(File_);
    for (int Tries = 0; Tries < 100; ++Tries) {
        const std::string Name = (Folder_ / (".hilbert-" + RandomLetters())).native();
        Removal_.Keep(Name, TRemoveOnSignal::TKind::File);
        if (linkat(AT_FDCWD, Own.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW) == 0
            || linkat(File_, "", AT_FDCWD, Name.c_str(), AT_EMPTY_PATH) == 0) {
            Temporary_ = Name;
            return;
        }
        const int Error = errno;
        Removal_.Release();
        if (Error != EEXIST)
            FailWith(Error);
    }
    FailWith(EEXIST);
}

void TReplaceFile::Write(const void* Data, size_t Size)  // NOLINT(readability-make-member-function-const)
{
    const auto* Bytes = static_cast<const char*>(Data);
    while (Size > 0) {
        const ssize_t Written = write(File_, Bytes, Size);
        if (Written < 0) {
            if (errno == EINTR)
                continue;
            FailWith(errno);
        }
        Bytes += Written;
        Size -= static_cast<size_t>(Written);
    }
}

void TReplaceFile::Commit()
{
    // Some file systems learn only here that the disk is full.
    if (fsync(File_) != 0)
        FailWith(errno);
    Name();
    const int File = File_;
    File_ = -1;
    if (close(File) != 0)
        FailWith(errno);
    if (rename(Temporary_.c_str(), Target_.c_str()) != 0)
        FailWith(errno);
    Temporary_.clear();
    Removal_.Release();
    // The new name on the disk too; a folder that cannot be synced is no failure.
    if (const int Directory = open(Folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); Directory >= 0) {
        fsync(Directory);
        close(Directory);
    }
}

}  // namespace toolkit
