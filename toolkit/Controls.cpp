#include "toolkit/Controls.h"

#include <QPixmap>

QString Fonts::BundledFamily(const QString& designFamily)
{
    if (designFamily == SansSerif)
        return QStringLiteral("Liberation Sans");
    if (designFamily == Serif)
        return QStringLiteral("Liberation Serif");
    return designFamily;
}

QFont Fonts::Make(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont font(BundledFamily(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont Fonts::Default()
{
    return Make(SansSerif, DefaultPixelSize);
}

TSpeedButton* NewSpeedButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption)
{
    auto* button = new TSpeedButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->SetCaption(caption);
    return button;
}

TLabel* NewLabel(QWidget* parent, const char* name, const QPoint& position, const QString& caption)
{
    auto* label = new TLabel(parent, position);
    label->setObjectName(QString::fromLatin1(name));
    label->SetCaption(caption);
    return label;
}

TImage* NewImage(QWidget* parent, const char* name, const QString& picture)
{
    auto* image = new TImage(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->SetPictureFile(picture);
    return image;
}
