#pragma once

#include <QString>

namespace Pictures {
inline const QString Welcome = QStringLiteral(":/pictures/welcome.jpg");
inline const QString About = QStringLiteral(":/pictures/about.jpg");
inline const QString Helix = QStringLiteral(":/pictures/helix.jpg");
inline const QString Icon = QStringLiteral(":/pictures/icon.png");
inline const QString HandLeft = QStringLiteral(":/pictures/hand_left.bmp");
inline const QString HandRight = QStringLiteral(":/pictures/hand_right.bmp");
} // namespace Pictures
