#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Decides what the view may load: the documents of one folder, nothing else. A local address is
// judged by the bytes of its path, as the engine will open it, after links and "..": the real
// place counts, and a place that cannot be established is refused, never guessed. Only regular
// files of a sensible size are documents; a pipe, a socket or a device would hang the engine.
class CourseRules
{
public:
    enum class Place {
        Document,   // a regular file in the folder or below it
        Folder,     // the folder itself or one below it
        Missing,    // nothing there, or nothing that can be reached
        Outside,    // really somewhere else, or not a local file at all
        NotAFile,   // a pipe, a socket, a device
        TooLarge,   // a file no course document comes near
        NotShown,   // a document of a kind the view does not show (a PDF, an archive)
        Unreadable, // there, and not to be read by this user
        NoFolder,   // the course folder itself is not there
    };

    // The largest document or picture the view opens; the course's are under 100 KB.
    static constexpr qint64 MaxDocumentBytes = 50LL * 1024 * 1024;

    // The folder as a local file URL, which carries its path's bytes whatever they are.
    void setFolder(const QUrl& folder);
    bool hasFolder() const { return !m_folder.isEmpty(); }
    // The folder as it was given, for the student to be told where it should be.
    QString folderPath() const;

    // With realPlace, also where a local address really is, as it was judged.
    Place judge(const QUrl& url, QByteArray* realPlace = nullptr) const;
    // The same for a page to show in the view: a document the view cannot show (the engine would
    // only save it) is NotShown. Its pictures and stylesheets are judged by judge().
    Place judgeToShow(const QUrl& url, QByteArray* realPlace = nullptr) const;
    // What the engine may fetch for a page: documents of the folder, and data the page carries.
    bool mayFetch(const QUrl& url) const;

    // The bytes of a local address's path, as the engine opens it; empty for any other address.
    static QByteArray pathBytes(const QUrl& url);
    // The name of the file or folder an address leads to, as the student knows it: from the
    // address's own bytes; the whole address for one that is not local.
    static QString fileName(const QUrl& url);
    // Whether an address names a folder: its path ends in a separator.
    static bool isFolderAddress(const QUrl& url);
    // Lets go whoever waits to open one of these places for reading, where a place is now a pipe
    // in the course folder (the file swapped for one, or for a link to one, after it was judged):
    // it opens, and reads its end at once. A pipe elsewhere is another program's, and is left as
    // it is.
    void releasePipeReaders(const QList<QByteArray>& places) const;

    // The Russian page that lists a folder of the course given by its real place: its documents
    // and the folders in it, with no way up. Names that are not UTF-8 are shown with a replacement
    // character and still lead to their files; a link out of the course folder is named as one,
    // and nothing is read through it.
    QString folderListing(const QByteArray& folder) const;

private:
    bool isInside(const QByteArray& real) const
    {
        return !m_folder.isEmpty() && (real == m_folder || real.startsWith(m_folder + '/'));
    }

    QByteArray m_folder; // real place, no trailing separator; empty: nothing may load
    QByteArray m_givenFolder;
    bool m_folderUnreadable = false;
};

// The Russian page the view shows instead of a document it cannot show.
QString noticePage(const QString& title, const QString& text);
// The name a printout of a document is saved under, without its ".pdf": the document's title, or
// its file's name, made a plain visible file name: no leading dot, no characters that turn the
// direction of text, no separators or control characters, and not over MaxPrintNameLength.
inline constexpr int MaxPrintNameLength = 100;
QString printFileName(const QString& title, const QUrl& url);
// Why a document or a folder the student asked for is not shown, in Russian; empty for one that
// is. The name is the document's or the folder's; for NoFolder, the course folder's path.
QString refusalText(CourseRules::Place place, const QString& name, bool isFolder = false);
