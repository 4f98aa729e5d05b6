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
        Document, // a regular file in the folder or below it
        Folder,   // the folder itself or one below it
        Missing,  // nothing there, or nothing that can be reached
        Outside,  // really somewhere else, or not a local file at all
        NotAFile, // a pipe, a socket, a device
        TooLarge, // a file no course document comes near
        NotShown, // a document of a kind the view does not show (a PDF, an archive)
    };

    // The largest document or picture the view opens; the course's are under 100 KB.
    static constexpr qint64 MaxDocumentBytes = 50LL * 1024 * 1024;

    // The folder as a local file URL, which carries its path's bytes whatever they are.
    void setFolder(const QUrl& folder);
    bool hasFolder() const { return !m_folder.isEmpty(); }

    // With realPlace, also where a local address really is, as it was judged.
    Place judge(const QUrl& url, QByteArray* realPlace = nullptr) const;
    // The same for a page to show in the view: a document the view cannot show (the engine would
    // only save it) is NotShown. Its pictures and stylesheets are judged by judge().
    Place judgeToShow(const QUrl& url) const;
    // What the engine may fetch for a page: documents of the folder, and data the page carries.
    bool mayFetch(const QUrl& url) const;

    // The bytes of a local address's path, as the engine opens it; empty for any other address.
    static QByteArray pathBytes(const QUrl& url);
    // Where a path really is, links and ".." resolved by the system on the exact bytes; empty
    // when that cannot be established.
    static QByteArray realPlace(const QByteArray& path);
    // The name of the file an address leads to, as the student knows it: from the address's own
    // bytes; the whole address for one that is not local.
    static QString fileName(const QUrl& url);
    // Lets go whoever waits to open one of these places for reading, where a place is now a pipe
    // (a link swapped to one after it was judged), or a pipe beside it: it opens, and reads its
    // end at once.
    static void releasePipeReaders(const QList<QByteArray>& places);

private:
    QByteArray m_folder; // real place, no trailing separator; empty: nothing may load
};

// The Russian page that lists a folder given by its real place: its documents and the folders in
// it, with no way up. Names that are not UTF-8 are shown with a replacement character and still
// lead to their files.
QString folderListing(const QByteArray& folder);
// The Russian page the view shows instead of a document it cannot show.
QString noticePage(const QString& title, const QString& text);
// The name a printout of a document is saved under, without its ".pdf": the document's title, or
// its file's name, made a plain visible file name: no leading dot, no characters that turn the
// direction of text, no separators or control characters, and not over MaxPrintNameLength.
inline constexpr int MaxPrintNameLength = 100;
QString printFileName(const QString& title, const QUrl& url);
// Why a document the student asked for is not shown, in Russian; empty for a document that is.
QString refusalText(CourseRules::Place place, const QString& name);
