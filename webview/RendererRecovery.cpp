#include "webview/RendererRecovery.h"

#include "files/RegularFile.h"

#include <QTimer>

namespace {

// Whether a process has ended, or only waits to be reaped, as the system tells.
bool hasEnded(qint64 pid)
{
    if (pid <= 0)
        return false;
    const QByteArray stat =
        RegularFile::contents("/proc/" + QByteArray::number(pid) + "/stat", 4096).value_or(QByteArray());
    const qsizetype name = stat.lastIndexOf(')');
    return stat.isEmpty() || (name > 0 && stat.mid(name + 2, 1) == "Z");
}

} // namespace

void RendererRecovery::stepTaken(quint64 step)
{
    m_step = step;
    m_recoveries = 0;
    m_gaveUp = false;
}

void RendererRecovery::loadEnded(bool stepEnded, bool ok)
{
    if (stepEnded)
        m_endedStep = m_step;
    if (ok)
        m_loadedStep = m_step;
}

bool RendererRecovery::takeFailedLoad(qint64 rendererPid)
{
    // The student's step failed with its page process, which the engine may not have told of yet:
    // taken again once it has (here, or when it does), instead of a word of an error.
    if (m_endedStep != m_step || m_loadedStep == m_step || m_recoveries >= MaxRecoveries ||
        (m_deathStep != m_step && !hasEnded(rendererPid)))
        return false;
    m_failedStep = m_step;
    if (m_deathStep == m_step)
        retryStep();
    return true;
}

void RendererRecovery::rendererDied(bool stepPending, const QUrl& shown)
{
    if (m_gaveUp)
        return;
    m_deathStep = m_step;
    if (m_recoveries < MaxRecoveries) {
        // A step of the student's that failed with the process is taken again; one still on its
        // way either ends well in the engine's new process or fails and is taken again then.
        // Only a document that was on view is reloaded.
        if (m_failedStep == m_step) {
            retryStep();
        } else if (!stepPending) {
            ++m_recoveries;
            recoverLater([this] { emit reloadDue(); });
        }
        return;
    }
    m_gaveUp = true;
    recoverLater([this, shown] { emit givenUp(shown); });
}

void RendererRecovery::retryStep()
{
    m_failedStep = 0;
    ++m_recoveries;
    // Unless the engine has brought the document by itself meanwhile.
    recoverLater([this] {
        if (m_loadedStep != m_step)
            emit stepRetryDue();
    });
}

void RendererRecovery::recoverLater(std::function<void()> recovery)
{
    QTimer::singleShot(DelayMs, this, [this, step = m_step, recovery = std::move(recovery)] {
        if (step == m_step)
            recovery();
    });
}
