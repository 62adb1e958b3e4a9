#include "ZWidgets.h"
#include "ZAccess.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <cmath>

ZSpeedButton::ZSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

ZComboBox::ZComboBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

bool ZComboBox::listBuilt() const
{
    return findChild<QAbstractItemView *>() != nullptr;
}

void ZComboBox::changeEvent(QEvent *event)
{
    const bool bStyle = event->type() == QEvent::StyleChange;
    const bool bFont = event->type() == QEvent::FontChange;
    if ((bStyle || bFont) && !listBuilt()) {
        bStyleChangeHeld |= bStyle;
        bFontChangeHeld |= bFont;
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void ZComboBox::replayHeldChanges()
{
    if (!bStyleChangeHeld && !bFontChangeHeld)
        return;
    view(); // builds the list
    if (bStyleChangeHeld) {
        QEvent styleChange(QEvent::StyleChange);
        QComboBox::changeEvent(&styleChange);
    }
    if (bFontChangeHeld) {
        QEvent fontChange(QEvent::FontChange);
        QComboBox::changeEvent(&fontChange);
    }
    bStyleChangeHeld = bFontChangeHeld = false;
}

void ZComboBox::showPopup()
{
    replayHeldChanges();
    followListState(this);
    QComboBox::showPopup();

    // Qt embeds the list in its own proxy, a child of the content's proxy, but places it
    // from unscaled global coordinates. Place it again in content coordinates.
    QWidget *content = window();
    QGraphicsProxyWidget *host = content->graphicsProxyWidget();
    QGraphicsProxyWidget *list = view()->window()->graphicsProxyWidget();
    if (!host || !list || !host->scene() || host->scene()->views().isEmpty())
        return;

    const QGraphicsView *graphicsView = host->scene()->views().constFirst();
    const QRectF visible =
        host->mapFromScene(graphicsView->mapToScene(graphicsView->viewport()->rect()))
            .boundingRect();
    const QRectF selector(QPointF(mapTo(content, QPoint(0, 0))), QSizeF(size()));
    QSizeF listSize = list->size();

    const qreal roomBelow = visible.bottom() - selector.bottom();
    const qreal roomAbove = selector.top() - visible.top();
    qreal y = selector.bottom();
    if (listSize.height() > roomBelow) {
        if (listSize.height() <= roomAbove) {
            y = selector.top() - listSize.height();
        } else if (roomAbove > roomBelow) {
            listSize.setHeight(roomAbove);
            y = visible.top();
        } else {
            listSize.setHeight(qMax(roomBelow, qreal(0)));
        }
    }
    const qreal x = qMax(visible.left(), qMin(selector.left(), visible.right() - listSize.width()));
    list->setGeometry(QRectF(QPointF(x, y), listSize));
}

void ZComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Inside a proxy the focus would otherwise stay with the closed list.
    if (QWidget *origin = focusAfterPopup.data()) {
        focusAfterPopup.clear();
        origin->setFocus(Qt::PopupFocusReason);
    } else {
        setFocus(Qt::PopupFocusReason);
    }
}

void ZComboBox::showPopupFrom(QWidget *origin)
{
    setFocus(Qt::ShortcutFocusReason);
    focusAfterPopup = origin;
    showPopup();
}

namespace {

// QLineEdit's own margin between its text rectangle and the text, on either side.
constexpr int LineEditTextMargin = 2;

// The frame option QLineEdit draws its panel with.
QStyleOptionFrame lineEditOption(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

// The rectangle QLineEdit lays its text out in: the style's contents rectangle less the
// edit's text margins.
QRect textRect(const QLineEdit *edit)
{
    const QStyleOptionFrame option = lineEditOption(edit);
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .marginsRemoved(edit->textMargins());
}

// The text laid out on one line as QLineEdit lays it out.
void layOut(QTextLayout &layout)
{
    QTextOption option = layout.textOption();
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// True when QLineEdit would show sText in `font` without scrolling in a text line
// iLineWidth wide.
bool fitsLine(const QString &sText, const QFont &font, int iLineWidth)
{
    QTextLayout layout(sText, font);
    layOut(layout);
    return qRound(layout.lineAt(0).naturalTextWidth()) + 1 <= iLineWidth;
}

} // namespace

ZTextFit::ZTextFit(QLineEdit *edit) : QObject(edit), edit(edit), designFont(edit->font())
{
    if (designFont.pixelSize() <= 0)
        designFont.setPixelSize(QFontInfo(designFont).pixelSize());
    connect(edit, &QLineEdit::textChanged, this, &ZTextFit::fit);
    edit->installEventFilter(this);
    fit();
}

ZTextFit *ZTextFit::attach(QLineEdit *edit)
{
    return new ZTextFit(edit);
}

QString ZTextFit::shownText(const QLineEdit *edit)
{
    const auto *fitter = edit->findChild<ZTextFit *>(QString(), Qt::FindDirectChildrenOnly);
    return fitter && fitter->showsElided() ? fitter->sElided : edit->text();
}

void ZTextFit::fit()
{
    const QString sText = edit->text();
    QFont font = designFont;
    sElided.clear();
    const int iLineWidth = textRect(edit).width() - 2 * LineEditTextMargin;
    if (!sText.isEmpty() && !fitsLine(sText, font, iLineWidth)) {
        const int iDesign = designFont.pixelSize();
        const int iFloor = int(std::ceil(iDesign * FloorShare));
        const auto fitsAt = [&](int iSize) {
            font.setPixelSize(iSize);
            return fitsLine(sText, font, iLineWidth);
        };
        // Widths grow nearly in proportion to the size: start just above the proportional
        // guess, go down to the first size that fits, then up while the next one fits too.
        QTextLayout designLayout(sText, designFont);
        layOut(designLayout);
        const double rShare = iLineWidth / (designLayout.lineAt(0).naturalTextWidth() + 1);
        int iSize = qBound(iFloor, int(iDesign * rShare) + 1, iDesign - 1);
        while (iSize > iFloor && !fitsAt(iSize))
            --iSize;
        if (fitsAt(iSize)) {
            while (iSize + 1 < iDesign && fitsAt(iSize + 1))
                ++iSize;
        } else {
            // Beyond the floor: elided in the middle to the widest text that fits.
            const QFontMetrics metrics(font);
            for (int iWidth = iLineWidth - 1; iWidth > 0; --iWidth) {
                sElided = metrics.elidedText(sText, Qt::ElideMiddle, iWidth);
                if (fitsLine(sElided, font, iLineWidth))
                    break;
            }
        }
        font.setPixelSize(iSize);
    }
    applyFont(font);
    if (!sElided.isEmpty()) {
        edit->setToolTip(sText);
        bOwnTooltip = true;
    } else if (bOwnTooltip) {
        edit->setToolTip(QString());
        bOwnTooltip = false;
    }
    edit->update();
}

void ZTextFit::applyFont(const QFont &font)
{
    if (edit->font() == font)
        return;
    bSettingFont = true;
    edit->setFont(font);
    bSettingFont = false;
}

bool ZTextFit::showsElided() const
{
    return !sElided.isEmpty() && !edit->hasFocus();
}

bool ZTextFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit) {
        switch (event->type()) {
        case QEvent::Paint:
            if (showsElided()) {
                paintElided();
                return true;
            }
            break;
        case QEvent::FontChange:
            if (!bSettingFont) {
                designFont = edit->font();
                fit();
            }
            break;
        case QEvent::Resize:
        case QEvent::StyleChange:
            fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ZTextFit::paintElided()
{
    // As QLineEdit draws an unfocused text that fits: the panel, then the text laid out
    // from the left of the text line and centred vertically.
    QPainter painter(edit);
    const QStyleOptionFrame option = lineEditOption(edit);
    edit->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, edit);
    const QRect r = textRect(edit);
    painter.setClipRect(r);
    const QFontMetrics metrics(edit->font());
    QTextLayout layout(sElided, edit->font());
    layOut(layout);
    const int iHeight = qMax(metrics.boundingRect(sElided).height(), metrics.height());
    const int iTop = r.y() + (r.height() - iHeight + 1) / 2;
    const QPoint topLeft(r.x() + LineEditTextMargin,
                         iTop - (qRound(layout.lineAt(0).ascent()) - metrics.ascent()));
    painter.setPen(edit->palette().text().color());
    layout.draw(&painter, topLeft);
}

void ZContentProxy::setTabStops(const QList<QWidget *> &stops)
{
    tabStops = stops;
}

bool ZContentProxy::focusNextPrevChild(bool next)
{
    if (tabStops.isEmpty() || !widget())
        return QGraphicsProxyWidget::focusNextPrevChild(next);

    const qsizetype count = tabStops.size();
    QWidget *current = widget()->focusWidget();
    qsizetype to = tabStops.indexOf(current);
    if (to >= 0) {
        to = (to + (next ? 1 : count - 1)) % count;
    } else if (current) {
        QWidget *w = current;
        do
            w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        while (w != current && !tabStops.contains(w));
        to = tabStops.indexOf(w);
    }
    if (to < 0)
        to = next ? 0 : count - 1;
    tabStops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

ZScaleView::ZScaleView(QWidget *content, QWidget *parent)
    : QGraphicsView(parent), proxy(new ZContentProxy)
{
    setFrameShape(QFrame::NoFrame);
    // The window's surface around and behind the content, not the white of an edit.
    viewport()->setBackgroundRole(QPalette::Window);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setScene(new QGraphicsScene(this));
    // The viewport has filled the content's background already, in the same colour: the
    // content filling it again would be a second pass over most of the window's pixels.
    content->setAttribute(Qt::WA_NoSystemBackground);
    proxy->setWidget(content);
    scene()->addItem(proxy);
}

void ZScaleView::resizeEvent(QResizeEvent *event)
{
    // The scene is exactly what the view shows, so the view never scrolls: content that
    // does not fit is cut off.
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(event->size())));
    QGraphicsView::resizeEvent(event);
}
