#pragma once

#include "toolkit/Exception.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/SpeedButton.h"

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

QString BundledFamily(const QString& designFamily);
QFont Make(const QString& family, int pixelSize, bool bold = false, bool italic = false);
QFont Default();
} // namespace Fonts

// Builders for the controls of a screen, named as the screen names them.
TSpeedButton* NewSpeedButton(QWidget* parent, const char* name, const QRect& geometry,
                             const QString& caption);
TLabel* NewLabel(QWidget* parent, const char* name, const QPoint& position, const QString& caption);
TImage* NewImage(QWidget* parent, const char* name, const QString& picture);

// Connects a control's event to a screen's handler. Whatever the handler throws is reported by
// the application object, and the event loop goes on.
template <typename Sender, typename Signal, typename Form>
void OnEvent(Sender* sender, Signal signal, Form* form, void (Form::*handler)())
{
    QObject::connect(sender, signal, form, [form, handler] { RunHandler([&] { (form->*handler)(); }); });
}
