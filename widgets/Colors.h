#pragma once

#include <QColor>
#include <QPalette>

// The colours the screens were designed with.
namespace Colors {
// Colours of the design itself, which no palette role stands for.
inline const QColor Maroon{0x80, 0x00, 0x00};
inline const QColor Silver{0xC0, 0xC0, 0xC0};
inline const QColor MedGray{0xA0, 0xA0, 0xA4};
inline const QColor Olive{0x80, 0x80, 0x00};
// The classic desktop's colour of an inactive window's caption.
inline const QColor InactiveCaption{0xBF, 0xCD, 0xDB};

// The classic desktop's system colours, in the palette's roles for them: the face of windows and
// buttons, and the text drawn on them.
inline QPalette classicPalette(QPalette palette)
{
    const QColor face{0xF0, 0xF0, 0xF0};
    const QColor text{0x00, 0x00, 0x00};
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}
} // namespace Colors
