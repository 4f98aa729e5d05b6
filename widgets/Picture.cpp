#include "widgets/Picture.h"

#include <QMouseEvent>
#include <QPainter>

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    m_file.clear();
    update();
}

void Picture::setPictureFile(const QString& file)
{
    m_picture = QPixmap();
    m_file = file;
    update();
}

QPixmap Picture::pixmap() const
{
    if (m_picture.isNull() && !m_file.isEmpty())
        m_picture = QPixmap(m_file);
    return m_picture;
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap());
}

void Picture::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}
