#include "widgets/FlatButton.h"

#include "widgets/FocusFrame.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void FlatButton::setCaption(const QString& caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

void FlatButton::setGlyph(const QPixmap& glyphs, const QColor& transparent, const QString& accessibleName)
{
    QPixmap masked = glyphs;
    masked.setMask(glyphs.createMaskFromColor(transparent));
    const int half = masked.width() / 2;
    m_normal = masked.copy(0, 0, half, masked.height());
    m_disabled = masked.copy(half, 0, masked.width() - half, masked.height());
    setAccessibleName(accessibleName);
    update();
}

FlatButton::Look FlatButton::currentLook() const
{
    if (isDown())
        return Look::Sunken;
    if (m_hovered && isEnabled())
        return Look::Raised;
    return Look::Flat;
}

bool FlatButton::showsFocusFrame() const
{
    return FocusFrame::shows(this);
}

QSize FlatButton::sizeHint() const
{
    return {23, 22};
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Look look = currentLook();
    if (look != Look::Flat)
        qDrawShadePanel(&painter, rect(), palette(), look == Look::Sunken, 1);

    // Held down, the content moves by one pixel, as if pressed into the screen.
    const QRect content = look == Look::Sunken ? rect().translated(1, 1) : rect();
    const QPixmap& glyph = isEnabled() ? m_normal : m_disabled;
    if (!glyph.isNull()) {
        const QSize size = glyph.deviceIndependentSize().toSize();
        const QPoint at = content.center() - QPoint(size.width() / 2, size.height() / 2) + QPoint(1, 1);
        painter.drawPixmap(at, glyph);
    }
    if (!m_caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
    if (showsFocusFrame()) {
        // A light edge round it, for the dark backgrounds.
        painter.setPen(QPen(QColor(255, 255, 255), 1));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        FocusFrame::draw(painter, QRectF(rect()).adjusted(2, 2, -2, -2));
    }
}

void FlatButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FlatButton::keyPressEvent(QKeyEvent* event)
{
    // Space presses it on release, as on any button; Enter at once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FlatButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    update();
}

void FlatButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    update();
}
