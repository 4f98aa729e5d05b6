#include "widgets/Fonts.h"

QFont Fonts::make(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont Fonts::defaultFont()
{
    return make(SansSerif, DefaultPixelSize);
}
