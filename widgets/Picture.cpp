#include "widgets/Picture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

QPixmap loadPicture(const QString& file)
{
    if (qGuiApp->devicePixelRatio() > 1.0) {
        const QFileInfo info(file);
        const QString fine =
            info.path() + u'/' + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
        QPixmap picture(fine);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return QPixmap(file);
}

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::setPictureFile(const QString& file)
{
    m_picture = QPixmap();
    m_file = file;
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull() && !m_file.isEmpty())
        m_picture = loadPicture(m_file);
    QPainter painter(this);
    // On a scaled display a picture drawn for one pixel per point is smoothed, not blocky.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != 1.0);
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
