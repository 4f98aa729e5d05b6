#pragma once

#include "toolkit/WebViewBackend.h"

#include <QWebEngineView>

// The web view over Qt WebEngine, with the default profile: off the record, so nothing of what
// the student reads is written to disk.
class EngineView : public QWebEngineView, public WebViewBackend
{
    Q_OBJECT
public:
    explicit EngineView(QWidget* parent);

    QWidget* Widget() override { return this; }
    void Navigate(const QUrl& url) override;
    void GoBack() override { back(); }
    void GoForward() override { forward(); }
    void Warm() override;
    QUrl Url() const override { return url(); }
    QString Title() const override { return title(); }
    void SetLoadFinishedHandler(std::function<void(bool ok)> handler) override;

private:
    void RenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status);

    std::function<void(bool)> m_loadFinished;
    int m_recoveries = 0;
};
