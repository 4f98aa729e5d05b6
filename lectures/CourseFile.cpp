/*
 * Reads one file of a folder in stages, and each stage can end the read with a status of its own:
 * the name is looked up, the real places of folder and file are compared, the file is opened, and
 * the limit is checked both on its size and on the bytes that came.
 */
#include "lectures/CourseFile.h"

#include "files/RegularFile.h"

#include <cerrno>

#include <sys/stat.h>

CourseFile readCourseFile(const QByteArray& folder, const QByteArray& relative, qint64 maxBytes)
{
    using Status = CourseFile::Status;
    if (folder.isEmpty() || relative.isEmpty() || folder.contains('\0') || relative.contains('\0'))
        return {Status::Absent, {}};
    const QByteArray path = folder + '/' + relative;
    struct stat status
    {
    };
    // lstat does not follow a link at the end of the path, so a broken link passes here and ends
    // below as Unreadable, not as Absent.
    if (::lstat(path.constData(), &status) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? Status::Absent : Status::Unreadable, {}};

    const QByteArray realFolder = realPlace(folder);
    const QByteArray real = realPlace(path);
    if (realFolder.isEmpty() || real.isEmpty())
        return {Status::Unreadable, {}};
    // The added slash keeps a neighbour out: /a/course2/x begins with "/a/course" but not with
    // "/a/course/".
    if (!real.startsWith(realFolder + '/'))
        return {Status::Outside, {}};

    RegularFile file(real);
    switch (file.status()) {
    case RegularFile::Status::Open:
        break;
    case RegularFile::Status::Missing:
        return {Status::Absent, {}};
    case RegularFile::Status::NotAFile:
        return {Status::NotAFile, {}};
    case RegularFile::Status::Unreadable:
        return {Status::Unreadable, {}};
    }
    if (file.size() > maxBytes)
        return {Status::TooLarge, {}};
    // The size may have changed since: read no more than one byte past the limit.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return {Status::TooLarge, {}};
    return {Status::Read, bytes};
}
