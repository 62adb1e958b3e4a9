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

ZTextFit::ZTextFit(QLineEdit *edit) : QObject(edit), Edit(edit), DesignFont(edit->font())
{
    if (DesignFont.pixelSize() <= 0)
        DesignFont.setPixelSize(QFontInfo(DesignFont).pixelSize());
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
    const QString sText = Edit->text();
    QFont font = DesignFont;
    sElided.clear();
    const int iLineWidth = textRect(Edit).width() - 2 * LineEditTextMargin;
    if (!sText.isEmpty() && !fitsLine(sText, font, iLineWidth)) {
        const int iDesign = DesignFont.pixelSize();
        const int iFloor = int(std::ceil(iDesign * FloorShare));
        const auto fitsAt = [&](int iSize) {
            font.setPixelSize(iSize);
            return fitsLine(sText, font, iLineWidth);
        };
        // Widths grow nearly in proportion to the size: start just above the proportional
        // guess, go down to the first size that fits, then up while the next one fits too.
        QTextLayout designLayout(sText, DesignFont);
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
        Edit->setToolTip(sText);
        bOwnTooltip = true;
    } else if (bOwnTooltip) {
        Edit->setToolTip(QString());
        bOwnTooltip = false;
    }
    Edit->update();
}

void ZTextFit::applyFont(const QFont &font)
{
    if (Edit->font() == font)
        return;
    bSettingFont = true;
    Edit->setFont(font);
    bSettingFont = false;
}

bool ZTextFit::showsElided() const
{
    return !sElided.isEmpty() && !Edit->hasFocus();
}

bool ZTextFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit) {
        switch (event->type()) {
        case QEvent::Paint:
            if (showsElided()) {
                paintElided();
                return true;
            }
            break;
        case QEvent::FontChange:
            if (!bSettingFont) {
                DesignFont = Edit->font();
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
    QPainter painter(Edit);
    const QStyleOptionFrame option = lineEditOption(Edit);
    Edit->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, Edit);
    const QRect r = textRect(Edit);
    painter.setClipRect(r);
    const QFontMetrics metrics(Edit->font());
    QTextLayout layout(sElided, Edit->font());
    layOut(layout);
    const int iHeight = qMax(metrics.boundingRect(sElided).height(), metrics.height());
    const int iTop = r.y() + (r.height() - iHeight + 1) / 2;
    const QPoint topLeft(r.x() + LineEditTextMargin,
                         iTop - (qRound(layout.lineAt(0).ascent()) - metrics.ascent()));
    painter.setPen(Edit->palette().text().color());
    layout.draw(&painter, topLeft);
}
