#include <QTest>

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
