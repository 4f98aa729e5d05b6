#include "app/Startup.h"

#include "app/DesktopSession.h"
#include "app/ExitGuard.h"
#include "app/Navigation.h"
#include "lectures/LectureCatalogue.h"
#include "quiz/Banks.h"
#include "screens/AboutScreen.h"
#include "screens/LecturesScreen.h"
#include "screens/Pictures.h"
#include "screens/QuizMenuScreen.h"
#include "screens/QuizScreen.h"
#include "screens/WelcomeScreen.h"
#include "shell/Application.h"
#include "shell/Title.h"
#include "webview/host/EngineSandbox.h"
#include "widgets/Exception.h"
#include "widgets/Fonts.h"
#include "widgets/WidgetSetup.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

void prepareProcess(int argc, char** argv)
{
    const QString name = argc > 0 ? applicationTitle(QString::fromLocal8Bit(argv[0])) : QString();
    EngineSandbox::prepare(name.isEmpty() ? "zootechnia" : qPrintable(name));
    prepareDesktopSession();
}

void prepareApplication(Application& application)
{
    application.setFont(Fonts::defaultFont());
    application.setWindowIcon(QIcon(Pictures::Icon));
    application.setDesktopFileName(u"zootechnia"_s);
    prepareWidgets();
}

void createScreens(Application& application)
{
    createScreensForCourse(application, documentFolderBytes());
}

void createScreensForCourse(Application& application, const QByteArray& courseFolder)
{
    // A quiz's questions are read as it is made: the teacher's, or the built-in ones.
    const auto quiz = [courseFolder](const QuizDescription& description) {
        return new QuizScreen(description,
                              quizSource(courseFolder, testFileName(description.bank), description.bank));
    };
    // The main screen first, made at once; the others, in the program's order, once it is painted.
    const std::pair<ScreenId, std::function<Screen*()>> screens[] = {
        {ScreenId::Welcome, [] { return new WelcomeScreen; }},
        {ScreenId::About, [] { return new AboutScreen; }},
        {ScreenId::Lectures, [] { return new LecturesScreen; }},
        {ScreenId::QuizMenu, [] { return new QuizMenuScreen; }},
        {ScreenId::FinalQuiz, [quiz] { return quiz(finalQuiz()); }},
        {ScreenId::Lecture1Quiz, [quiz] { return quiz(lecture1Quiz()); }},
        {ScreenId::Lecture3Quiz, [quiz] { return quiz(lecture3Quiz()); }},
    };
    Navigator& navigator = application.navigator();
    Application* app = &application;
    for (const auto& [id, make] : screens) {
        const auto made = [app, id, make] {
            Screen* screen = make();
            connectScreen(*app, id, screen);
            return screen;
        };
        if (id == screens[0].first)
            navigator.addScreen(id, made());
        else
            navigator.addScreen(id, made);
    }
}

std::unique_ptr<Application> startProgram(int& argc, char** argv, const ScreenMaker& makeScreens,
                                          const StepFunction& stepDone)
{
    const auto done = [&stepDone](StartupStep step) {
        if (stepDone)
            stepDone(step);
    };
    prepareProcess(argc, argv);
    done(StartupStep::ProcessPrepared);
    auto application = std::make_unique<Application>(argc, argv);
    done(StartupStep::ApplicationMade);
    try {
        prepareApplication(*application);
        done(StartupStep::ApplicationPrepared);
        makeScreens(*application);
        done(StartupStep::ScreensCreated);
    } catch (...) {
        // The program cannot start: the student is told why, and it ends.
        application->reportError(std::current_exception());
        application->endProgram();
    }
    return application;
}

bool showProgram(Application& application)
{
    if (application.hasEnded())
        return false;
    Navigator& navigator = application.navigator();
    QEventLoop loop;
    bool made = false;
    QObject::connect(&navigator, &Navigator::screensMade, &loop, [&] {
        made = true;
        loop.quit();
    });
    QObject::connect(&navigator, &Navigator::screensFailed, &loop, &QEventLoop::quit);
    QObject::connect(&application, &Application::ending, &loop, &QEventLoop::quit);
    navigator.showMainScreen();
    loop.exec();
    return made;
}

int runProgram(int argc, char** argv, const ScreenMaker& makeScreens, const StepFunction& stepDone)
{
    if (!hasDisplay()) {
        std::fputs("Зоотехния: не найден графический дисплей (переменные DISPLAY и WAYLAND_DISPLAY пусты).\n"
                   "Программе нужен рабочий стол. Без него её можно запустить на виртуальном дисплее:\n"
                   "    xvfb-run -a ./Зоотехния\n",
                   stderr);
        return 0;
    }

    std::unique_ptr<Application> application;
    try {
        application = startProgram(argc, argv, makeScreens, stepDone);
        application->run();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (application) {
            application->reportError(error);
        } else {
            // Without an application object there is no box to show: say it where it can be read.
            std::fprintf(stderr, "%s\n", qUtf8Printable(errorText(exceptionMessage(error))));
        }
    }
    // Once the student has ended the program, it ends, whatever the engine may still wait for.
    exitWithin(std::chrono::seconds(10));
    return 0;
}
