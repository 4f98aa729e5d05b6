#pragma once

#include <QColor>

// The classic desktop colours the screens were designed with.
namespace Colors {
inline const QColor Maroon{0x80, 0x00, 0x00};
inline const QColor Silver{0xC0, 0xC0, 0xC0};
inline const QColor MedGray{0xA0, 0xA0, 0xA4};
inline const QColor Olive{0x80, 0x80, 0x00};
inline const QColor BtnFace{0xF0, 0xF0, 0xF0};
inline const QColor WindowText{0x00, 0x00, 0x00};
inline const QColor InactiveCaption{0xBF, 0xCD, 0xDB};
} // namespace Colors
