#pragma once

#include <QFrame>

// A panel with a one-pixel raised bevel, filled with its own colour.
class TPanel : public QFrame
{
    Q_OBJECT
public:
    TPanel(QWidget* parent, const QColor& color);
};
