#pragma once

#include "screens/QuizScreen.h"

// The test on lecture 1.
class Lecture1QuizScreen : public QuizScreen
{
    Q_OBJECT
public:
    Lecture1QuizScreen();

    FlatButton* nextButton;   // "Далее"
    FlatButton* stopButton;   // "Закончить тестирование"
    FlatButton* reviewButton; // "Повторить материал"
    FlatButton* returnButton; // "Вернуться"

    void answerQuestion();
    void stopTesting();
    void reviewMaterial();
    void leaveQuiz();

    void created() override;
    QuizRun& run() override;
};

extern Lecture1QuizScreen* lecture1QuizScreen;
