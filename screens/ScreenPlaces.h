#pragma once

#include "widgets/DesignedPlace.h"

// Where each screen stands as designed, and its caption. Plain C++: the bench's X probe finds the
// screens by these captions and looks inside these places.
namespace ScreenPlaces {

inline constexpr ScreenPlace Welcome{"Добро пожаловать !", {247, 189, 813, 640}};
inline constexpr ScreenPlace About{"О программе", {233, 134, 635, 536}};
inline constexpr ScreenPlace Lectures{"Лекции, Лабораторные", {217, 193, 642, 640}};
inline constexpr ScreenPlace QuizMenu{"Тестовые Занятие", {363, 388, 944, 555}};
inline constexpr ScreenPlace FinalQuiz{"Тест", {542, 294, 944, 691}};
inline constexpr ScreenPlace Lecture1Quiz{"Тест", {285, 238, 944, 644}};
inline constexpr ScreenPlace Lecture3Quiz{"Тест", {612, 138, 944, 665}};

} // namespace ScreenPlaces
