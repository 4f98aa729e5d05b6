#pragma once

#include "screens/ScreenPlaces.h"

#include <QString>
#include <QWidget>

// Gives a baseline's window the client size and the place of one of the program's screens, so
// that the probe finds it where it finds ours and looks at the same areas.
inline void placeLikeScreen(QWidget& window, const ScreenPlace& place)
{
    const DesignedRect client = place.client();
    window.resize(client.width, client.height);
    window.move(place.outer.x, place.outer.y);
}

inline QString screenTitle(const ScreenPlace& place)
{
    return QString::fromUtf8(place.title);
}
