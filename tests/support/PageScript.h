#pragma once

#include "support/EventLoop.h"

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

// Runs a test's script in the page and waits for its value: "no answer" when none comes. The
// script runs in a world of its own, which the view's ban on the pages' own scripts does not
// touch.
inline QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    return waitUntil([&] { return done; }, EventTimeoutMs) ? result : QVariant(QStringLiteral("no answer"));
}
