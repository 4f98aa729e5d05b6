#pragma once

#include "files/FilePaths.h"
#include "lectures/CoursePlace.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <array>

// One node of the lectures tree. Entries are listed depth-first, parents before their children,
// so an entry's index in the catalogue is its absolute position in the tree.
struct LectureEntry
{
    int level;            // 0 for a top-level node, 1 for a child of the last top-level node before it
    const char16_t* text; // may be empty
    const char16_t* file; // document in the folder, or nullptr: the folder itself
};

class LectureCatalogue
{
public:
    static constexpr int Count = 12;
    static const std::array<LectureEntry, Count>& entries();
    // The absolute position of the entry that opens that document ("Лекция2.htm"), or -1: the
    // tree shows by it which of its entries a place is in.
    static int positionOf(const QString& file);
};

// The folder of the course documents: "Заготовки" beside the executable.
QString documentFolder();

// The path the web view opens for the entry at an absolute position: the executable's folder as
// the system writes it, with its trailing separator, then "Заготовки/", then the document's file
// name, or nothing for the entries that show the folder itself.
QString documentPath(int position);
QString documentPath(int position, const QString& executableFolder);

// The folder of the course documents as the system names it, in bytes, without a trailing separator.
QByteArray documentFolderBytes();
// The folder of the course documents, the document at an absolute position and a place in the
// course as file URLs made from those bytes: they lead to the files whatever their folder's name.
// A place's anchor is the URL's fragment; its document need not be one of the tree's.
QUrl documentFolderUrl();
QUrl documentUrl(int position);
QUrl documentUrl(const CoursePlace& place);
