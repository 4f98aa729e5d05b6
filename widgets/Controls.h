#pragma once

#include "widgets/Exception.h"
#include "widgets/FlatButton.h"
#include "widgets/Fonts.h"
#include "widgets/Picture.h"
#include "widgets/ScreenWindow.h"
#include "widgets/TextLabel.h"

#include <QObject>
#include <QRect>

// Builders for the controls of a screen. The name is the control's object name: its role on
// the screen, which tests also find it by.
FlatButton* newFlatButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption);
TextLabel* newTextLabel(QWidget* parent, const char* name, const QPoint& position, const QString& caption);
Picture* newPicture(QWidget* parent, const char* name, const QString& picture);
// The screen's background, under every other control: a picture that fills the client area, or
// stands at its own place when one is given.
Picture* newBackground(ScreenWindow* screen, const QString& picture, const QRect& place = {});

// Connects a control's signal to a screen's handler. Whatever the handler throws is reported by
// the application object, and the event loop goes on.
template <typename Sender, typename Signal, typename Receiver>
void onEvent(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)())
{
    QObject::connect(sender, signal, receiver,
                     [receiver, handler] { runHandler([&] { (receiver->*handler)(); }); });
}

// The same for a handler that is a function object; it lives as long as the context.
template <typename Sender, typename Signal, typename Handler>
void onEvent(Sender* sender, Signal signal, QObject* context, Handler handler)
{
    QObject::connect(sender, signal, context, [handler] { runHandler(handler); });
}
