#include <QTest>

class TestZorvik : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestZorvik)
#include "tst_zorvik.moc"
