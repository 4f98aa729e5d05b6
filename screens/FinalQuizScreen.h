#pragma once

#include "screens/QuizScreen.h"

// The final test of forty questions on the whole course.
class FinalQuizScreen : public QuizScreen
{
    Q_OBJECT
public:
    FinalQuizScreen();

    FlatButton* returnButton; // "Вернуться"
    FlatButton* backButton;   // "Назад"
    FlatButton* nextButton;   // "Далее"
    FlatButton* stopButton;   // "Закончить тестирование"
    FlatButton* reviewButton; // "Повторить материал"

    void leaveQuiz();
    void backToMenu();
    void answerQuestion();
    void stopTesting();
    void reviewMaterial();

    void created() override;
    QuizRun& run() override;
};

extern FinalQuizScreen* finalQuizScreen;
