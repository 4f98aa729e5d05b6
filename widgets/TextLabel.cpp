#include "widgets/TextLabel.h"

#include "widgets/Colors.h"

#include <QEvent>

TextLabel::TextLabel(QWidget* parent, const QPoint& position) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    move(position);
    fitText();
}

void TextLabel::setCaption(const QString& caption)
{
    setText(caption);
    fitText();
}

void TextLabel::setTransparent(bool transparent)
{
    setAutoFillBackground(!transparent);
    if (!transparent) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Colors::BtnFace);
        setPalette(p);
    }
}

void TextLabel::setFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TextLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitText();
}

void TextLabel::fitText()
{
    const QFontMetrics metrics(font());
    const int width =
        text().isEmpty() ? metrics.horizontalAdvance(QLatin1Char(' ')) : metrics.horizontalAdvance(text());
    resize(width, metrics.height());
}
