#pragma once

#include "quiz/QuestionBank.h"

// The three banks of the course, in the order of the questions as the students see them.
inline constexpr int FinalQuizSize = 40;
inline constexpr int Lecture1QuizSize = 5;
inline constexpr int Lecture3QuizSize = 5;

extern constinit const QuestionBank FinalQuizBank;
extern constinit const QuestionBank Lecture1QuizBank;
extern constinit const QuestionBank Lecture3QuizBank;
