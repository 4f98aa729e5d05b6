#pragma once

#include "quiz/QuestionBank.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where the course documents teach the answers of the quizzes.
//
// A passage is named by a document and the id of an element in it:
// - when the element is a heading (h2…h6), the passage runs from it to the next heading of the
//   same or a higher level, or to the end of the document's main text;
// - any other element (a paragraph, a list or one of its items, a box, a table or one of its rows)
//   is the passage by itself, from its start tag to its end tag.
// The passage's heading is the text of the element when it is a heading; for a table or anything
// inside one, the table's caption; for anything else, the nearest heading before the element.
// Either way it is the text the reader sees, without the number the document puts before it:
// "5. Центры одомашнивания" is "Центры одомашнивания", "Таблица 2. Породы свиней" is "Породы свиней".
// Texts are compared with their tags stripped, entities decoded and whitespace collapsed.
// tests/quiz/tst_passages.cpp checks every row against the documents by these rules.

// A place in the course documents that teaches a question's answer.
struct Passage
{
    QString document; // the file's name in the documents' folder: "Лекция2.htm"
    QString id;       // the id of the element in it where the passage begins
    QString heading;  // the passage's heading as the document shows it: "Центры одомашнивания"
};

// The one or two passages that teach the row's accepted answers (never empty for a row of
// FinalQuizBank, Lecture1QuizBank or Lecture3QuizBank).
QList<Passage> passagesFor(const QuestionBank& bank, int row);

// How a reader names a document: "Лекция 2", "Лабораторная работа 1".
QString documentName(const QString& file);

// The forms of the words in which the row's passages teach the answer at that position,
// for the check; empty for a position that is not accepted.
QStringList answerForms(const QuestionBank& bank, int row, int position);
