#include "widgets/Announcer.h"

#include <QAccessible>
#include <QTimer>

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    // Hidden at rest, so that nothing is said when its screen appears.
    hide();
}

void Announcer::announce(const QString& text)
{
    // A reader speaks a notification as it appears; it goes again once that is said.
    setAccessibleName(text);
    hide();
    show();
    QTimer::singleShot(1000, this, &QWidget::hide);
    emit announced(text);
}
