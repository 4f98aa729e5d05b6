#include "webview/CourseRules.h"

#include "files/RegularFile.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString sizeText(qint64 bytes)
{
    const QLocale russian(QLocale::Russian);
    if (bytes < 1024)
        return u"%1 байт"_s.arg(bytes);
    if (bytes < 1024 * 1024)
        return u"%1 КБ"_s.arg(russian.toString(bytes / 1024.0, 'f', 1));
    return u"%1 МБ"_s.arg(russian.toString(bytes / (1024.0 * 1024.0), 'f', 1));
}

const QString PageStyle = uR"(
body { font-family: Arial, "Liberation Sans", Helvetica, sans-serif; margin: 0; padding: 1em;
       color: #1e2a1e; background: #fbfcf8; line-height: 1.4; }
h1 { font-size: 1.3em; color: #2f5d2f; margin: 0 0 .6em; }
table { border-collapse: collapse; width: 100%; }
th, td { text-align: left; padding: .3em .4em; border-bottom: 1px solid #d7e0d0; vertical-align: top;
         overflow-wrap: anywhere; }
th { font-weight: normal; color: #5b6b5b; }
td.size, td.date { white-space: nowrap; color: #5b6b5b; }
a { color: #2f5d2f; }
)"_s;

QString page(const QString& title, const QString& body)
{
    return uR"(<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>%1</title>)"
           uR"(<style>%2</style></head><body><h1>%1</h1>%3</body></html>)"_s.arg(title.toHtmlEscaped(),
                                                                                 PageStyle, body);
}

// What the rows of a listing may take, percent-encoded, leaving room for the rest of the page.
constexpr qsizetype MaxListingBytes = 1800 * 1024;

// How many bytes of a file without a telling name decide what it is, as the engine reads them.
constexpr qint64 TypeSniffBytes = 16 * 1024;

struct ListedEntry
{
    enum class Kind { File, Folder, Outside, Unreadable };
    QByteArray name;
    QString shownName;
    Kind kind = Kind::File;
    qint64 size = 0;
    qint64 modified = 0; // seconds since the epoch
    bool isFolder() const { return kind == Kind::Folder; }
};

} // namespace

void CourseRules::setFolder(const QUrl& folder)
{
    m_givenFolder = pathBytes(folder);
    m_folder = realPlace(m_givenFolder);
    m_folderUnreadable = m_folder.isEmpty() && errno == EACCES;
    while (m_folder.size() > 1 && m_folder.endsWith('/'))
        m_folder.chop(1);
}

QString CourseRules::folderPath() const
{
    QByteArray path = m_givenFolder;
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return QFile::decodeName(path);
}

QByteArray CourseRules::pathBytes(const QUrl& url)
{
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == u"localhost"))
        return {};
    // Decoded once from the address's own encoding, as the engine does: a byte that is not UTF-8
    // stays that byte, where the address's text would hold a replacement character.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QString CourseRules::fileName(const QUrl& url)
{
    QByteArray path = pathBytes(url);
    if (path.isEmpty())
        return url.toDisplayString();
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
}

bool CourseRules::isFolderAddress(const QUrl& url)
{
    return pathBytes(url).endsWith('/');
}

void CourseRules::releasePipeReaders(const QList<QByteArray>& places) const
{
    for (const QByteArray& place : places) {
        // Where the place leads now: a link may have been put in its stead since the engine was
        // sent there.
        const QByteArray real = realPlace(place);
        if (!isInside(real))
            continue;
        struct stat status
        {
        };
        if (::lstat(real.constData(), &status) != 0 || !S_ISFIFO(status.st_mode))
            continue;
        // Opened for writing without waiting, it opens only where a reader waits, and lets it go;
        // closed at once, it gives the reader an end of file.
        const int descriptor = ::open(real.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

CourseRules::Place CourseRules::judge(const QUrl& url, QByteArray* realPlaceOut) const
{
    const QByteArray path = pathBytes(url);
    if (path.isEmpty())
        return Place::Outside;
    if (m_folder.isEmpty()) // no course folder here: no document of it either
        return m_folderUnreadable ? Place::Unreadable : Place::NoFolder;
    const QByteArray real = realPlace(path);
    const bool forbidden = real.isEmpty() && errno == EACCES;
    if (realPlaceOut)
        *realPlaceOut = real;
    if (real.isEmpty())
        return forbidden ? Place::Unreadable : Place::Missing;
    if (!isInside(real))
        return Place::Outside;
    // The real place itself, never a link: one put there since it was resolved is a change, and
    // is not followed.
    struct stat status
    {
    };
    if (::lstat(real.constData(), &status) != 0)
        return errno == EACCES ? Place::Unreadable : Place::Missing;
    if (S_ISDIR(status.st_mode))
        return ::access(real.constData(), R_OK | X_OK) == 0 ? Place::Folder : Place::Unreadable;
    if (S_ISLNK(status.st_mode))
        return Place::Missing;
    if (!S_ISREG(status.st_mode))
        return Place::NotAFile;
    if (status.st_size > MaxDocumentBytes)
        return Place::TooLarge;
    if (::access(real.constData(), R_OK) != 0)
        return Place::Unreadable;
    return Place::Document;
}

CourseRules::Place CourseRules::judgeToShow(const QUrl& url, QByteArray* realPlaceOut) const
{
    QByteArray real;
    const Place place = judge(url, &real);
    if (realPlaceOut)
        *realPlaceOut = real;
    if (place != Place::Document)
        return place;
    // What the engine shows by itself: pages, text and pictures. Told as the engine tells it, by
    // the name and, where that says nothing, by the first bytes: of the real place just judged,
    // opened only as a regular file. The name the student chose may lead elsewhere by now.
    const QMimeDatabase types;
    const QString name = QFile::decodeName(real.mid(real.lastIndexOf('/') + 1));
    const QList<QMimeType> byName = types.mimeTypesForFileName(name);
    QMimeType type;
    if (byName.size() == 1) {
        type = byName.first();
    } else {
        RegularFile file(real);
        switch (file.status()) {
        case RegularFile::Status::Open:
            break;
        case RegularFile::Status::Missing:
            return Place::Missing;
        case RegularFile::Status::NotAFile:
            return Place::NotAFile;
        case RegularFile::Status::Unreadable:
            return Place::Unreadable;
        }
        type = types.mimeTypeForFileNameAndData(name, file.read(TypeSniffBytes));
    }
    static const QStringList shown{u"text/html"_s,
                                   u"application/xhtml+xml"_s,
                                   u"image/svg+xml"_s,
                                   u"image/png"_s,
                                   u"image/jpeg"_s,
                                   u"image/gif"_s,
                                   u"image/webp"_s,
                                   u"image/bmp"_s,
                                   u"image/vnd.microsoft.icon"_s,
                                   u"image/avif"_s,
                                   u"application/xml"_s};
    if (type.inherits(u"text/plain"_s) ||
        std::any_of(shown.begin(), shown.end(), [&](const QString& name) { return type.inherits(name); }))
        return Place::Document;
    return Place::NotShown;
}

bool CourseRules::mayFetch(const QUrl& url) const
{
    return url.scheme() == u"data" || judge(url) == Place::Document;
}

QString CourseRules::folderListing(const QByteArray& folder) const
{
    const QString shownName = QString::fromUtf8(folder.mid(folder.lastIndexOf('/') + 1));
    const QString title = u"Папка «%1»"_s.arg(shownName);
    // Listed by the system's own calls: a name is bytes, and one that is not UTF-8 must neither be
    // hidden nor lose the way to its file. Each entry is looked at where it is; a link only where
    // it really leads, and only inside the course folder.
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return page(title,
                    u"<p>%1</p>"_s.arg(
                        refusalText(errno == EACCES ? Place::Unreadable : Place::Missing, shownName, true)
                            .toHtmlEscaped()));
    QList<ListedEntry> entries;
    while (const dirent* item = ::readdir(dir)) {
        const QByteArray name(item->d_name);
        if (name == "." || name == "..")
            continue;
        ListedEntry entry{name, QString::fromUtf8(name)};
        QByteArray place = folder + '/' + name;
        struct stat status
        {
        };
        if (::lstat(place.constData(), &status) != 0)
            continue;
        if (S_ISLNK(status.st_mode)) {
            place = realPlace(place);
            if (place.isEmpty() && errno != EACCES)
                continue; // a link to nothing
            if (place.isEmpty() || !isInside(place)) {
                entry.kind = place.isEmpty() ? ListedEntry::Kind::Unreadable : ListedEntry::Kind::Outside;
                entries.append(entry);
                continue;
            }
            if (::lstat(place.constData(), &status) != 0)
                continue;
        }
        if (S_ISDIR(status.st_mode))
            entry.kind = ListedEntry::Kind::Folder;
        if (::access(place.constData(), S_ISDIR(status.st_mode) ? R_OK | X_OK : R_OK) != 0)
            entry.kind = ListedEntry::Kind::Unreadable;
        entry.size = status.st_size;
        entry.modified = status.st_mtime;
        entries.append(entry);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        if (a.isFolder() != b.isFolder())
            return a.isFolder();
        const int order = a.shownName.compare(b.shownName, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });

    const QLocale russian(QLocale::Russian);
    QString rows;
    // The page reaches the view as an address of percent-encoded UTF-8, which the engine takes up
    // to 2 MB: a large folder is shown in its first part, which says so.
    qsizetype encodedSize = 0;
    qsizetype listed = 0;
    for (const ListedEntry& entry : entries) {
        QString row;
        if (entry.kind == ListedEntry::Kind::Outside || entry.kind == ListedEntry::Kind::Unreadable) {
            // Named, with why it does not open, and no way to it.
            row = u"<tr><td>%1</td><td class=\"size\" colspan=\"2\">%2</td></tr>"_s.arg(
                entry.shownName.toHtmlEscaped(), entry.kind == ListedEntry::Kind::Outside
                                                     ? u"ссылка за пределы папки курса, не открывается"_s
                                                     : u"нет прав на чтение, не открывается"_s);
        } else {
            const QString href =
                QString::fromLatin1(entry.name.toPercentEncoding()) + (entry.isFolder() ? u"/"_s : QString());
            row =
                u"<tr><td><a href=\"%1\">%2</a></td><td class=\"size\">%3</td><td class=\"date\">%4</td></tr>"_s
                    .arg(href.toHtmlEscaped(),
                         (entry.isFolder() ? entry.shownName + u'/' : entry.shownName).toHtmlEscaped(),
                         entry.isFolder() ? u"папка"_s : sizeText(entry.size),
                         russian.toString(QDateTime::fromSecsSinceEpoch(entry.modified), u"dd.MM.yyyy"_s));
        }
        encodedSize += QUrl::toPercentEncoding(row).size();
        if (encodedSize > MaxListingBytes)
            break;
        rows += row;
        ++listed;
    }
    const QString more =
        listed < entries.size()
            ? u"<p>В папке больше документов, чем помещается на этой странице: показаны первые %1, всего их %2.</p>"_s
                  .arg(listed)
                  .arg(entries.size())
            : QString();
    const QString body =
        entries.isEmpty()
            ? u"<p>Папка пуста.</p>"_s
            : u"<p>Документы курса в этой папке. Чтобы открыть документ, щёлкните его название.</p>%1"
              u"<table><tr><th>Название</th><th>Размер</th><th>Изменён</th></tr>%2</table>%1"_s.arg(more,
                                                                                                    rows);
    return page(title, body);
}

namespace {

QString plainFileName(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Embeddings, overrides and isolates would show the name backwards from some point on
        // (a "fdp.exe" that reads "exe.pdf").
        if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069))
            continue;
        if (c.category() == QChar::Other_Control)
            name += u' ';
        else if (QStringView(u"/\\:*?\"<>|").contains(c))
            name += u'_';
        else
            name += c;
    }
    name = name.simplified();
    // A leading dot hides the file; trailing dots and spaces some systems drop.
    while (!name.isEmpty() && (name.front() == u'.' || name.front() == u' '))
        name.remove(0, 1);
    if (name.size() > MaxPrintNameLength) {
        name.truncate(MaxPrintNameLength);
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' '))
        name.chop(1);
    return name;
}

} // namespace

QString printFileName(const QString& title, const QUrl& url)
{
    QString name = plainFileName(title);
    if (name.isEmpty()) {
        const QString file = CourseRules::fileName(url);
        const qsizetype dot = file.lastIndexOf(u'.');
        name = plainFileName(dot > 0 ? file.left(dot) : file);
    }
    return name.isEmpty() ? u"Лекция"_s : name;
}

QString noticePage(const QString& title, const QString& text)
{
    return page(title, u"<p>%1</p>"_s.arg(text.toHtmlEscaped()));
}

QString refusalText(CourseRules::Place place, const QString& name, bool isFolder)
{
    using Place = CourseRules::Place;
    switch (place) {
    case Place::Document:
    case Place::Folder:
        return {};
    case Place::Missing:
        return isFolder ? u"Папки «%1» нет в папке курса. Выберите документ в списке слева."_s.arg(name)
                        : u"Документа «%1» нет в папке курса. Выберите другой документ в списке слева."_s.arg(
                              name);
    case Place::NoFolder:
        return u"Папки с документами курса нет на месте: %1. Без неё лекции не открываются. "
               u"Обратитесь к преподавателю."_s.arg(name);
    case Place::Unreadable:
        return isFolder ? u"Папку «%1» не удаётся прочитать: нет прав на чтение этой папки. "
                          u"Обратитесь к преподавателю."_s.arg(name)
                        : u"Документ «%1» не удаётся прочитать: нет прав на чтение этого файла. "
                          u"Обратитесь к преподавателю."_s.arg(name);
    case Place::Outside:
        return u"Документ «%1» находится вне папки курса, и программа его не показывает. "
               u"Выберите другой документ в списке слева."_s.arg(name);
    case Place::NotAFile:
        return u"«%1» — не документ, а особый файл системы (канал, сокет или устройство), и программа его "
               u"не открывает. Выберите другой документ в списке слева."_s.arg(name);
    case Place::NotShown:
        return u"Файл «%1» нельзя открыть в программе: она показывает только документы курса и их "
               u"рисунки. Выберите другой документ в списке слева."_s.arg(name);
    case Place::TooLarge:
        return u"Документ «%1» слишком велик: программа открывает документы размером до %2. "
               u"Выберите другой документ в списке слева."_s.arg(name,
                                                                 sizeText(CourseRules::MaxDocumentBytes));
    }
    return {};
}
