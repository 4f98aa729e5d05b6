#pragma once

#include <QByteArray>

// A file of the course folder, read only where it really is inside the folder and only if it is
// a plain file: a link is judged by where it leads, a pipe, a device or a socket is never read
// (reading one could wait for ever), and the file is opened without waiting and checked on the
// descriptor it was opened as, so that a name swapped meanwhile cannot lead elsewhere.
struct CourseFile
{
    enum class Status {
        Read,       // bytes holds the whole file
        Absent,     // nothing of that name
        Outside,    // it leads out of the course folder
        NotAFile,   // a folder, a pipe, a device, a socket
        TooLarge,   // larger than was asked for
        Unreadable, // there, but it cannot be read (no permission, a broken link)
    };
    Status status = Status::Absent;
    QByteArray bytes;
};

// folder: the course folder's path; relative: a path inside it, with "/" between folders.
CourseFile readCourseFile(const QByteArray& folder, const QByteArray& relative, qint64 maxBytes);
