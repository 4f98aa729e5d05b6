// Shows every screen in turn and saves what it looks like: zoo_screenshots [folder]

#include "app/Startup.h"
#include "shell/Application.h"
#include "tests/support/TreeClick.h"
#include "widgets/AnswerGroup.h"
#include "widgets/FlatButton.h"
#include "widgets/LectureTree.h"
#include "widgets/WebView.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class Photographer
{
public:
    Photographer(Navigator& navigator, QString folder) : m_navigator(navigator), m_folder(std::move(folder))
    {
    }

    // Switches from the screen on view to another, as its button would.
    void show(ScreenId id)
    {
        m_navigator.show(id, m_current ? m_navigator.screen(*m_current) : nullptr);
        m_current = id;
        wait(200);
    }

    // The screen on view has led to another by itself, as a link does.
    void arrived(ScreenId id) { m_current = id; }

    void save(const QString& name) { save(name, m_navigator.screen(*m_current)); }
    void save(const QString& name, QWidget* window)
    {
        wait(300);
        // A grab of the screen shows what the display shows, the web view's own rendering
        // included; without a window system the widget draws itself.
        QPixmap picture;
        if (QGuiApplication::platformName() == u"xcb") {
            const QRect frame = window->frameGeometry();
            picture = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        } else {
            picture = window->grab();
        }
        const QString file = QDir(m_folder).filePath(name + u".png"_s);
        picture.save(file);
        std::printf("%s\n", qUtf8Printable(file));
    }

    template <typename T>
    T* control(const char* name) const
    {
        return m_navigator.screen(*m_current)->findChild<T*>(QString::fromLatin1(name));
    }

private:
    Navigator& m_navigator;
    QString m_folder;
    std::optional<ScreenId> m_current;
};

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<Application> program = startProgram(argc, argv);
    Application& app = *program;
    app.setNoticeFunction([](const QString&) {});

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Saves a picture of every screen."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"folder"_s, u"Where the pictures go (screenshots by default)."_s);
    parser.process(app);
    const QString folder = parser.positionalArguments().value(0, u"screenshots"_s);
    QDir().mkpath(folder);
    if (!showProgram(app))
        return 1;

    Photographer camera(app.navigator(), folder);
    camera.show(ScreenId::Welcome);
    camera.save(u"1-welcome"_s);
    camera.show(ScreenId::About);
    camera.save(u"2-about"_s);
    camera.show(ScreenId::Welcome);
    camera.show(ScreenId::Lectures);
    camera.save(u"3-lectures-empty"_s);

    // A lecture, as the student opens it from the tree.
    auto* tree = camera.control<LectureTree>("lectureTree");
    auto* view = camera.control<WebView>("webView");
    const std::pair<int, QString> documents[] = {
        {1, u"4-lecture-1"_s}, {2, u"4-lecture-2"_s}, {6, u"5-laboratory-works"_s}, {10, u"6-folder"_s}};
    for (const auto& [position, name] : documents) {
        bool loaded = false;
        const QMetaObject::Connection waiting =
            QObject::connect(view, &WebView::loadFinished, [&loaded] { loaded = true; });
        // Clicked as the student clicks it.
        clickEntry(tree, tree->itemAtPosition(position));
        QElapsedTimer timer;
        timer.start();
        while (!loaded && timer.elapsed() < 20000)
            wait(50);
        QObject::disconnect(waiting);
        wait(700);
        camera.save(name);
    }

    camera.show(ScreenId::QuizMenu);
    camera.save(u"7-test-menu"_s);
    camera.show(ScreenId::Lecture1Quiz);
    camera.save(u"8-test-lecture-1"_s);
    camera.show(ScreenId::Lectures);
    camera.show(ScreenId::QuizMenu);
    camera.show(ScreenId::Lecture3Quiz);
    camera.save(u"9-test-lecture-3"_s);
    camera.show(ScreenId::Welcome);
    camera.show(ScreenId::Lectures);
    camera.show(ScreenId::QuizMenu);
    camera.show(ScreenId::FinalQuiz);
    camera.save(u"10-test-final"_s);
    // The final quiz to its end, the answers chosen first to fourth in turn.
    auto* answers = camera.control<AnswerGroup>("answers");
    auto* next = camera.control<FlatButton>("nextButton");
    for (int row = 0; row < 40; ++row) {
        answers->button(row % 4)->setChecked(true);
        next->click();
    }
    camera.save(u"11-test-final-finished"_s);

    // Its review of mistakes, and the passage its first link leads to.
    camera.control<FlatButton>("mistakesButton")->click();
    auto* review = camera.control<QWidget>("mistakesReview");
    wait(300);
    camera.save(u"12-review-of-mistakes"_s, review);
    bool loaded = false;
    QObject::connect(view, &WebView::loadFinished, [&loaded] { loaded = true; });
    auto* text = review->findChild<QTextBrowser*>(u"mistakes"_s);
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Return);
    camera.arrived(ScreenId::Lectures);
    QElapsedTimer timer;
    timer.start();
    while (!loaded && timer.elapsed() < 20000)
        wait(50);
    // While the passage is still marked.
    camera.save(u"13-passage-of-a-mistake"_s);

    // The practice of the mistakes, from the review: the first one missed again, its right answer
    // and where it is taught.
    camera.show(ScreenId::FinalQuiz);
    camera.control<FlatButton>("mistakesButton")->click();
    review->findChild<FlatButton*>(u"practiceButton"_s)->click();
    auto* practice = camera.control<QWidget>("mistakesPractice");
    auto* practiceAnswers = practice->findChild<AnswerGroup*>(u"answers"_s);
    practiceAnswers->button(1)->setChecked(true);
    practice->findChild<FlatButton*>(u"nextButton"_s)->click();
    camera.save(u"14-practice-of-mistakes"_s, practice);
    return 0;
}
