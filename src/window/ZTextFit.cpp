// The fit of a line edit's text: the largest font size at which QLineEdit lays the whole
// text out on its line, and the elided text drawn over the edit below the floor.
#include "ZTextFit.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <cmath>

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
