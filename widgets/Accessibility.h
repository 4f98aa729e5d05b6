#pragma once

// What a screen reader learns of our own widgets beyond Qt's defaults: the answer group is a
// grouping named by its place («Вопрос 2 из 5») and its question, a picture is a graphic named by
// its accessible name, a screen and a window over one are windows named by their caption, an
// announcer a notification. Changes to controls of a hidden screen are told when it is shown.
namespace Accessibility {
// Installs the interfaces once; called by the widgets that need them.
void install();
} // namespace Accessibility
