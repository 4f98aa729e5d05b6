#pragma once

#include <QFont>
#include <QString>

// The type faces the screens were designed with. They map to the bundled faces of the same
// proportions, so that every machine shows the screens alike.
namespace Fonts {
inline const QString SansSerif = QStringLiteral("MS Sans Serif");
inline const QString Serif = QStringLiteral("Times New Roman");
// The default font of every screen: 8 points at 96 dpi, 11 pixels.
inline constexpr int DefaultPixelSize = 11;

QString bundledFamily(const QString& designFamily);
QFont make(const QString& family, int pixelSize, bool bold = false, bool italic = false);
QFont defaultFont();
} // namespace Fonts
