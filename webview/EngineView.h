#pragma once

#include "widgets/WebViewBackend.h"

#include <QWebEngineView>

// The web view over Qt WebEngine, with the default profile: off the record, so nothing of what
// the student reads is written to disk.
class EngineView : public QWebEngineView, public WebViewBackend
{
    Q_OBJECT
public:
    explicit EngineView(QWidget* parent);

    QWidget* widget() override { return this; }
    void navigate(const QUrl& url) override;
    void goBack() override { back(); }
    void goForward() override { forward(); }
    void warm() override;
    QUrl url() const override { return QWebEngineView::url(); }
    QString title() const override { return QWebEngineView::title(); }
    void setLoadFinishedHandler(std::function<void(bool ok)> handler) override;

private:
    void renderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status);

    std::function<void(bool)> m_loadFinished;
    int m_recoveries = 0;
};
