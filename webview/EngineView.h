#pragma once

#include "webview/host/DocumentView.h"

#include <QWebEnginePage>

#include <QSet>

#include <functional>
#include <memory>

class CoursePage;
class Printout;
class RendererRecovery;
class StuckPageGuard;
class QPrinter;
class QWebEngineView;

// The web view over Qt WebEngine, with the default profile: off the record, so nothing of what
// the student reads is written to disk. It shows the documents of one folder and nothing else
// (CoursePage), runs no scripts, takes no drops, and speaks Russian where the engine would show
// a page of its own. Its widget is the engine's own view.
//
// It keeps the student's steps; beside it, objects of their own report, and the view decides what
// comes of it: a page the student left that holds the page process (StuckPageGuard), a page
// process that died (RendererRecovery), the mouse and the wheel over the page (PageInputFilter).
class EngineView : public DocumentView
{
public:
    explicit EngineView(QWidget* parent);
    ~EngineView() override;

    QWidget* widget() override;
    void setDocumentFolder(const QUrl& folder) override;
    void navigate(const QUrl& url) override;
    void goBack() override;
    void goForward() override;
    void warm() override;
    void plainText() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void setZoomFactor(double factor) override;
    void find(const QString& text, bool backward) override;
    void clearFind() override;
    bool hasSelection() const override;
    void copy() override;
    void selectAll() override;
    void print(QPrinter* printer) override;
    void cancelPrint() override;
    QUrl url() const override;
    QString title() const override;
    QString documentName() const override;
    qint64 rendererPid() const override;
    void setLeftPageWait(std::chrono::milliseconds wait) override;
    std::chrono::milliseconds leftPageWait() const override;

private:
    void loadFailed(const QUrl& url, int errorCode);
    void rendererTerminated(QWebEnginePage::RenderProcessTerminationStatus status);
    // A step the student took: a renderer that dies again is given its chances anew, and the page
    // the student leaves is not let to hold the step up.
    void studentNavigated(std::function<void()> step);
    // Whether a step to that address stays in the document on view: a passage of it, or back to
    // the passage or the top shown before.
    bool withinDocument(const QUrl& target) const;
    void stepWithinDocument(const QUrl& target, const std::function<void()>& step);
    // Once the student's step to a passage has ended, whether the document still has it.
    void lookForAskedPassage(bool ok);
    // The step has reached the page process: the page left holds it no more.
    void stepReachedPage();
    // The page the student left holds the page process: it is ended, and the step taken again
    // once it has gone.
    void endHeldPage();

    QWebEngineView* m_view;
    CoursePage* m_page;
    StuckPageGuard* m_stuckPageGuard;
    RendererRecovery* m_recovery;
    // Whether the view still lives: false once it is being destroyed. Shared with the engine's
    // answers, which may come from the page's destructor after this part of the view has gone.
    // (A struct, not a plain shared bool: the engine's library has its own, built without type
    // information, and the module's would be bound to that one.)
    struct Liveness
    {
        bool alive = true;
    };
    std::shared_ptr<Liveness> m_liveness = std::make_shared<Liveness>();
    // The number of the student's steps so far.
    quint64 m_steps = 0;
    // The student's last step, taken again in a fresh page process if the page he left held it,
    // or if it failed with its page process.
    std::function<void()> m_lastStep;
    // The document the student asked for last, while it loads.
    QUrl m_loading;
    // A passage of the document on view that the student asked for: the page scrolls to it, and
    // the step ends as a load would once the address on view is the passage's.
    QUrl m_passage;
    // The passage the student asked for with his last step, and that step's number.
    struct AskedPassage
    {
        QString id;
        quint64 step = 0;
    };
    AskedPassage m_askedPassage;
    // The page the student left with his last step: its name, and whether it was still loading.
    struct LeftPage
    {
        QString name;
        QUrl url;
        bool loading = false;
    };
    LeftPage m_leftPage;
    // Documents whose load was ended because they held the page process when the student left
    // them: the next request for one is told so instead of loading it again.
    QSet<QUrl> m_interrupted;
    bool m_stepPending = false;
    // Whether the page process has taken the student's last step.
    bool m_stepReachedPage = false;
    bool m_endingStuckPage = false;
    // The printout being made, on a page of its own.
    Printout* m_printout = nullptr;
};
