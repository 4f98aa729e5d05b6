#pragma once

#include <functional>

class QObject;
class QWidget;

// Runs `then` once, after the window's first paint: posted from its first expose, so that the
// window is painted before `then` runs, and the work of `then` does not delay what the student
// sees. The window must have been shown; `then` is dropped if the context goes first.
void afterFirstPaint(QWidget* window, QObject* context, std::function<void()> then);
