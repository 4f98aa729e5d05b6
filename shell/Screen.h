#pragma once

#include "lectures/CoursePlace.h"
#include "widgets/ScreenWindow.h"

// The ways on from a screen that its buttons offer the student. Where each leads is not the
// screen's business: the program's navigation table says, for each screen.
enum class Way {
    About,        // «О Программе»
    Lessons,      // «Начать Занятие»
    Return,       // «Вернуться»
    Quizzes,      // «Тестовые занятие»
    Lecture1Quiz, // «Тестовые задания по лекции 1»
    Lecture3Quiz, // «Тестовые задания по лекции 3»
    FinalQuiz,    // «Итоговый тест»
    Lectures,     // «Вернуться на тестовые занятие»
    Welcome,      // «Выход на главный»
    Review,       // «Повторить материал»
    Back,         // «Назад»
    Passage,      // a link of the review or the practice of mistakes: the passage that teaches a question
};

// A screen of the program. It knows neither the application object nor any other screen: it
// signals what the student asks for, and the program's start-up connects that to whatever
// carries it out.
class Screen : public ScreenWindow
{
    Q_OBJECT
public:
    using ScreenWindow::ScreenWindow;

    // Shows a place in the course that a way on to this screen carries; a screen that shows no
    // documents has nothing to do with it.
    virtual void showPlace(const CoursePlace& place) { Q_UNUSED(place); }

signals:
    // The student took that way on from this screen.
    void wayChosen(Way way);
    // The student took that way on, to see that place in the course.
    void placeChosen(Way way, const CoursePlace& place);
    // The student is to be taken back to the screen he came to this one from.
    void previousScreenRequested();
    // The student asked to end the program.
    void endRequested();
    // A message for the student, shown before the handler goes on.
    void noticeRequested(const QString& text);
    // Something the student asked for cannot be done: the error box says why.
    void errorOccurred(const QString& message);
};
