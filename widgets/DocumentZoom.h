#pragma once

#include "widgets/Zoom.h"

#include <QObject>
#include <QPointer>

class DocumentView;

// The size every document is shown at, in percent, for the rest of the run: in steps from
// Zoom::Smallest to Zoom::Largest. Chosen before the engine is there, it is the size the first
// document opens at.
class DocumentZoom : public QObject
{
public:
    using QObject::QObject;

    // The view once the engine is there: it is shown at the size chosen, and Ctrl and the wheel
    // over it change the size.
    void setView(DocumentView* view);

    int percent() const { return m_percent; }
    void setPercent(int percent);
    void zoomIn();
    void zoomOut();
    void reset();

private:
    QPointer<DocumentView> m_view;
    int m_percent = Zoom::Normal;
};
