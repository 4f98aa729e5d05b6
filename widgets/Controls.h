#pragma once

#include "widgets/Exception.h"
#include "widgets/FlatButton.h"
#include "widgets/Picture.h"
#include "widgets/TextLabel.h"

#include <QFont>
#include <QObject>
#include <QRect>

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

// Builders for the controls of a screen, named as the screen names them.
FlatButton* newFlatButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption);
TextLabel* newTextLabel(QWidget* parent, const char* name, const QPoint& position, const QString& caption);
Picture* newPicture(QWidget* parent, const char* name, const QString& picture);

// Connects a control's event to a screen's handler. Whatever the handler throws is reported by
// the application object, and the event loop goes on.
template <typename Sender, typename Signal, typename Form>
void onEvent(Sender* sender, Signal signal, Form* form, void (Form::*handler)())
{
    QObject::connect(sender, signal, form, [form, handler] { runHandler([&] { (form->*handler)(); }); });
}
