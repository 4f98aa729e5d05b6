#pragma once

class QPoint;
class WebView;

// The web view's own context menu, at that place: within the course, nothing but reading. It is
// not modal: the student goes on with the keyboard or the mouse, and the menu goes away.
void showViewMenu(WebView* view, const QPoint& globalPosition);
