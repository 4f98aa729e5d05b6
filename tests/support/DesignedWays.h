#pragma once

#include "shell/ScreenId.h"

// Where each button of each screen leads, as the program's design draws its screens, written out
// here apart from the program's own navigation table, so that a wrong row there fails a test
// instead of being read back by it. The buttons are named by their roles and their captions.
struct DesignedWay
{
    ScreenId from;
    const char* button;
    const char16_t* caption;
    ScreenId to;
};

inline constexpr DesignedWay DesignedWays[] = {
    {ScreenId::Welcome, "aboutButton", u"О Программе ", ScreenId::About},
    {ScreenId::Welcome, "startButton", u"Начать Занятие", ScreenId::Lectures},
    {ScreenId::About, "returnButton", u"Вернуться ", ScreenId::Welcome},
    {ScreenId::Lectures, "returnButton", u"Вернуться", ScreenId::Welcome},
    {ScreenId::Lectures, "quizzesButton", u"Тестовые занятие", ScreenId::QuizMenu},
    {ScreenId::QuizMenu, "lecture1QuizButton", u"Тестовые задания по лекции 1", ScreenId::Lecture1Quiz},
    {ScreenId::QuizMenu, "lecture3QuizButton", u"Тестовые задания по лекции 3", ScreenId::Lecture3Quiz},
    {ScreenId::QuizMenu, "finalQuizButton", u"Итоговый тест", ScreenId::FinalQuiz},
    {ScreenId::QuizMenu, "lecturesButton", u"Вернуться на тестовые занятие", ScreenId::Lectures},
    {ScreenId::QuizMenu, "welcomeButton", u"Выход на главный", ScreenId::Welcome},
    {ScreenId::FinalQuiz, "returnButton", u"Вернуться", ScreenId::Lectures},
    // Left open by the design: the lectures, as on the lecture-1 test.
    {ScreenId::FinalQuiz, "reviewButton", u"Повторить материал", ScreenId::Lectures},
    // No action in the design: back to the quiz menu, from which every test is reached.
    {ScreenId::FinalQuiz, "backButton", u"Назад", ScreenId::QuizMenu},
    {ScreenId::Lecture1Quiz, "returnButton", u"Вернуться", ScreenId::Lectures},
    {ScreenId::Lecture1Quiz, "reviewButton", u"Повторить материал", ScreenId::Lectures},
    {ScreenId::Lecture3Quiz, "returnButton", u"Вернуться", ScreenId::Welcome},
    {ScreenId::Lecture3Quiz, "reviewButton", u"Повторить материал", ScreenId::Welcome},
};
