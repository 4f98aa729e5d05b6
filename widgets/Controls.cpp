#include "widgets/Controls.h"

using namespace Qt::StringLiterals;

FlatButton* newFlatButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption)
{
    auto* button = new FlatButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setCaption(caption);
    return button;
}

TextLabel* newTextLabel(QWidget* parent, const char* name, const QPoint& position, const QString& caption)
{
    auto* label = new TextLabel(parent, position);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(caption);
    return label;
}

Picture* newPicture(QWidget* parent, const char* name, const QString& picture)
{
    auto* image = new Picture(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setPictureFile(picture);
    return image;
}

Picture* newBackground(ScreenWindow* screen, const QString& picture, const QRect& place)
{
    Picture* background = newPicture(screen->client(), "background", picture);
    background->setAccessibleName(u"Фоновый рисунок"_s);
    if (place.isEmpty())
        screen->dockLayout()->addWidget(background, DockLayout::Edge::Fill);
    else
        background->setGeometry(place);
    return background;
}
