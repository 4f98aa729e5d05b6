#pragma once

#include <QLabel>

// A text label whose box fits its one line of text. A transparent label lets the screen show
// through; an opaque one fills its box with the window's face colour. An empty label keeps the
// size of one space, one line high.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    TLabel(QWidget* parent, const QPoint& position);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetTransparent(bool transparent);
    void SetFontColor(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitText();
};
