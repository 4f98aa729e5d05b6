#pragma once

#include <QFrame>

// A panel with a one-pixel raised bevel, filled with its own colour.
class BevelPanel : public QFrame
{
    Q_OBJECT
public:
    BevelPanel(QWidget* parent, const QColor& color);
};
