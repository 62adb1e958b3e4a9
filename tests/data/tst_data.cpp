#include <QTest>

class TestData : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestData)
#include "tst_data.moc"
