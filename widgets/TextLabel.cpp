#include "widgets/TextLabel.h"

#include "widgets/Colors.h"

#include <QEvent>

TextLabel::TextLabel(QWidget* parent, const QPoint& position) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPalette(Colors::classicPalette(palette()));
    move(position);
    watchParent(parent);
    fitText();
}

QSize TextLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int width =
        text().isEmpty() ? metrics.horizontalAdvance(QLatin1Char(' ')) : metrics.horizontalAdvance(text());
    return {width, metrics.height()};
}

// QLabel::setText() is not virtual, but it tells the parent that the label's size hint has
// changed, and the parent has a layout request then, at least while it is on view: the label fits
// itself to its new hint there. Off view, it fits itself when it is shown.
bool TextLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::FontChange:
        fitText();
        break;
    case QEvent::ParentAboutToChange:
        if (parent())
            parent()->removeEventFilter(this);
        break;
    case QEvent::ParentChange:
        watchParent(parent());
        break;
    default:
        break;
    }
    return handled;
}

bool TextLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::LayoutRequest)
        fitText();
    return QLabel::eventFilter(watched, event);
}

void TextLabel::watchParent(QObject* parent)
{
    if (parent)
        parent->installEventFilter(this);
}

void TextLabel::fitText()
{
    resize(sizeHint());
}
