#include "widgets/Controls.h"

#include <QPixmap>

QString Fonts::bundledFamily(const QString& designFamily)
{
    if (designFamily == SansSerif)
        return QStringLiteral("Liberation Sans");
    if (designFamily == Serif)
        return QStringLiteral("Liberation Serif");
    return designFamily;
}

QFont Fonts::make(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont font(bundledFamily(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont Fonts::defaultFont()
{
    return make(SansSerif, DefaultPixelSize);
}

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
    label->setCaption(caption);
    return label;
}

Picture* newPicture(QWidget* parent, const char* name, const QString& picture)
{
    auto* image = new Picture(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setPictureFile(picture);
    return image;
}
