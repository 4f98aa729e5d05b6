/*
 * Tests EngineSandbox::decide, a table of six ids against the decision expected: three user ids,
 * then three group ids, in the order real, effective, saved. One ordinary user throughout gives
 * On, and root in all three user ids gives Off whatever the group. Ids that differ within a triple
 * give Impossible.
 */
#include "webview/host/EngineSandbox.h"

#include <QTest>

Q_DECLARE_METATYPE(EngineSandbox::Ids)

using Decision = EngineSandbox::Decision;

// Whether the engine's sandbox can run for the ids the program was started with.
class TestSandbox : public QObject
{
    Q_OBJECT
private slots:
    void decision_data();
    void decision();
};

void TestSandbox::decision_data()
{
    QTest::addColumn<EngineSandbox::Ids>("ids");
    QTest::addColumn<Decision>("decision");
    QTest::newRow("an ordinary user")
        << EngineSandbox::Ids{1000, 1000, 1000, 1000, 1000, 1000} << Decision::On;
    QTest::newRow("root") << EngineSandbox::Ids{0, 0, 0, 0, 0, 0} << Decision::Off;
    QTest::newRow("root in another group") << EngineSandbox::Ids{0, 0, 0, 100, 100, 100} << Decision::Off;
    // Started set-user-id root: switching the sandbox off would hand root to every page.
    QTest::newRow("set-user-id root")
        << EngineSandbox::Ids{1000, 0, 0, 1000, 1000, 1000} << Decision::Impossible;
    // Real and effective ids agree here, so a check that left out the saved id would take this for
    // an ordinary user.
    QTest::newRow("root id only saved")
        << EngineSandbox::Ids{1000, 1000, 0, 1000, 1000, 1000} << Decision::Impossible;
    QTest::newRow("set-user-id user")
        << EngineSandbox::Ids{1000, 1001, 1001, 1000, 1000, 1000} << Decision::Impossible;
    QTest::newRow("set-group-id") << EngineSandbox::Ids{1000, 1000, 1000, 1000, 50, 50}
                                  << Decision::Impossible;
}

void TestSandbox::decision()
{
    QFETCH(EngineSandbox::Ids, ids);
    QFETCH(Decision, decision);
    QCOMPARE(EngineSandbox::decide(ids), decision);
}

QTEST_GUILESS_MAIN(TestSandbox)
#include "tst_sandbox.moc"
