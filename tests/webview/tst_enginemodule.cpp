/*
 * Tests joining a signal to a slot or to another signal when both are known only as signature
 * text, with QObject classes standing in for the two ends. A table gives pairs of signatures and
 * whether EngineModule::connect should accept them. The test makes the connection, emits both
 * signals of the sender, and requires that the receiver heard something exactly when the call
 * returned true.
 */
#include "webview/host/EngineModule.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// An object of the module's, as the program sees it: a class it knows only by its meta-object.
class ModuleView : public QObject
{
    Q_OBJECT
signals:
    void found(const QString& text, int current, int count);
    void printed(bool ok);
};

class Receiver : public QObject
{
    Q_OBJECT
public slots:
    void showFound(const QString& text, int current, int count)
    {
        shown << u"%1 %2/%3"_s.arg(text).arg(current).arg(count);
    }

signals:
    void printFinished(bool ok);

public:
    QStringList shown;
};

// The program reaches the module's signals by their signatures: one that is missing or does not
// fit is refused at once rather than never heard of.
class TestEngineModule : public QObject
{
    Q_OBJECT
private slots:
    void connectsBySignature_data();
    void connectsBySignature();
};

void TestEngineModule::connectsBySignature_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("connected");
    QTest::newRow("to a slot") << "found(QString,int,int)"_ba
                               << "showFound(QString,int,int)"_ba << true;
    QTest::newRow("to a signal") << "printed(bool)"_ba
                                 << "printFinished(bool)"_ba << true;
    // The first row's pair again, spelt with const references and spaces, so matching must not
    // hang on the exact spelling.
    QTest::newRow("written as declared") << "found(const QString&, int, int)"_ba
                                         << "showFound(const QString &,int,int)"_ba << true;
    QTest::newRow("no such signal") << "loadEnded(bool)"_ba
                                    << "printFinished(bool)"_ba << false;
    QTest::newRow("no such method") << "printed(bool)"_ba
                                    << "printDone(bool)"_ba << false;
    QTest::newRow("arguments that do not fit") << "printed(bool)"_ba
                                               << "showFound(QString,int,int)"_ba << false;
}

void TestEngineModule::connectsBySignature()
{
    QFETCH(QByteArray, signal);
    QFETCH(QByteArray, method);
    QFETCH(bool, connected);
    ModuleView view;
    Receiver receiver;
    QSignalSpy printFinished(&receiver, &Receiver::printFinished);
    // Set before the call that should warn. Qt Test also fails the row if the expected message
    // never appears, so a silent refusal does not pass.
    if (!connected)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"does not reach"_s));
    QCOMPARE(EngineModule::connect(&view, signal.constData(), &receiver, method.constData()), connected);
    emit view.found(u"корова"_s, 2, 5);
    emit view.printed(true);
    const bool heard = !receiver.shown.isEmpty() || !printFinished.isEmpty();
    QCOMPARE(heard, connected);
    // For the first row this compares "корова 2/5", so the text and both numbers must arrive in
    // order.
    if (signal.startsWith("found"))
        QCOMPARE(receiver.shown, connected ? QStringList{u"корова 2/5"_s} : QStringList());
}

QTEST_GUILESS_MAIN(TestEngineModule)
#include "tst_enginemodule.moc"
