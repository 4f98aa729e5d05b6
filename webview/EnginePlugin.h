#pragma once

#include "webview/host/DocumentView.h"

#include <QObject>

// The module's entry: the program finds it by the plugin's metadata and creates its views here.
class EnginePlugin : public QObject, public WebViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZooWebViewFactory_iid FILE "EnginePlugin.json")
    Q_INTERFACES(WebViewFactory)
public:
    DocumentView* create(QWidget* parent) override;
};
