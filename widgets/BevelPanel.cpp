#include "widgets/BevelPanel.h"

BevelPanel::BevelPanel(QWidget* parent, const QColor& color) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}
