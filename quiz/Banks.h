#pragma once

#include "quiz/QuestionBank.h"

// The three banks built into the program, in the order of the questions as the students see them.
inline constexpr int FinalQuizSize = 40;
inline constexpr int Lecture1QuizSize = 5;
inline constexpr int Lecture3QuizSize = 5;

extern const QuestionBank FinalQuizBank;
extern const QuestionBank Lecture1QuizBank;
extern const QuestionBank Lecture3QuizBank;

// Each built-in test with the name a teacher's file of its questions goes by: the test menu's
// caption of the test, with ".gift".
struct BuiltInTest
{
    const QuestionBank& bank;
    QString caption;
    QString fileName() const { return caption + QStringLiteral(".gift"); }
};
QList<BuiltInTest> builtInTests();
// The file name of a built-in bank's test; empty for another bank.
QString testFileName(const QuestionBank& bank);
