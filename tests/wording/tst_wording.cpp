#include <QTest>

class TestWording : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestWording)
#include "tst_wording.moc"
