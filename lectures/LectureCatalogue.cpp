/*
 * Holds the fixed table of tree entries and turns a position in it, or a place in the course, into
 * a path or a file URL. Paths are joined as QString from the executable's folder, URLs from the
 * folder's bytes, so the two ways share the table and the folder's name. A position outside the
 * table, or an entry without a file, leads to the folder itself.
 */
#include "lectures/LectureCatalogue.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const std::array<LectureEntry, LectureCatalogue::Count> CatalogueEntries{{
    {0, u"", u"Лекции.htm"},
    {0, u"Лекция №1", u"Лекция1.htm"},
    {0, u"Лекция №2", u"Лекция2.htm"},
    {0, u"Лекция №3", u"Лекция3.htm"},
    {0, u"Лекция №4", u"Лекция4.htm"},
    {0, u"Лекция №5", u"Лекция5.htm"},
    {0, u"Лабораторные работы", u"Лекция6.htm"},
    {1, u"Лабораторная работа №1", u"Практическая работа1.htm"},
    {1, u"Лабораторнае работа №2", u"Практическая работа2.htm"},
    {1, u"Лабораторнае работа №3", u"Практическая работа3.htm"},
    {1, u"", nullptr},
    {0, u"", nullptr},
}};

const QString FolderName = u"Заготовки"_s;

} // namespace

const std::array<LectureEntry, LectureCatalogue::Count>& LectureCatalogue::entries()
{
    return CatalogueEntries;
}

int LectureCatalogue::positionOf(const QString& file)
{
    // The null check matters for an empty `file`: a null name would make an empty view, equal to
    // it, and the answer would be 10, the first entry without a document, instead of -1.
    for (int position = 0; position < Count; ++position)
        if (const char16_t* name = CatalogueEntries[position].file; name && QStringView(name) == file)
            return position;
    return -1;
}

QUrl documentFolderUrl()
{
    return urlOfPath(documentFolderBytes());
}

QUrl documentUrl(int position)
{
    if (position >= 0 && position < LectureCatalogue::Count && CatalogueEntries[position].file)
        return documentUrl(CoursePlace{QString::fromUtf16(CatalogueEntries[position].file), {}});
    return urlOfPath(documentFolderBytes() + '/');
}

QUrl documentUrl(const CoursePlace& place)
{
    QUrl url = urlOfPath(documentFolderBytes() + '/' + QFile::encodeName(place.document));
    // Setting an empty anchor that is not null would leave a bare "#" at the end of the URL.
    if (!place.anchor.isEmpty())
        url.setFragment(place.anchor);
    return url;
}

QString documentFolder()
{
    return executableFolder() + FolderName;
}

QByteArray documentFolderBytes()
{
    return executableFolderBytes() + QFile::encodeName(FolderName);
}

QString documentPath(int position, const QString& executableFolder)
{
    QString path = executableFolder + FolderName + u'/';
    if (position >= 0 && position < LectureCatalogue::Count && CatalogueEntries[position].file)
        path += QString::fromUtf16(CatalogueEntries[position].file);
    return path;
}

QString documentPath(int position)
{
    return documentPath(position, executableFolder());
}
