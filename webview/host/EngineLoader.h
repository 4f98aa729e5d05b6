#pragma once

#include <QObject>
#include <QString>

class DocumentView;
class QThread;
class QWidget;

// Brings the engine's module in without making the student wait: its libraries are loaded on a
// thread of its own, then its factory is taken on the GUI thread. While the engine starts, what
// it says about OpenGL is not passed on (the views draw without OpenGL on purpose, see the
// module), and its report of its start stays off for the run.
class EngineLoader : public QObject
{
    Q_OBJECT
public:
    explicit EngineLoader(QObject* parent);
    // A module still being loaded is waited for: its code is not left half loaded behind.
    ~EngineLoader() override;

    // What is known without loading the module: whether the engine can run here, and whether its
    // module is there. Empty when it can; otherwise what the student is told.
    static QString refusal();

    // Loads the module on a thread unless it is loaded or being loaded: ends in loaded().
    void load();
    bool isLoaded() const { return m_loaded; }
    // Once loaded, starts the engine and makes its view, a child of parent: on the GUI thread, in
    // one step, the longest, which the engine does not divide. Null, with the reason in error,
    // where the module is refused or cannot be loaded.
    DocumentView* createView(QWidget* parent, QString& error);

signals:
    void loaded();

private:
    QThread* m_thread = nullptr;
    bool m_loaded = false;
};
