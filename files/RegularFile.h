#pragma once

#include <QByteArray>

#include <optional>

// Where a path really is: links and ".." resolved by the system on its exact bytes; empty when
// that cannot be established, with errno saying why.
QByteArray realPlace(const QByteArray& path);

// A regular file opened for reading at its real place, so that nothing on the way can make the
// window's thread wait: a pipe would wait for a writer, a device or a socket for whatever it
// serves. Such a thing is never opened where it is found, and one swapped in at the very moment
// of the opening is opened without waiting and told by the open descriptor itself, never by its
// path looked up again. A link at the place is not followed: the place is given as realPlace()
// gave it, and a link there now is a change since.
class RegularFile
{
public:
    enum class Status {
        Open,
        Missing,    // nothing there, or something else than was judged
        NotAFile,   // a pipe, a socket, a device, a folder
        Unreadable, // there, and not to be read by this user
    };

    explicit RegularFile(const QByteArray& realPlace);
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    Status status() const { return m_status; }
    bool isOpen() const { return m_status == Status::Open; }
    // Its size as the open file says; a file of the system's (under /proc) says 0 and still holds
    // something.
    qint64 size() const { return m_size; }
    // Up to maxBytes from where the last read ended, the file's start at first.
    QByteArray read(qint64 maxBytes);

    // The contents of the regular file a path leads to, where it holds at most maxBytes: the path
    // judged once, and only its real place opened. Nothing for anything else, for a file that
    // cannot be read, and for a larger one: a note that should be small and is not is no note.
    static std::optional<QByteArray> contents(const QByteArray& path, qint64 maxBytes);

private:
    int m_descriptor = -1;
    Status m_status = Status::Missing;
    qint64 m_size = 0;
};
