#include "screens/Lecture3QuizScreen.h"

#include "quiz/Banks.h"
#include "screens/WelcomeScreen.h"
#include "shell/Shell.h"
#include "widgets/Colors.h"

#include <optional>

using namespace Qt::StringLiterals;

Lecture3QuizScreen* lecture3QuizScreen = nullptr;

namespace {
std::optional<QuizRun> Lecture3QuizRun;
}

Lecture3QuizScreen::Lecture3QuizScreen()
    : QuizScreen({QRect(612, 138, 944, 665), QRect(-24, -16, 1024, 768), QRect(88, 40, 513, 257),
                  Colors::MedGray, QPoint(640, 120)})
{
    nextButton = addButton("nextButton", {32, 328, 161, 49}, u"Далее"_s);
    stopButton = addButton("stopButton", {208, 328, 161, 49}, u"Закончить тестирование"_s);
    reviewButton = addButton("reviewButton", {392, 328, 161, 49}, u"Повторить материал"_s);
    returnButton = addButton("returnButton", {32, 392, 145, 41}, u"Вернуться"_s);

    onEvent(nextButton, &FlatButton::clicked, this, &Lecture3QuizScreen::answerQuestion);
    onEvent(stopButton, &FlatButton::clicked, this, &Lecture3QuizScreen::stopTesting);
    onEvent(reviewButton, &FlatButton::clicked, this, &Lecture3QuizScreen::reviewMaterial);
    onEvent(returnButton, &FlatButton::clicked, this, &Lecture3QuizScreen::leaveQuiz);
}

void Lecture3QuizScreen::created()
{
    Lecture3QuizRun.emplace(Lecture3QuizBank, *this, showNotice);
    Lecture3QuizRun->start();
}

QuizRun& Lecture3QuizScreen::run()
{
    return *Lecture3QuizRun;
}

void Lecture3QuizScreen::answerQuestion()
{
    run().answer(answers->currentIndex());
}

void Lecture3QuizScreen::stopTesting()
{
    endProgram();
}

void Lecture3QuizScreen::reviewMaterial()
{
    switchTo(this, welcomeScreen);
}

void Lecture3QuizScreen::leaveQuiz()
{
    switchTo(this, welcomeScreen);
}
