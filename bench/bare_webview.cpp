// The bare Qt WebEngine baseline: a QWebEngineView of the lectures screen's view size that loads
// the first file given as soon as it starts, and each further file when it gets the key N.
//
//   zoo_bare_webview FILE [FILE]...
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class NextOnKey : public QObject
{
public:
    NextOnKey(QWebEngineView* view, QStringList files) : m_view(view), m_files(std::move(files)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_N) {
            if (!m_files.isEmpty())
                m_view->load(QUrl::fromLocalFile(m_files.takeFirst()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWebEngineView* m_view;
    QStringList m_files;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine refuses to start its sandbox for the superuser, as in the program.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QStringList files;
    for (const QString& file : app.arguments().mid(1))
        files << QFileInfo(file).absoluteFilePath();
    if (files.isEmpty())
        return 2;

    QWebEngineView view;
    view.setWindowTitle(u"Bare view"_s);
    view.resize(401, 536);
    view.move(217 + 225, 193);
    view.load(QUrl::fromLocalFile(files.takeFirst()));
    NextOnKey next(&view, files);
    app.installEventFilter(&next);
    view.show();
    view.activateWindow();
    return app.exec();
}
