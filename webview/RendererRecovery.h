#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

// What the view does once its page process has died: the student's step that failed with it is
// taken again, the document on view is reloaded, and after a few deaths in a row the student is
// told instead. Each comes a moment after the death, not inside the engine's own notification,
// and only if the student has taken no step since: what is selected is what is shown. The view
// does what is reported.
class RendererRecovery : public QObject
{
    Q_OBJECT
public:
    // How long after a death a recovery comes. It lets the engine's notification return, and lets
    // a step the student takes in that moment, or a load the engine brings by itself, stand in
    // place of a recovery over it.
    static constexpr int DelayMs = 500;

    using QObject::QObject;

    // The student took a step, numbered by the view: a renderer that dies again is given its
    // chances anew, and a recovery for an earlier step is dropped.
    void stepTaken(quint64 step);
    // A main-frame load ended: whether it ended the student's step, and whether well.
    void loadEnded(bool stepEnded, bool ok);
    // A load of the student's failed, other than stopped. Whether the failure is the page
    // process's, and is taken care of here: the step is taken again, now or once the engine has
    // told of the death. Else the view tells the student of the failure.
    bool takeFailedLoad(qint64 rendererPid);
    // The engine told of the page process's death, other than normal: whether the student's
    // step is still on its way, and the document on view.
    void rendererDied(bool stepPending, const QUrl& shown);

signals:
    // The student's last step again: it failed with its page process.
    void stepRetryDue();
    // The document on view again, in a new page process.
    void reloadDue();
    // The page process died too many times in a row: the student is told so about that document
    // instead of being left with a blank view.
    void givenUp(const QUrl& shown);

private:
    void retryStep();
    // Reports a recovery a while after the renderer died, unless the student has taken a step
    // since.
    void recoverLater(std::function<void()> recovery);

    // Bound recovery attempts so that a page that crashes its renderer every time does not
    // thrash forever.
    static constexpr int MaxRecoveries = 3;

    int m_recoveries = 0;
    bool m_gaveUp = false;
    // Steps of the student's, by number: the last taken, the last whose load ended, the last whose
    // load ended well, the last during which the engine told of a page process's death, and one
    // whose load failed with its process, to be taken again once the engine has told of that.
    quint64 m_step = 0;
    quint64 m_endedStep = 0;
    quint64 m_loadedStep = 0;
    quint64 m_deathStep = 0;
    quint64 m_failedStep = 0;
};
