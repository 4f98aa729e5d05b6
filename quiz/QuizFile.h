#pragma once

#include "quiz/QuestionBank.h"

#include <QByteArray>
#include <QString>

// Where a test's questions come from: a teacher's file in the course folder,
// "Тесты/<the test's name>.gift", or, where there is none, the bank built into the program.
struct QuizSource
{
    QuestionBank bank; // the questions the test asks; empty when the teacher's file has a fault
    QString file;      // the teacher's file as the course folder names it; empty for the built-in bank
    // Why the teacher's file cannot be used, in Russian, its faults with their lines; empty when
    // it can.
    QString fault;
};

// The folder of a course's own tests, and the one where the program leaves the built-in tests as
// samples for a teacher to start from.
inline constexpr char16_t TeacherTestsFolder[] = u"Тесты";
inline constexpr char16_t SampleTestsFolder[] = u"Образцы тестов";

// courseFolder: the course documents' folder; fileName: "Итоговый тест.gift". A question's passage
// is kept only where the course folder holds its document and the document the element its id
// names, with the heading found there.
QuizSource quizSource(const QByteArray& courseFolder, const QString& fileName, const QuestionBank& builtIn);
