#include "widgets/Fonts.h"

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
