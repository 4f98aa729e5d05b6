#include "toolkit/Image.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    m_file.clear();
    update();
}

void TImage::SetPictureFile(const QString& file)
{
    m_picture = QPixmap();
    m_file = file;
    update();
}

QPixmap TImage::Picture() const
{
    if (m_picture.isNull() && !m_file.isEmpty())
        m_picture = QPixmap(m_file);
    return m_picture;
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture());
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit Clicked();
}
