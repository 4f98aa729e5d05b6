#pragma once

#include "shell/Screen.h"

class DocumentReader;
class FlatButton;
class LectureTree;
class ReaderActions;
class WebView;

// The lectures screen: the tree of lectures and laboratory works, the web view that shows the
// chosen document, and the strip of buttons below them.
class LecturesScreen : public Screen
{
    Q_OBJECT
public:
    LecturesScreen();

    // Refuses, before the screen appears, when the engine cannot run here or its module is not
    // there; the engine is started once the screen has been painted. (Its module, loaded on a
    // thread while the screen is painted, would slow the painting more than it would gain.)
    void prepareShow() override;
    // Opens the document of that place, scrolled so that its anchor is at the top and marked for a
    // moment, as a step of the view's history; the tree shows which of its entries it is.
    void showPlace(const CoursePlace& place) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void engineFailed(const QString& message);
    void browserUnavailable(const QUrl& url);
    void printFinished(bool ok, const QString& file);
    void openSelectedLecture();
    void leave();
    void goBack();
    void goForward();
    void openQuizMenu();

    LectureTree* m_lectureTree;
    WebView* m_webView;
    DocumentReader* m_reader;
    // What the student does with the document, with their keys: added to the screen, and shown
    // in the view's context menu.
    ReaderActions* m_readerActions;
    // The strip's buttons, in their order.
    QList<FlatButton*> m_buttons;
    // The engine's start is waiting for the screen's first paint.
    bool m_engineWaitsForPaint = false;
};
