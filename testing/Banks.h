#pragma once

#include "testing/QuestionTable.h"

// The three banks of the course, in the order of the questions as the students see them.
inline constexpr int FinalTestSize = 40;
inline constexpr int Lecture1TestSize = 5;
inline constexpr int Lecture3TestSize = 5;

extern constinit const QuestionTable FinalTestBank;
extern constinit const QuestionTable Lecture1TestBank;
extern constinit const QuestionTable Lecture3TestBank;
