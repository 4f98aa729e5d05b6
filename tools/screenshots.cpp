// Shows every screen in turn and saves what it looks like: zoo_screenshots [folder]

#include "app/Startup.h"
#include "lectures/LectureCatalogue.h"
#include "screens/AboutScreen.h"
#include "screens/FinalQuizScreen.h"
#include "screens/Lecture1QuizScreen.h"
#include "screens/Lecture3QuizScreen.h"
#include "screens/LecturesScreen.h"
#include "screens/QuizMenuScreen.h"
#include "screens/WelcomeScreen.h"
#include "shell/Application.h"
#include "shell/Shell.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void save(ScreenWindow* form, const QString& folder, const QString& name)
{
    wait(300);
    // A grab of the screen shows what the display shows, the web view's own rendering included;
    // without a window system the widget draws itself.
    QPixmap picture;
    if (QGuiApplication::platformName() == u"xcb") {
        const QRect frame = form->frameGeometry();
        picture = form->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    } else {
        picture = form->grab();
    }
    const QString file = QDir(folder).filePath(name + u".png"_s);
    picture.save(file);
    std::printf("%s\n", qUtf8Printable(file));
}

void show(ScreenWindow* from, ScreenWindow* form)
{
    if (from)
        switchTo(from, form);
    else
        form->show();
    wait(200);
}

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    prepareApplication(app);
    createScreens(app);
    setNoticeFunction([](const QString&) {});

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"screenshots"_s;
    QDir().mkpath(folder);

    show(nullptr, welcomeScreen);
    save(welcomeScreen, folder, u"1-welcome"_s);
    show(welcomeScreen, aboutScreen);
    save(aboutScreen, folder, u"2-about"_s);
    show(aboutScreen, welcomeScreen);
    show(welcomeScreen, lecturesScreen);
    save(lecturesScreen, folder, u"3-lectures-empty"_s);

    // A lecture, as the student opens it from the tree.
    const std::pair<int, QString> documents[] = {
        {1, u"4-lecture-1"_s}, {2, u"4-lecture-2"_s}, {6, u"5-laboratory-works"_s}, {10, u"6-folder"_s}};
    for (const auto& [position, name] : documents) {
        bool loaded = false;
        lecturesScreen->webView->backend()->setLoadFinishedHandler([&loaded](bool) { loaded = true; });
        lecturesScreen->lectureTree->setCurrentItem(lecturesScreen->lectureTree->itemAtPosition(position));
        lecturesScreen->openSelectedLecture();
        QElapsedTimer timer;
        timer.start();
        while (!loaded && timer.elapsed() < 20000)
            wait(50);
        wait(700);
        save(lecturesScreen, folder, name);
    }

    show(lecturesScreen, quizMenuScreen);
    save(quizMenuScreen, folder, u"7-test-menu"_s);
    show(quizMenuScreen, lecture1QuizScreen);
    save(lecture1QuizScreen, folder, u"8-test-lecture-1"_s);
    show(lecture1QuizScreen, lecturesScreen);
    show(lecturesScreen, quizMenuScreen);
    show(quizMenuScreen, lecture3QuizScreen);
    save(lecture3QuizScreen, folder, u"9-test-lecture-3"_s);
    show(lecture3QuizScreen, welcomeScreen);
    show(welcomeScreen, lecturesScreen);
    show(lecturesScreen, quizMenuScreen);
    show(quizMenuScreen, finalQuizScreen);
    save(finalQuizScreen, folder, u"10-test-final"_s);
    // The final test finished with every answer right.
    for (int row = 0; row < 40; ++row) {
        finalQuizScreen->answers->button(row % 4)->setChecked(true);
        finalQuizScreen->answerQuestion();
    }
    save(finalQuizScreen, folder, u"11-test-final-finished"_s);
    return 0;
}
