#include "widgets/DocumentSearch.h"

#include "webview/host/DocumentView.h"
#include "widgets/FindBar.h"

#include <QBoxLayout>

DocumentSearch::DocumentSearch(QWidget* host, QBoxLayout* place) : QObject(host), m_host(host), m_place(place)
{
}

void DocumentSearch::setView(DocumentView* view)
{
    m_view = view;
    connect(view, &DocumentView::found, this, &DocumentSearch::showFound);
}

void DocumentSearch::showBar()
{
    if (!m_bar) {
        m_bar = new FindBar(m_host);
        m_place->addWidget(m_bar);
        connect(m_bar, &FindBar::findRequested, this, &DocumentSearch::search);
        connect(m_bar, &FindBar::closeRequested, this, &DocumentSearch::closeBar);
    }
    m_bar->show();
    m_bar->activate();
}

void DocumentSearch::closeBar()
{
    if (!m_bar || m_bar->isHidden())
        return;
    const bool hadFocus = m_bar->isAncestorOf(m_host->focusWidget());
    m_bar->hide();
    // The document has the bar's room back at once, as it gave it up when the bar showed.
    m_place->activate();
    // The marks go with the bar; the word stays for F3.
    if (m_view)
        m_view->clearFind();
    if (hadFocus)
        m_host->setFocus(Qt::OtherFocusReason);
}

void DocumentSearch::findNext()
{
    find(false);
}

void DocumentSearch::findPrevious()
{
    find(true);
}

void DocumentSearch::find(bool backward)
{
    if (!m_bar || m_bar->text().isEmpty()) {
        showBar();
        return;
    }
    m_bar->show();
    search(m_bar->text(), backward);
}

void DocumentSearch::documentLoaded()
{
    if (m_bar && m_bar->isVisible() && !m_bar->text().isEmpty())
        search(m_bar->text(), false);
}

void DocumentSearch::search(const QString& text, bool backward)
{
    if (!m_view) {
        m_bar->showResult(0, 0);
        return;
    }
    m_view->find(text, backward);
}

void DocumentSearch::showFound(const QString& text, int current, int count)
{
    // A later word has been asked for meanwhile: this answer is not the one shown.
    if (!m_bar || m_bar->text() != text)
        return;
    m_bar->showResult(current, count);
    emit found(current, count);
}
