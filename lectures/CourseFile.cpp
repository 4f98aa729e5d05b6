#include "lectures/CourseFile.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray realPlace(const QByteArray& path)
{
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.constData(), nullptr), &std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

CourseFile readCourseFile(const QByteArray& folder, const QByteArray& relative, qint64 maxBytes)
{
    using Status = CourseFile::Status;
    if (folder.isEmpty() || relative.isEmpty() || folder.contains('\0') || relative.contains('\0'))
        return {Status::Absent, {}};
    const QByteArray path = folder + '/' + relative;
    struct stat status
    {
    };
    if (::lstat(path.constData(), &status) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? Status::Absent : Status::Unreadable, {}};

    const QByteArray realFolder = realPlace(folder);
    const QByteArray real = realPlace(path);
    if (realFolder.isEmpty() || real.isEmpty())
        return {Status::Unreadable, {}};
    if (!real.startsWith(realFolder + '/'))
        return {Status::Outside, {}};

    // The real place has no link left in it: one that appears there now is not followed.
    const Descriptor file(::open(real.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return {errno == ENOENT ? Status::Absent : Status::Unreadable, {}};
    if (::fstat(file.get(), &status) != 0)
        return {Status::Unreadable, {}};
    if (!S_ISREG(status.st_mode))
        return {Status::NotAFile, {}};
    if (status.st_size > maxBytes)
        return {Status::TooLarge, {}};

    // The size may have changed since: read no more than one byte past the limit.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, '\0');
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > maxBytes)
                return {Status::TooLarge, {}};
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, maxBytes + 1));
            if (done == bytes.size())
                return {Status::TooLarge, {}};
        }
        const ssize_t got = ::read(file.get(), bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Status::Unreadable, {}};
        if (got == 0)
            break;
        done += got;
    }
    bytes.resize(done);
    return {Status::Read, bytes};
}
