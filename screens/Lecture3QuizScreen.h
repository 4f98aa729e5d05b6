#pragma once

#include "screens/QuizScreen.h"

// The test on lecture 3.
class Lecture3QuizScreen : public QuizScreen
{
    Q_OBJECT
public:
    Lecture3QuizScreen();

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

extern Lecture3QuizScreen* lecture3QuizScreen;
