#include "toolkit/Label.h"

#include "toolkit/Colors.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent, const QPoint& position) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    move(position);
    FitText();
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    FitText();
}

void TLabel::SetTransparent(bool transparent)
{
    setAutoFillBackground(!transparent);
    if (!transparent) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Colors::BtnFace);
        setPalette(p);
    }
}

void TLabel::SetFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitText();
}

void TLabel::FitText()
{
    const QFontMetrics metrics(font());
    const int width =
        text().isEmpty() ? metrics.horizontalAdvance(QLatin1Char(' ')) : metrics.horizontalAdvance(text());
    resize(width, metrics.height());
}
