// Byte-exact reads and writes of a file through its descriptor, for the routines that
// look at or change a few bytes of a media file in place (its tags).
#pragma once

#include <QString>
#include <sys/types.h>

namespace rt {

// A file descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd();
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now; False when closing reports an error (data not written).
    bool close();

private:
    int fd_;
};

// The file opened for reading without waiting (a named pipe must not hold the
// program until someone writes), when it is a regular file; its size in size. -1
// otherwise.
int OpenRegular(const QString &path, off_t &size);

// Reads exactly n bytes at offset; False on a short read or an error. An interrupted
// call is repeated.
bool ReadAt(int fd, char *buf, size_t n, off_t offset);

// Writes exactly n bytes at offset; False on a short write or an error. An interrupted
// call is repeated.
bool WriteAt(int fd, const char *buf, size_t n, off_t offset);

} // namespace rt
