/*
 * Opens and reads regular files only, with a limit on size. A path is first resolved by realPlace,
 * the constructor then opens the resulting place without following links, and contents joins these
 * steps with a bounded read.
 */
#include "files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Status statusOfError(int error)
{
    return error == EACCES || error == EPERM ? RegularFile::Status::Unreadable : RegularFile::Status::Missing;
}

} // namespace

QByteArray realPlace(const QByteArray& path)
{
    // A zero byte would end the C string early and name another file.
    if (path.isEmpty() || path.contains('\0')) {
        errno = ENOENT;
        return {};
    }
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.constData(), nullptr), &std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

RegularFile::RegularFile(const QByteArray& place)
{
    struct stat found
    {
    };
    if (place.isEmpty() || place.contains('\0')) {
        m_status = Status::Missing;
        return;
    }
    if (::lstat(place.constData(), &found) != 0) {
        m_status = statusOfError(errno);
        return;
    }
    if (!S_ISREG(found.st_mode)) {
        // The place is expected to be resolved already, so a link found here counts as missing.
        m_status = S_ISLNK(found.st_mode) ? Status::Missing : Status::NotAFile;
        return;
    }
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the name since lstat.
    const int descriptor =
        ::open(place.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        m_status = errno == ELOOP ? Status::Missing : statusOfError(errno);
        return;
    }
    struct stat opened
    {
    };
    // Checked again on the descriptor, since the name may have changed hands between the two
    // calls.
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        m_status = Status::NotAFile;
        return;
    }
    m_descriptor = descriptor;
    m_size = opened.st_size;
    m_status = Status::Open;
}

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QByteArray RegularFile::read(qint64 maxBytes)
{
    QByteArray data;
    if (m_descriptor < 0 || maxBytes <= 0)
        return data;
    // Read by pieces: a file of the system's says nothing of its size beforehand.
    constexpr qint64 Piece = 64 * 1024;
    while (data.size() < maxBytes) {
        const qsizetype at = data.size();
        data.resize(at + std::min(Piece, maxBytes - at));
        const ssize_t got = ::read(m_descriptor, data.data() + at, static_cast<size_t>(data.size() - at));
        if (got < 0 && errno == EINTR) {
            // Drops the unfilled piece before trying again.
            data.truncate(at);
            continue;
        }
        data.truncate(at + std::max<ssize_t>(got, 0));
        if (got <= 0)
            break;
    }
    return data;
}

std::optional<QByteArray> RegularFile::contents(const QByteArray& path, qint64 maxBytes)
{
    RegularFile file(realPlace(path));
    if (!file.isOpen() || file.size() > maxBytes)
        return std::nullopt;
    // One byte beyond the limit shows that there is more, even where the reported size was 0: with
    // a limit of 100, getting 101 bytes means too large.
    QByteArray data = file.read(maxBytes + 1);
    if (data.size() > maxBytes)
        return std::nullopt;
    return data;
}
