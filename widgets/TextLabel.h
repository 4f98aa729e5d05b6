#pragma once

#include <QLabel>

// A text label whose box fits its one line of text, whenever the text or the font changes: an
// empty label keeps the size of one space, one line high. Its colours are the classic desktop's:
// the text in the window text colour and, once it fills its background, the face colour behind.
class TextLabel : public QLabel
{
    Q_OBJECT
public:
    TextLabel(QWidget* parent, const QPoint& position);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchParent(QObject* parent);
    void fitText();
};
