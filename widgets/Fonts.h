#pragma once

#include <QFont>
#include <QString>

// The type faces the screens were designed with, asked for by name. On Linux fontconfig gives
// the faces of the same metrics that Debian's fonts-liberation provides under these names
// (Liberation Sans for Arial, Liberation Serif for Times New Roman); on Windows they are the
// originals. The sans face stands for the design's MS Sans Serif, a bitmap face of Windows only.
namespace Fonts {
inline const QString SansSerif = QStringLiteral("Arial");
inline const QString Serif = QStringLiteral("Times New Roman");
// The default font of every screen: 8 points at 96 dpi, 11 pixels.
inline constexpr int DefaultPixelSize = 11;

QFont make(const QString& family, int pixelSize, bool bold = false, bool italic = false);
QFont defaultFont();
} // namespace Fonts
