#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class QWebEnginePage;

// Watches the page the student leaves until his step has reached the page process. A page that
// the engine still lays out, or a picture that swells without end, holds its process, and a step
// to another document of the same process waits for it, maybe for good. So the page on view is
// asked, in the program's own script world, whether it still answers, and asked again each time
// it has; left unanswered twice in a row, it is reported as held. The document the student asked
// for is never judged, however long it takes to load: what to do with a held page is the view's
// to decide.
class StuckPageGuard : public QObject
{
    Q_OBJECT
public:
    // How long the page left is given to answer, each time it is asked.
    static constexpr std::chrono::milliseconds DefaultWait{4000};
    // A page still busy with a large document of its own may answer late; one that holds the
    // process for good never does. It is reported only after this many looks without an answer.
    static constexpr int UnansweredLooksBeforeHeld = 2;

    StuckPageGuard(QWebEnginePage* page, QObject* parent);

    // Shortens or lengthens the time the page left is given at each look; it is looked at twice
    // whatever the time. A machine that is only slow never makes a page held sooner than that.
    void setWait(std::chrono::milliseconds wait);
    std::chrono::milliseconds wait() const { return m_lookTimer.intervalAsDuration(); }
    // The student has left the page on view, and his step is on its way: from now on the page is
    // asked whether it answers, until stop().
    void watch();
    // The step has reached the page process, or ended: the page left is asked nothing more.
    void stop();

signals:
    // The page left did not answer at two looks in a row, while the step waited.
    void pageHeld();

private:
    void ask();
    void look();

    QWebEnginePage* m_page;
    QTimer m_lookTimer;
    // The last question asked, by number, and whether it was answered. Shared with the engine's
    // answer, which may come from the page's destructor after the guard has gone. (A struct, not
    // a plain shared bool: the engine's library has its own, built without type information.)
    struct Question
    {
        quint64 number = 0;
        bool answered = true;
    };
    std::shared_ptr<Question> m_question = std::make_shared<Question>();
    int m_unansweredLooks = 0;
};
