#pragma once

#include "shell/Screen.h"
#include "shell/ScreenId.h"

#include <optional>

class Application;

// One way on from one screen: the button that offers it and the screen it leads to.
struct Route
{
    ScreenId screen;
    const char* button; // the button's role (its object name), or the window whose links lead on
    Way way;
    ScreenId target;
};

// The program's navigation: for every screen, each button that leads to another screen, and
// where. «Выход» on the welcome screen and «Закончить тестирование» on a quiz end the program.
// «Назад» had no action in the design; every quiz is reached from the quiz menu, so it leads back
// there. Going over the material again means the lectures, as on the lecture-1 quiz. A link of a
// quiz's review of mistakes, or of the practice of them, leads to the lectures, which show the
// passage it carries.
inline constexpr Route NavigationTable[] = {
    {ScreenId::Welcome, "aboutButton", Way::About, ScreenId::About},
    {ScreenId::Welcome, "startButton", Way::Lessons, ScreenId::Lectures},
    {ScreenId::About, "returnButton", Way::Return, ScreenId::Welcome},
    {ScreenId::Lectures, "returnButton", Way::Return, ScreenId::Welcome},
    {ScreenId::Lectures, "quizzesButton", Way::Quizzes, ScreenId::QuizMenu},
    {ScreenId::QuizMenu, "lecture1QuizButton", Way::Lecture1Quiz, ScreenId::Lecture1Quiz},
    {ScreenId::QuizMenu, "lecture3QuizButton", Way::Lecture3Quiz, ScreenId::Lecture3Quiz},
    {ScreenId::QuizMenu, "finalQuizButton", Way::FinalQuiz, ScreenId::FinalQuiz},
    {ScreenId::QuizMenu, "lecturesButton", Way::Lectures, ScreenId::Lectures},
    {ScreenId::QuizMenu, "welcomeButton", Way::Welcome, ScreenId::Welcome},
    {ScreenId::FinalQuiz, "returnButton", Way::Return, ScreenId::Lectures},
    {ScreenId::FinalQuiz, "reviewButton", Way::Review, ScreenId::Lectures},
    {ScreenId::FinalQuiz, "backButton", Way::Back, ScreenId::QuizMenu},
    {ScreenId::FinalQuiz, "mistakesReview", Way::Passage, ScreenId::Lectures},
    {ScreenId::Lecture1Quiz, "reviewButton", Way::Review, ScreenId::Lectures},
    {ScreenId::Lecture1Quiz, "returnButton", Way::Return, ScreenId::Lectures},
    {ScreenId::Lecture1Quiz, "mistakesReview", Way::Passage, ScreenId::Lectures},
    {ScreenId::Lecture3Quiz, "reviewButton", Way::Review, ScreenId::Welcome},
    {ScreenId::Lecture3Quiz, "returnButton", Way::Return, ScreenId::Welcome},
    {ScreenId::Lecture3Quiz, "mistakesReview", Way::Passage, ScreenId::Lectures},
};

// Where that way on from that screen leads, if the table has it.
std::optional<ScreenId> destination(ScreenId screen, Way way);

// Connects what a screen asks for to the application and its navigator: its ways on through the
// navigation table, the way back, the end of the program, the student's messages, the errors.
void connectScreen(Application& application, ScreenId id, Screen* screen);
