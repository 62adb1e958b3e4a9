// The window's look: the fonts and the design size, the view that draws Layout1 scaled
// with FormResize setting its factor, the tab order, and the window's size on its screen.
// What changes here changes how the window looks, never what it does.
#include "ZScaleView.h"
#include "ZTextFit.h"
#include "Zorvik.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QResource>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

Q_LOGGING_CATEGORY(lcWindow, "zorvik.window", QtWarningMsg)

namespace {

// The tab stops in Tab order: the value edits, then the category buttons; Tab wraps.
constexpr std::array<QLineEdit * Ui::TForm2::*, 13> ValueTabOrder{
    &Ui::TForm2::ed_value01, &Ui::TForm2::ed_value13, &Ui::TForm2::ed_value11,
    &Ui::TForm2::ed_value10, &Ui::TForm2::ed_value12, &Ui::TForm2::ed_value09,
    &Ui::TForm2::ed_value08, &Ui::TForm2::ed_value07, &Ui::TForm2::ed_value06,
    &Ui::TForm2::ed_value05, &Ui::TForm2::ed_value04, &Ui::TForm2::ed_value03,
    &Ui::TForm2::ed_value02,
};
constexpr std::array<QRadioButton * Ui::TForm2::*, 12> CategoryTabOrder{
    &Ui::TForm2::rb_Distance,     &Ui::TForm2::rb_Density, &Ui::TForm2::rb_Power,
    &Ui::TForm2::rb_Pressure,     &Ui::TForm2::rb_Time,    &Ui::TForm2::rb_Velocity,
    &Ui::TForm2::rb_Acceleration, &Ui::TForm2::rb_Mass,    &Ui::TForm2::rb_Energy,
    &Ui::TForm2::rb_Force,        &Ui::TForm2::rb_Area,    &Ui::TForm2::rb_Volume,
};

// The size Layout1 is designed at; FormResize scales it to the window.
constexpr double DesignWidth = 1320.0;
constexpr double DesignHeight = 830.0;

// Where "Georgia" is not installed, makes it resolve to the bundled Gelasio, which has
// the same metrics. Once per process.
void provideGeorgia()
{
    static const bool bProvided = [] {
        const QString sGeorgia = QStringLiteral("Georgia");
        if (QFontDatabase::hasFamily(sGeorgia))
            return true;
        // Stored uncompressed, so the fonts are read in place from the program's image.
        for (const char *sFile : {":/zorvik/fonts/gelasio-latin-400-normal.ttf",
                                  ":/zorvik/fonts/gelasio-latin-700-normal.ttf"}) {
            const QResource font(QString::fromLatin1(sFile));
            const QByteArray data =
                font.compressionAlgorithm() == QResource::NoCompression
                    ? QByteArray::fromRawData(reinterpret_cast<const char *>(font.data()),
                                              qsizetype(font.size()))
                    : font.uncompressedData();
            if (QFontDatabase::addApplicationFontFromData(data) < 0)
                return false;
        }
        QFont::insertSubstitution(sGeorgia, QStringLiteral("Gelasio"));
        return true;
    }();
    Q_UNUSED(bProvided);
}

QFont georgia(int iPixelSize, QFont::Weight weight)
{
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(iPixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

void KeepWindowImages()
{
#if defined(__GLIBC__)
    // glibc maps each allocation above its threshold afresh and unmaps it when freed, so
    // each step of a live resize faulted in every page of a new window image (17 MB at
    // 2640 units wide) and unmapped the last: a third of a step on large windows. Taken
    // from the heap instead, the next image reuses the pages of the one freed before it.
    // 32 MiB is the largest threshold glibc accepts on 64-bit: a larger image (about 3650
    // units wide at the design's proportions; 3840 x 2160 is 33 MB) is still mapped afresh
    // at each step, so on a 4K screen the gain is gone. The trim
    // threshold lets the heap keep up to 64 MiB of freed images (two window images of up
    // to 32 MiB) after a resize rather than hand them back to the system at once.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void TForm2::setUpLook()
{
    Q_INIT_RESOURCE(zorvik);
    provideGeorgia();
    SBn_Convert->setProperty("zrole", QStringLiteral("action"));

    QFont valueFont = georgia(24, QFont::Bold);
    const QFont abbrevFont = valueFont;
    const QFont descripFont = georgia(16, QFont::Normal);
    // "-1000.000", the widest value text, is 130 px in Georgia Bold 24 px and the value
    // edits are 125 px wide: tighter spacing and a narrower inner margin let it show whole.
    valueFont.setLetterSpacing(QFont::AbsoluteSpacing, -1.2);
    for (QLineEdit *edit : Layout1->findChildren<QLineEdit *>()) {
        const QString sName = edit->objectName();
        if (sName.startsWith(QLatin1String("ed_value"))) {
            edit->setFont(valueFont);
            edit->setTextMargins(-1, 0, -1, 0);
            edit->setProperty("zrole", QStringLiteral("value"));
        } else if (sName.startsWith(QLatin1String("ed_abbrev"))) {
            edit->setFont(abbrevFont);
            edit->setProperty("zrole", QStringLiteral("abbrev"));
        } else {
            edit->setFont(descripFont);
            edit->setProperty("zrole", QStringLiteral("descrip"));
        }
        // A reading cut off by its field reads as another one ("kcal (th)" for
        // "kcal (th)/s"): every field shows its whole text.
        ZTextFit::attach(edit);
    }

    // Layout1 keeps its geometry; the view draws it at the factor FormResize sets.
    Layout1->setParent(nullptr);
    auto *view = new ZScaleView(Layout1, this);
    auto *clientLayout = new QVBoxLayout(this);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSizeConstraint(QLayout::SetNoConstraint);
    clientLayout->addWidget(view);

    QList<QWidget *> tabStops;
    for (QLineEdit *Ui::TForm2::*edit : ValueTabOrder)
        tabStops.append(this->*edit);
    for (QRadioButton *Ui::TForm2::*button : CategoryTabOrder)
        tabStops.append(this->*button);
    view->contentProxy()->setTabStops(tabStops);

    view->setFocus();
    ed_value01->setFocus();
}

void TForm2::FormResize(QObject *)
{
    const QRect frame = Form2->frameGeometry();
    const int Width = frame.width();
    const int Height = frame.height();
    const int ClientHeight = Form2->height();
    float rScaleX = float(double(Width) / DesignWidth);
    float rScaleY = float(double(Width) / DesignWidth);
    if (Form2->windowState().testFlag(Qt::WindowMaximized) && Height < Width) {
        rScaleX = float(double(ClientHeight) / DesignHeight);
        rScaleY = float(double(ClientHeight) / DesignHeight);
    }
    Form2->Layout1->graphicsProxyWidget()->setTransform(QTransform::fromScale(rScaleX, rScaleY));
    qCDebug(lcWindow) << "outer" << Width << "x" << Height << "client height" << ClientHeight
                      << "scale" << rScaleX;
}

QSize OpeningSize(const QSize &available, const QMargins &frame)
{
    const QSize room = available.shrunkBy(frame);
    const QSize design{int(DesignWidth), int(DesignHeight)};
    if (design.width() <= room.width() && design.height() <= room.height())
        return design;
    const double rFactor =
        qMin(double(room.width()) / DesignWidth, double(room.height()) / DesignHeight);
    return {int(DesignWidth * rFactor), int(DesignHeight * rFactor)};
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (bShownOnce || event->spontaneous())
        return;
    bShownOnce = true;
    // On X11 the window manager frames the window only once it is mapped, after this; until
    // the frame is known a frame as large as common window managers draw is assumed, and the
    // size is set again with the frame drawn (moveEvent).
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    bFrameAwaited = frame.isNull() && QGuiApplication::platformName() == QLatin1String("xcb") &&
                    !windowFlags().testFlag(Qt::FramelessWindowHint);
    fitToScreen(bFrameAwaited ? AssumedFrame : frame, !testAttribute(Qt::WA_Moved));
    SizeForAssumedFrame = bFrameAwaited ? size() : QSize();
}

void TForm2::fitToScreen(const QMargins &frame, bool bMayMove)
{
    const QRect available = screen()->availableGeometry();
    const QSize room = available.size().shrunkBy(frame);
    if (width() <= room.width() && height() <= room.height())
        return;
    resize(OpeningSize(available.size(), frame));
    if (bMayMove && !available.contains(frameGeometry()))
        move(available.topLeft());
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    runHandler([this] { FormResize(this); });
}

void TForm2::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The window manager has framed the window: a window still at the size set for the
    // assumed frame takes the size for the frame drawn, any other is kept inside the screen.
    if (bFrameAwaited && windowHandle() && !windowHandle()->frameMargins().isNull()) {
        bFrameAwaited = false;
        const QMargins frame = windowHandle()->frameMargins();
        const QRect available = screen()->availableGeometry();
        if (size() == SizeForAssumedFrame)
            resize(OpeningSize(available.size(), frame));
        else
            fitToScreen(frame, false);
        if (!available.contains(frameGeometry()))
            move(available.topLeft());
    }
    // The window manager's frame, part of the outer width, is known only once it has
    // placed the window; a move is how that shows.
    runHandler([this] { FormResize(this); });
}

void TForm2::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A window manager may report maximising after the size change it brings.
    if (event->type() == QEvent::WindowStateChange)
        runHandler([this] { FormResize(this); });
}
