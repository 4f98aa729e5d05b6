#pragma once

#include "quiz/QuestionBank.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where the course documents teach the answers of the built-in quizzes. A passage's place is a
// document and the id of an element in it, its anchor, by the rules of lectures/PassageText.h.
// tests/quiz/tst_passages.cpp checks every row against the documents by these rules.

enum class BuiltInQuiz { Final, Lecture1, Lecture3 };

// The one or two passages that teach the row's accepted answers (never empty).
QList<Passage> builtInPassages(BuiltInQuiz quiz, int row);

// The passages that teach the row's answers: for a built-in question the course's own, for a
// teacher's those his file names and the course holds; empty where there are none.
QList<Passage> passagesFor(const QuestionBank& bank, int row);

// How a reader names a document: "Лекция 2", "Лабораторная работа 1".
QString documentName(const QString& file);

// The forms of the words in which the row's passages teach the answer at that position,
// for the check; empty for a position that is not accepted or a bank not built in.
QStringList answerForms(const QuestionBank& bank, int row, int position);
