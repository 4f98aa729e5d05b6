#pragma once

#include "app/Navigation.h"
#include "lectures/LectureCatalogue.h"
#include "screens/LecturesScreen.h"
#include "support/EventLoop.h"
#include "support/ProgramTest.h"
#include "support/TreeClick.h"
#include "webview/host/DocumentView.h"
#include "widgets/FlatButton.h"
#include "widgets/LectureTree.h"
#include "widgets/WebView.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <functional>
#include <memory>

// The lectures screen as the tests drive it: the tree, the buttons and the web view of a screen
// on view.

inline constexpr int LoadTimeoutMs = EventTimeoutMs;

// The address of a document as the tests make it from its path, on their own.
inline QUrl documentPathUrl(int position)
{
    return QUrl::fromLocalFile(documentPath(position));
}

// A lectures screen on view, with a count of the loads its web view finished.
class Lectures
{
public:
    explicit Lectures(LecturesScreen* screen) : screen(screen), m_loads(view(), &WebView::loadFinished) {}

    LectureTree* tree() const { return screen->findChild<LectureTree*>(QStringLiteral("lectureTree")); }
    WebView* view() const { return screen->findChild<WebView*>(QStringLiteral("webView")); }
    FlatButton* button(const char* name) const
    {
        return screen->findChild<FlatButton*>(QString::fromLatin1(name));
    }
    QUrl shown() const { return view()->documentView() ? view()->documentView()->url() : QUrl(); }
    // The engine's own view, for what only the page can tell.
    QWebEngineView* engine() const
    {
        return view()->documentView() ? qobject_cast<QWebEngineView*>(view()->documentView()->widget())
                                      : nullptr;
    }

    // Does what the action does and waits for the view to finish the load it starts.
    bool load(const std::function<void()>& action, bool* ok = nullptr)
    {
        const int before = loads();
        action();
        if (!waitUntil([&] { return loads() > before; }, LoadTimeoutMs))
            return false;
        if (ok)
            *ok = lastOk();
        return true;
    }
    void clickAt(const QPoint& point) { QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, point); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QPoint rowCenter(int position) const
    {
        return tree()->visualItemRect(tree()->itemAtPosition(position)).center();
    }
    bool open(int position)
    {
        return load([&] { clickEntry(tree(), tree()->itemAtPosition(position)); });
    }

    // The loads the view finished, and whether the last one did well.
    int loads() const { return static_cast<int>(m_loads.count()); }
    bool lastOk() const { return !m_loads.isEmpty() && m_loads.last().first().toBool(); }

    LecturesScreen* screen;

private:
    QSignalSpy m_loads;
};

// Enters the lectures as the student does, with «Начать Занятие» on the welcome screen: true once
// the lectures screen is on view and its engine, which starts by itself once the screen is
// painted, is ready.
inline bool enterLectures(std::unique_ptr<Lectures>& lectures)
{
    showOnly(ScreenId::Welcome);
    if (!QTest::qWaitForWindowExposed(navigator().mainScreen()))
        return false;
    QTest::mouseClick(control<FlatButton>(ScreenId::Welcome, "startButton"), Qt::LeftButton);
    auto* screen = navigator().screen<LecturesScreen>(ScreenId::Lectures);
    if (!QTest::qWaitForWindowExposed(screen))
        return false;
    lectures = std::make_unique<Lectures>(screen);
    return waitUntil([&lectures] { return lectures->view()->hasEngine(); }, LoadTimeoutMs);
}

// A lectures screen of its own, just made and shown: what the student finds on first entry,
// once its engine has started, or (with Engine::NotStarted) before that.
struct FreshLectures
{
    explicit FreshLectures(WebView::Engine wait = WebView::Engine::Ready)
        : owned(std::make_unique<LecturesScreen>())
    {
        // Its messages and errors go where the program's own lectures screen's go.
        connectScreen(program(), ScreenId::Lectures, owned.get());
        owned->prepareShow();
        owned->show();
        lectures = std::make_unique<Lectures>(owned.get());
        if (wait == WebView::Engine::Ready)
            ready = waitUntil([this] { return lectures->view()->hasEngine(); }, LoadTimeoutMs);
    }
    std::unique_ptr<LecturesScreen> owned;
    std::unique_ptr<Lectures> lectures;
    bool ready = false;
};
