#include <QTest>
class TestRuntime : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};
QTEST_GUILESS_MAIN(TestRuntime)
#include "tst_runtime.moc"
