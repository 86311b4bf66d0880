// SPDX-License-Identifier: MIT
#pragma once

// A file system of its own, small enough to fill: a tmpfs mounted on a
// scratch folder, for tests of a disk that is full. Only root may mount one;
// elsewhere Mounted() is false, and the test skips.

#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

class TSmallFileSystem {
public:
    explicit TSmallFileSystem(const char* Size = "512k")
    {
        Mounted_ = Folder_.isValid() && geteuid() == 0
                   && mount("tmpfs", Folder_.path().toLocal8Bit().constData(), "tmpfs", 0,
                            (std::string("size=") + Size).c_str())
                          == 0;
    }
    ~TSmallFileSystem()
    {
        if (Mounted_)
            umount2(Folder_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    TSmallFileSystem(const TSmallFileSystem&) = delete;
    TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;

    bool Mounted() const { return Mounted_; }
    QString Path() const { return Folder_.path(); }
    QString FilePath(const QString& Name) const { return Folder_.filePath(Name); }

    // Fills it with a file named "filler", then frees Free bytes of it again.
    void Fill(off_t Free = 0) const
    {
        const int File = open(FilePath("filler").toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::vector<char> Zeros(65536, 0);
        off_t Size = 0;
        for (;;) {
            const ssize_t Written = write(File, Zeros.data(), Zeros.size());
            if (Written <= 0)
                break;
            Size += Written;
        }
        if (Free > 0) [[maybe_unused]]
            const int Truncated = ftruncate(File, Size > Free ? Size - Free : 0);
        close(File);
    }

private:
    QTemporaryDir Folder_;
    bool Mounted_ = false;
};
