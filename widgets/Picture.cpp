#include "widgets/Picture.h"

#include "widgets/Accessibility.h"

#include <QMouseEvent>
#include <QPainter>

Picture::Picture(QWidget* parent) : QWidget(parent)
{
    Accessibility::install();
}

void Picture::setPictureFile(const QString& file)
{
    m_picture = QPixmap();
    m_file = file;
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull() && !m_file.isEmpty())
        m_picture = QPixmap(m_file);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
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
