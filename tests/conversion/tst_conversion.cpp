#include <QTest>

class TestConversion : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestConversion)
#include "tst_conversion.moc"
