// Our own work per answer on the final test, inside the real program: the application object,
// the fonts and every screen, started the way the program starts, with the message boxes
// replaced by a function that returns at once. What remains is ours: the click on «Далее», judging
// the answer and putting up the next question (handle), and painting the screen with it (paint);
// then the same rounds again through the button's own click (handler).
//
//   zoo_bench_answers [ROUNDS]     prints "handle_ms V", "paint_ms V" and "handler_ms V" lines
#include "app/Startup.h"
#include "quiz/Banks.h"
#include "screens/QuizScreen.h"
#include "shell/Application.h"
#include "widgets/AnswerGroup.h"
#include "widgets/FlatButton.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    const std::unique_ptr<Application> program = startProgram(argc, argv);
    Application& app = *program;
    int notices = 0;
    app.setNoticeFunction([&notices](const QString&) { ++notices; });
    if (!showProgram(app))
        return 1;

    Navigator& navigator = app.navigator();
    auto* quiz = navigator.screen<QuizScreen>(ScreenId::FinalQuiz);
    auto* next = quiz->findChild<FlatButton*>(QStringLiteral("nextButton"));
    navigator.show(ScreenId::FinalQuiz, navigator.mainScreen());
    if (!QTest::qWaitForWindowExposed(quiz))
        return 1;
    quiz->findChild<AnswerGroup*>(QStringLiteral("answers"))->button(0)->setChecked(true);
    QTest::qWait(200);

    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        quiz->run().start();
        QCoreApplication::processEvents();
        for (int i = 0; i < FinalQuizSize; ++i) {
            timer.start();
            QTest::mouseClick(next, Qt::LeftButton);
            const qint64 handled = timer.nsecsElapsed();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const qint64 painted = timer.nsecsElapsed();
            std::printf("handle_ms %.4f\npaint_ms %.4f\n", static_cast<double>(handled) / 1e6,
                        static_cast<double>(painted - handled) / 1e6);
        }
        if (!quiz->run().finished())
            return 1;
    }
    // The same answers given by the button's own click: what is left is ours alone, without the
    // mouse events' dispatch.
    for (int round = 0; round < rounds; ++round) {
        quiz->run().start();
        QCoreApplication::processEvents();
        for (int i = 0; i < FinalQuizSize; ++i) {
            timer.start();
            next->click();
            const qint64 handled = timer.nsecsElapsed();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            std::printf("handler_ms %.4f\n", static_cast<double>(handled) / 1e6);
        }
    }
    std::printf("notices_per_round %d\n", notices / rounds);
    return 0;
}
