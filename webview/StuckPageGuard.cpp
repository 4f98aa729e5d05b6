#include "webview/StuckPageGuard.h"

#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;

StuckPageGuard::StuckPageGuard(QWebEnginePage* page, QObject* parent) : QObject(parent), m_page(page)
{
    m_lookTimer.setSingleShot(true);
    m_lookTimer.setInterval(DefaultWait);
    connect(&m_lookTimer, &QTimer::timeout, this, &StuckPageGuard::look);
    // A step that went to a process of its own waits for no page of before.
    connect(m_page, &QWebEnginePage::renderProcessPidChanged, this, [this] { m_question->answered = true; });
}

void StuckPageGuard::setWait(std::chrono::milliseconds wait)
{
    m_lookTimer.setInterval(wait);
}

void StuckPageGuard::watch()
{
    ask();
}

void StuckPageGuard::stop()
{
    m_lookTimer.stop();
    // An answer still to come is to a question nobody waits on.
    ++m_question->number;
}

void StuckPageGuard::ask()
{
    const quint64 number = ++m_question->number;
    m_question->answered = false;
    m_unansweredLooks = 0;
    m_page->runJavaScript(u"0"_s, QWebEngineScript::ApplicationWorld,
                          [question = m_question, number](const QVariant&) {
                              if (question->number == number)
                                  question->answered = true;
                          });
    m_lookTimer.start();
}

void StuckPageGuard::look()
{
    if (m_question->answered) {
        // The page left still answers, and the step is on its way: asked again, as the page may
        // yet take the process for itself.
        ask();
        return;
    }
    if (++m_unansweredLooks < UnansweredLooksBeforeHeld) {
        m_lookTimer.start();
        return;
    }
    stop();
    emit pageHeld();
}
