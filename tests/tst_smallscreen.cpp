// The window on a screen smaller than its design size, 1366 x 768 as on many laptops: it
// opens at the largest size of its proportions that fits the screen, with all its content
// in view.
#include "OffscreenScreens.h"
#include "ShippedWindowTest.h"
#include "window/Zorvik.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMargins>
#include <QScreen>
#include <QTest>

class TestSmallScreen : public ShippedWindowTest
{
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void opensInsideTheScreen();
    void framesDrawnLaterStillFit_data();
    void framesDrawnLaterStillFit();
};

void TestSmallScreen::opensInsideTheScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen->size() != QSize(1366, 768))
        QSKIP("needs the test's 1366 x 768 offscreen screen (run with QT_QPA_PLATFORM=offscreen)");
    TForm2 &w = showWindow();
    const QRect available = screen->availableGeometry();
    QTRY_VERIFY2(available.contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(w.frameGeometry().x())
                                .arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width())
                                .arg(w.frameGeometry().height())));
    // The largest size of the design's proportions: the frame fills the screen's height.
    QVERIFY(w.frameGeometry().height() >= available.height() - 1);
    QVERIFY(qAbs(w.width() * 830 - w.height() * 1320) <= 1320);
    QCOMPARE(w.windowState(), Qt::WindowNoState);

    // The lowest and the rightmost controls are drawn inside the client area.
    const QGraphicsView *view = w.findChild<QGraphicsView *>();
    QVERIFY(view);
    for (QLineEdit *edit : {w.ed_descripB07, w.ed_descripB13, w.ed_value07, w.ed_abbrev13}) {
        const QRectF inContent(QPointF(edit->pos()), QSizeF(edit->size()));
        const QRect shown =
            view->mapFromScene(w.Layout1->graphicsProxyWidget()->mapToScene(inContent))
                .boundingRect();
        const QRect inWindow = shown.translated(view->mapTo(&w, QPoint(0, 0)));
        QVERIFY2(w.rect().contains(inWindow), qPrintable(edit->objectName()));
    }
}

void TestSmallScreen::framesDrawnLaterStillFit_data()
{
    QTest::addColumn<QMargins>("drawn");
    QTest::newRow("openbox 1,20,1,5 -> inside") << QMargins(1, 20, 1, 5);
    QTest::newRow("GNOME's 37-pixel title bar -> inside") << QMargins(0, 37, 0, 0);
    QTest::newRow("KDE's 30-pixel title bar and borders -> inside") << QMargins(1, 30, 1, 1);
    QTest::newRow("xfwm 4,28,4,4 -> inside") << QMargins(4, 28, 4, 4);
}

void TestSmallScreen::framesDrawnLaterStillFit()
{
    // On X11 the frame is drawn after the first show has sized the window: the size chosen
    // for the frame assumed until then leaves room for the frames window managers draw,
    // on 1366 x 768 less a 24-pixel panel.
    QFETCH(QMargins, drawn);
    const QSize available(1366, 768 - 24);
    const QSize opening = OpeningSize(available, AssumedFrame);
    const QSize outer = opening.grownBy(drawn);
    QVERIFY2(outer.width() <= available.width() && outer.height() <= available.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(outer.width()).arg(outer.height())));
    // Still the design's proportions, and no smaller than it must be.
    QVERIFY(qAbs(opening.width() * 830 - opening.height() * 1320) <= 1320);
    QVERIFY(opening.height() >= available.height() - 60);
    // Where the design fits with the assumed frame, it opens at the design size.
    QCOMPARE(OpeningSize(QSize(1920, 1080), AssumedFrame), QSize(1320, 830));
}

int main(int argc, char *argv[])
{
    // A fake frame around the window, as a window manager draws one.
    return RunOnOffscreenScreens<TestSmallScreen>(
        argc, argv,
        R"({"windowFrameMargins": true, )"
        R"("screens": [{"name": "laptop", "width": 1366, "height": 768}]})");
}

#include "tst_smallscreen.moc"
