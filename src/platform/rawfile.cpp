#include "rawfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {
namespace {

// Moves n bytes by repeated calls of move (a pread or pwrite of the bytes from done on,
// giving what it moved); False when a call moves nothing or fails (an interrupted call
// is repeated).
template <class Move>
bool MoveAll(size_t n, Move move)
{
    size_t done = 0;
    while (done < n) {
        const ssize_t r = move(done);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        done += size_t(r);
    }
    return true;
}

} // namespace

Fd::~Fd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool Fd::close()
{
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
}

int OpenRegular(const QString &path, off_t &size)
{
    if (path.isEmpty())
        return -1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

bool ReadAt(int fd, char *buf, size_t n, off_t offset)
{
    return MoveAll(n, [&](size_t done) { return ::pread(fd, buf + done, n - done, offset + off_t(done)); });
}

bool WriteAt(int fd, const char *buf, size_t n, off_t offset)
{
    return MoveAll(n, [&](size_t done) { return ::pwrite(fd, buf + done, n - done, offset + off_t(done)); });
}

} // namespace rt
