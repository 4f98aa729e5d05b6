#pragma once

// What a screen reader learns of our own widgets beyond Qt's defaults, in one factory: the answer
// group is a grouping named by its place («Вопрос 2 из 5») and its question, the document's text
// a read-only document (these two interfaces are beside their widgets), a picture is a graphic
// named by its accessible name, a screen and a window over one are windows named by their
// caption, an announcer a notification. Changes to controls of a hidden screen are told when it
// is shown.
namespace Accessibility {
// Installs them for the whole run: prepareWidgets() does, before the first widget.
void install();
} // namespace Accessibility
