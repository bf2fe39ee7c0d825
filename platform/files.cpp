/*
 * Opens a file for reading only after fstat shows it is regular; the non-blocking open keeps a
 * FIFO from stalling, and errno is left for open_regular_reason.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FILE *open_regular(const std::string &path, bool *missing)
{
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (missing)
        *missing = fd < 0 && (errno == ENOENT || errno == ENOTDIR);
    if (fd < 0)
        return nullptr;
    struct stat st;
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    FILE *f = regular ? fdopen(fd, "rb") : nullptr;
    if (!f) {
        // Saved before close, which may change errno; 0 marks a non-regular file for
        // open_regular_reason.
        int reason = regular ? errno : 0;
        close(fd);
        errno = reason;
    }
    return f;
}

const char *open_regular_reason() { return errno ? strerror(errno) : "not a regular file"; }
