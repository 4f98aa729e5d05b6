#pragma once

#include <QLabel>

// A text label whose box fits its one line of text. A transparent label lets the screen show
// through; an opaque one fills its box with the window's face colour. An empty label keeps the
// size of one space, one line high.
class TextLabel : public QLabel
{
    Q_OBJECT
public:
    TextLabel(QWidget* parent, const QPoint& position);

    void setCaption(const QString& caption);
    void setTransparent(bool transparent);
    void setFontColor(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitText();
};
