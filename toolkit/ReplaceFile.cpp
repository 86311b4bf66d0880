// SPDX-License-Identifier: MIT
#include "toolkit/ReplaceFile.h"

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
struct TText {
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
        throw EFileError(TText::tr("it is a folder").toStdString());
    if (S_ISFIFO(Status.st_mode))
        throw EFileError(TText::tr("it is a pipe, not a regular file").toStdString());
    if (S_ISSOCK(Status.st_mode))
        throw EFileError(TText::tr("it is a socket, not a regular file").toStdString());
    if (!S_ISREG(Status.st_mode))
        throw EFileError(TText::tr("it is a device, not a regular file").toStdString());
    // A file its owner made read-only stays so, as for any other program.
    if (access(Path.c_str(), W_OK) != 0)
        FailWith(errno);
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

    // A short name of its own, so that any name the folder takes can be replaced.
    const std::filesystem::path Folder = Target_.has_parent_path() ? Target_.parent_path() : ".";
    std::string Name = (Folder / ".hilbert-XXXXXX").native();
    File_ = mkostemp(Name.data(), O_CLOEXEC);
    if (File_ < 0)
        FailWith(errno);
    Temporary_ = Name;

    // The new file keeps the old one's permissions and, where it may, owner;
    // a new one gets what any new file gets.
    if (Exists) {
        fchmod(File_, Status.st_mode & 07777);
        [[maybe_unused]] const int Owned = fchown(File_, Status.st_uid, Status.st_gid);
    } else {
        fchmod(File_, 0666 & ~CurrentUmask());
    }
}

TReplaceFile::~TReplaceFile()
{
    if (File_ >= 0) {
        close(File_);
        unlink(Temporary_.c_str());
    }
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
    const int File = File_;
    File_ = -1;
    if (close(File) != 0) {
        const int Error = errno;
        unlink(Temporary_.c_str());
        FailWith(Error);
    }
    if (rename(Temporary_.c_str(), Target_.c_str()) != 0) {
        const int Error = errno;
        unlink(Temporary_.c_str());
        FailWith(Error);
    }
    // The new name on the disk too; a folder that cannot be synced is no failure.
    const std::filesystem::path Folder = Target_.has_parent_path() ? Target_.parent_path() : ".";
    if (const int Directory = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); Directory >= 0) {
        fsync(Directory);
        close(Directory);
    }
}

}  // namespace toolkit
