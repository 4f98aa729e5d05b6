// Drives the real program from inside, the way a student clicks through it, and reports what
// happened on standard output, one line per event. Used by the fault, process and long-session
// tests, which copy it beside the documents in whatever folder a case needs.
//
//   zoo_driver [--end exit|stop|close] lectures P...   opens the tree's entries at positions P, one
//                                                      after the other, each once its predecessor
//                                                      has finished loading
//   zoo_driver [--end ...] soak ROUNDS                 clicks through every screen ROUNDS times
//   zoo_driver try-lectures                            «Начать Занятие», whatever comes of it, then
//                                                      the About screen and back
//   zoo_driver welcome                                 the About screen and back; says the window
//                                                      system ("platform: xcb")
//   zoo_driver earliest-click BUTTON                   clicks the welcome screen's button as soon as
//                                                      its window is shown; says what was made
//                                                      and what is on view
//   --hold                                             before ending, reports the processes and
//                                                      waits for a line on standard input
//
// Lines: "load P ok=0|1 url=U title=T" (for ok=0, what the view shows afterwards, and its text in
// "shown P: TEXT"), "notice: T", "box: T",
// "children: PID...", "holding", "renderer-pid: PID", "platform: NAME", "made before the click: N screens",
// "made: TITLES", "on view: TITLES", "lectures: open|refused before shown|refused once shown", "renderer:
// died", "memory: round R anon-kb K", "result: ok" or "result: failed WHY" followed by "visible: SCREENS".
// The exit code is 0 unless the script failed.

#include "app/Startup.h"
#include "shell/Application.h"
#include "shell/FirstPaint.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TreeClick.h"
#include "tools/ProcessTree.h"
#include "webview/host/DocumentView.h"
#include "widgets/AnswerGroup.h"
#include "widgets/LectureTree.h"
#include "widgets/WebView.h"

#include <QCommandLineParser>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// How long a document may take to load before the script fails: the largest one the view takes
// (50 MB) needs minutes on a slow classroom machine.
constexpr int LoadTimeoutMs = 300000;

void say(const QString& line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

struct Failure
{
    QString why;
};

void check(bool condition, const QString& why)
{
    if (!condition)
        throw Failure{why};
}

// Every process started by this one, however deep: the engine's zygote, renderers and GPU helper.
QStringList descendants()
{
    QStringList found;
    for (pid_t pid : ProcessTree::descendants(::getpid()))
        found << QString::number(pid);
    return found;
}

// The titles of the program's screens in their order: every screen made, or those on view.
QStringList screenTitles(const Navigator& navigator, bool onViewOnly)
{
    QStringList titles;
    for (ScreenWindow* screen : navigator.screens())
        if (!onViewOnly || screen->isVisible())
            titles << screen->windowTitle();
    return titles;
}

class Driver
{
public:
    Driver(Navigator& navigator, QString end) : m_navigator(navigator), m_end(std::move(end)) {}

    void lectures(const QList<int>& positions)
    {
        click(ScreenId::Welcome, "startButton");
        check(m_navigator.screen(ScreenId::Lectures)->isVisible(), u"the lectures screen did not open"_s);
        watchRenderer();
        for (int position : positions)
            open(position);
    }

    // «Начать Занятие», whether or not the lectures open; then the About screen and back, to
    // show that the program goes on either way.
    void tryLectures()
    {
        click(ScreenId::Welcome, "startButton");
        // The screen appears at once; whether it can show documents is known once its engine
        // has started, or failed to, which takes the student back.
        ScreenWindow* lectures = m_navigator.screen(ScreenId::Lectures);
        auto* view = find<WebView>(ScreenId::Lectures, "webView");
        const bool shown = lectures->isVisible();
        check(waitUntil([&] { return view->hasEngine() || !lectures->isVisible(); }, LoadTimeoutMs),
              u"the engine neither started nor failed"_s);
        const bool open = lectures->isVisible();
        say(open ? u"lectures: open"_s
                 : (shown ? u"lectures: refused once shown"_s : u"lectures: refused before shown"_s));
        if (open) {
            watchRenderer();
            click(ScreenId::Lectures, "returnButton");
        }
        check(m_navigator.mainScreen()->isVisible(), u"the welcome screen is not on view"_s);
        click(ScreenId::Welcome, "aboutButton");
        click(ScreenId::About, "returnButton");
        check(m_navigator.mainScreen()->isVisible(), u"the About screen did not lead back"_s);
    }

    // A click on a welcome screen's button at the earliest moment the screen takes input: as
    // soon as its window is shown, before the program has made its other screens by itself.
    void earliestClick(const QString& button)
    {
        ScreenWindow* welcome = m_navigator.mainScreen();
        check(welcome->windowHandle() && !welcome->windowHandle()->isExposed(),
              u"the welcome screen was shown before the click could wait for it"_s);
        bool clicked = false;
        QObject context;
        // Asked for after the program's own wait for the paint, it comes first, as a click would.
        afterFirstPaint(welcome, &context, [&] {
            say(u"made before the click: %1 screens"_s.arg(m_navigator.screens().size()));
            click(ScreenId::Welcome, qPrintable(button));
            clicked = true;
        });
        check(waitUntil([&] { return clicked; }, LoadTimeoutMs), u"the welcome screen never came"_s);
        say(u"made: "_s + screenTitles(m_navigator, false).join(u", "_s));
        say(u"on view: "_s + screenTitles(m_navigator, true).join(u", "_s));
        if (m_navigator.screen(ScreenId::About)->isVisible())
            click(ScreenId::About, "returnButton");
    }

    // The welcome screen on view, on which window system, then the About screen and back.
    void welcome()
    {
        say(u"platform: "_s + QGuiApplication::platformName());
        click(ScreenId::Welcome, "aboutButton");
        check(m_navigator.screen(ScreenId::About)->isVisible(), u"the About screen did not open"_s);
        click(ScreenId::About, "returnButton");
        check(m_navigator.mainScreen()->isVisible(), u"the About screen did not lead back"_s);
    }

    // Reports the program's processes and waits for a line on standard input: the test looks at
    // the processes meanwhile, or ends the program from outside.
    void hold()
    {
        if (m_navigator.screen(ScreenId::Lectures)->isVisible())
            say(u"renderer-pid: "_s +
                QString::number(find<WebView>(ScreenId::Lectures, "webView")->documentView()->rendererPid()));
        say(u"children: "_s + descendants().join(u' '));
        say(u"holding"_s);
        (void)waitUntil(
            [] {
                pollfd input{STDIN_FILENO, POLLIN, 0};
                return ::poll(&input, 1, 0) > 0;
            },
            600000);
    }

    void soak(int rounds)
    {
        for (int round = 1; round <= rounds; ++round) {
            click(ScreenId::Welcome, "aboutButton");
            click(ScreenId::About, "returnButton");
            click(ScreenId::Welcome, "startButton");
            for (int position : {1 + round % 5, 6, 0})
                open(position);
            for (int i = 0; i < 3; ++i)
                click(ScreenId::Lectures, "backButton");
            for (int i = 0; i < 3; ++i)
                click(ScreenId::Lectures, "forwardButton");
            click(ScreenId::Lectures, "quizzesButton");
            click(ScreenId::QuizMenu, "lecture1QuizButton");
            answer(ScreenId::Lecture1Quiz, 2);
            click(ScreenId::Lecture1Quiz, "returnButton");
            click(ScreenId::Lectures, "quizzesButton");
            click(ScreenId::QuizMenu, "lecture3QuizButton");
            answer(ScreenId::Lecture3Quiz, 2);
            click(ScreenId::Lecture3Quiz, "returnButton");
            click(ScreenId::Welcome, "startButton");
            click(ScreenId::Lectures, "quizzesButton");
            click(ScreenId::QuizMenu, "finalQuizButton");
            answer(ScreenId::FinalQuiz, 15);
            click(ScreenId::FinalQuiz, "backButton");
            click(ScreenId::QuizMenu, "welcomeButton");
            check(m_navigator.mainScreen()->isVisible(),
                  u"round %1 did not come back to the welcome screen"_s.arg(round));
            if (round == 1 || round % 10 == 0 || round == rounds)
                say(u"memory: round %1 anon-kb %2 clicks %3"_s.arg(round)
                        .arg(ProcessTree::anonymousMemoryKb(::getpid()))
                        .arg(m_clicks));
        }
        click(ScreenId::Welcome, "startButton");
    }

    // Ends the program the way the student would, from the lectures screen.
    void end()
    {
        say(u"children: "_s + descendants().join(u' '));
        if (m_navigator.mainScreen()->isVisible()) {
            click(ScreenId::Welcome, "exitButton");
        } else if (m_end == u"stop") {
            click(ScreenId::Lectures, "quizzesButton");
            click(ScreenId::QuizMenu, "finalQuizButton");
            click(ScreenId::FinalQuiz, "stopButton");
        } else if (m_end == u"close") {
            m_navigator.screen(ScreenId::Lectures)->close();
        } else {
            click(ScreenId::Lectures, "returnButton");
            click(ScreenId::Welcome, "exitButton");
        }
    }

private:
    template <typename T = QWidget>
    T* find(ScreenId id, const char* name)
    {
        T* found = m_navigator.screen(id)->findChild<T*>(QString::fromLatin1(name));
        check(found, u"no %1 on that screen"_s.arg(QString::fromLatin1(name)));
        return found;
    }

    // A renderer that dies while the student reads is a fault, whatever the view makes of it.
    void watchRenderer()
    {
        QObject::connect(find<WebView>(ScreenId::Lectures, "webView"), &WebView::rendererDied,
                         [] { say(u"renderer: died"_s); });
    }

    void click(QWidget* control)
    {
        check(control->isVisible(), u"%1 is not on the screen"_s.arg(control->objectName()));
        QTest::mouseClick(control, Qt::LeftButton);
        ++m_clicks;
    }

    void click(ScreenId id, const char* name) { click(find(id, name)); }

    // Answers that many questions with a random choice, or none.
    void answer(ScreenId quiz, int answers)
    {
        auto* group = find<AnswerGroup>(quiz, "answers");
        for (int i = 0; i < answers; ++i) {
            const int choice = static_cast<int>(QRandomGenerator::global()->bounded(5)) - 1;
            if (choice >= 0)
                click(group->button(choice));
            click(quiz, "nextButton");
        }
    }

    void open(int position)
    {
        auto* tree = find<LectureTree>(ScreenId::Lectures, "lectureTree");
        QTreeWidgetItem* item = tree->itemAtPosition(position);
        check(item, u"no entry at %1"_s.arg(position));
        auto* webView = find<WebView>(ScreenId::Lectures, "webView");
        QSignalSpy finished(webView, &WebView::loadFinished);
        clickEntry(tree, item);
        ++m_clicks;
        const bool done = waitUntil([&] { return !finished.isEmpty(); }, LoadTimeoutMs);
        const bool ok = done && finished.first().first().toBool();
        // A document that does not load is followed by the view's own page saying so.
        if (done && !ok)
            (void)waitUntil([&] { return finished.count() > 1; }, LoadTimeoutMs);
        check(done, u"entry %1 did not finish loading"_s.arg(position));
        DocumentView* view = webView->documentView();
        check(tree->selectedPosition() == position, u"entry %1 is not selected"_s.arg(position));
        // The engine names a page without a title of its own after its file, at the latest
        // with the end of its load; the wait is for a slower machine.
        (void)waitUntil([&] { return !view->title().isEmpty(); }, LoadTimeoutMs);
        say(u"load %1 ok=%2 url=%3 title=%4"_s.arg(position)
                .arg(ok ? 1 : 0)
                .arg(view->url().toString(QUrl::FullyEncoded), view->title()));
        if (!ok)
            say(u"shown %1: %2"_s.arg(position).arg(shownText(webView).simplified()));
    }

    // The text of the page on view.
    QString shownText(WebView* webView)
    {
        QString shown;
        bool answered = false;
        const QMetaObject::Connection connection =
            QObject::connect(webView, &WebView::plainTextReady, [&](const QString&, const QString& text) {
                shown = text;
                answered = true;
            });
        webView->requestPlainText();
        (void)waitUntil([&] { return answered; }, LoadTimeoutMs);
        QObject::disconnect(connection);
        return shown;
    }

    Navigator& m_navigator;
    QString m_end;
    int m_clicks = 0;
};

// Notes and closes any message box that appears, so that nothing waits for a person.
void watchForBoxes()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            say(u"box: "_s + box->text());
            box->accept();
        }
    });
    timer->start(50);
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<Application> program = startProgram(argc, argv);
    Application& application = *program;

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Drives the program from inside and reports what happened."_s);
    parser.addHelpOption();
    const QCommandLineOption endOption(u"end"_s, u"How the program is ended: exit, stop or close."_s,
                                       u"how"_s, u"exit"_s);
    const QCommandLineOption holdOption(u"hold"_s, u"Before ending, wait for a line on standard input."_s);
    parser.addOptions({endOption, holdOption});
    parser.addPositionalArgument(
        u"command"_s, u"lectures P... | try-lectures | welcome | earliest-click BUTTON | soak ROUNDS"_s);
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);

    application.setNoticeFunction([](const QString& text) { say(u"notice: "_s + text); });
    watchForBoxes();

    int exitCode = 0;
    QTimer::singleShot(0, [&] {
        Driver driver(application.navigator(), parser.value(endOption));
        try {
            if (command == u"earliest-click")
                driver.earliestClick(arguments.value(1));
            else
                check(QTest::qWaitForWindowExposed(application.navigator().mainScreen()),
                      u"the welcome screen did not appear"_s);
            if (command == u"earliest-click") {
                // done above
            } else if (command == u"lectures") {
                QList<int> positions;
                for (const QString& argument : arguments.mid(1))
                    positions << argument.toInt();
                driver.lectures(positions);
            } else if (command == u"welcome") {
                driver.welcome();
            } else if (command == u"try-lectures") {
                driver.tryLectures();
            } else if (command == u"soak") {
                driver.soak(arguments.value(1, u"10"_s).toInt());
            } else {
                throw Failure{u"unknown command '%1'"_s.arg(command)};
            }
            say(u"result: ok"_s);
            if (parser.isSet(holdOption))
                driver.hold();
            driver.end();
        } catch (const Failure& failure) {
            say(u"result: failed "_s + failure.why);
            say(u"visible: "_s + screenTitles(application.navigator(), true).join(u", "_s));
            exitCode = 1;
            application.endProgram();
        }
    });
    application.run();
    return exitCode;
}
