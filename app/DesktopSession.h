#pragma once

// What the program settles about the desktop session it runs in, before Qt starts: the window
// system it uses, the engine's reports to a screen reader, and a D-Bus session bus that it never
// starts itself. Workarounds for desktops as they are, each with its reason.
void prepareDesktopSession();

// Whether there is a display to show the program on at all.
bool hasDisplay();
