#include "widgets/DocumentZoom.h"

#include "webview/host/DocumentView.h"

void DocumentZoom::setView(DocumentView* view)
{
    m_view = view;
    view->setZoomFactor(m_percent / 100.0);
    connect(view, &DocumentView::zoomRequested, this,
            [this](int steps) { setPercent(Zoom::stepped(m_percent, steps)); });
}

void DocumentZoom::setPercent(int percent)
{
    percent = std::clamp(percent, Zoom::Smallest, Zoom::Largest);
    if (percent == m_percent)
        return;
    m_percent = percent;
    if (m_view)
        m_view->setZoomFactor(m_percent / 100.0);
}

void DocumentZoom::zoomIn()
{
    setPercent(Zoom::larger(m_percent));
}

void DocumentZoom::zoomOut()
{
    setPercent(Zoom::smaller(m_percent));
}

void DocumentZoom::reset()
{
    setPercent(Zoom::Normal);
}
