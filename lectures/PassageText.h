#pragma once

#include <QString>
#include <QStringView>

// A passage of a course document, named by the id of an element in it:
// - when the element is a heading (h1…h6), the passage runs from it to the next heading of the
//   same or a higher level, or to the end of the document's main text;
// - any other element (a paragraph, a list or one of its items, a box, a table or one of its rows)
//   is the passage by itself, from its start tag to its end tag.
// The passage's heading is the text of the element when it is a heading; for a table or anything
// inside one, the table's caption; for anything else, the nearest heading before the element.
// Either way it is the text the reader sees, without the number the document puts before it:
// "5. Центры одомашнивания" is "Центры одомашнивания", "Таблица 2. Породы свиней" is "Породы свиней".
struct PassageText
{
    QString heading;
    QString text;  // what the reader sees of the passage
    QString error; // why the id names no passage; empty when it does
};

PassageText findPassage(const QString& html, const QString& id);

// Markup as the reader sees it: tags stripped (those inside a line of text without leaving a
// gap), entities decoded, soft hyphens dropped, whitespace collapsed.
QString visibleText(QStringView markup);
