#include "platform/files/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pf::files {

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

const QString kNotRegular = QStringLiteral("不是普通文件");

// Write all of `bytes` to a descriptor from its start and cut what follows.
bool writeAll(int fd, const QByteArray& bytes, QString* error)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(error, systemReason(n < 0 ? errno : ENOSPC));
        done += n;
    }
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        return fail(error, systemReason(errno));
    return true;
}

} // namespace

int openRegularFile(const QString& path, QString* error)
{
    // Non-blocking open: a pipe without a writer would otherwise wait for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        fail(error, systemReason(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fail(error, kNotRegular);
        return -1;
    }
    return fd;
}

std::optional<QByteArray> readRegularFile(const QString& path, QString* error, qint64 maxBytes)
{
    const int fd = openRegularFile(path, error);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() <= maxBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(error, systemReason(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, qsizetype(std::min<qint64>(n, maxBytes + 1 - bytes.size())));
    }
    ::close(fd);
    return bytes;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Write through a link to the file it names, as an editor would.
    const QFileInfo link(path);
    const QString target = link.isSymLink() && link.exists() ? link.canonicalFilePath() : path;
    const QByteArray native = QFile::encodeName(target);
    struct stat existing {};
    const bool exists = ::stat(native.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return fail(error, kNotRegular);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

    if (::access(folder.constData(), W_OK) == 0) {
        QByteArray temporary = native + ".XXXXXX";
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0)
            return fail(error, systemReason(errno));
        if (exists) {
            // The new file takes the old one's place with its owner, group and
            // mode, as far as this user may give them.
            if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
                (void)!::fchown(fd, uid_t(-1), existing.st_gid);
            ::fchmod(fd, existing.st_mode & 07777);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0666 & ~mask);
        }
        const bool written = writeAll(fd, bytes, error);
        ::close(fd);
        if (written && ::rename(temporary.constData(), native.constData()) == 0)
            return true;
        if (written)
            fail(error, systemReason(errno));
        ::unlink(temporary.constData());
        return false;
    }
    if (!exists)
        return fail(error, systemReason(EACCES));
    // The folder is closed to us but the file is open: write it where it stands.
    const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(error, systemReason(errno));
    const bool ok = writeAll(fd, bytes, error);
    ::close(fd);
    return ok;
}

} // namespace pf::files
