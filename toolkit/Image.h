#pragma once

#include <QPixmap>
#include <QWidget>

// A picture drawn at its own size from the control's top-left corner and cut at its edges.
class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return m_picture; }

signals:
    // A left click released over the picture.
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
    bool m_pressed = false;
};
