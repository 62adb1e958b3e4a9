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
#include <QVarLengthArray>

#include <cmath>

namespace {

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

// The width QLineEdit needs to show sText in `font` without scrolling.
int neededWidth(const QString &sText, const QFont &font)
{
    QTextLayout layout(sText, font);
    layOut(layout);
    return qRound(layout.lineAt(0).naturalTextWidth()) + 1;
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

QRect ZTextFit::textRect(const QLineEdit *edit)
{
    const QStyleOptionFrame option = lineEditOption(edit);
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .marginsRemoved(edit->textMargins());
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
    const int iLineWidth = textRect(Edit).width() - 2 * TextMargin;
    const int iDesignNeeds = sText.isEmpty() ? 0 : neededWidth(sText, DesignFont);
    if (iDesignNeeds > iLineWidth) {
        const int iDesign = DesignFont.pixelSize();
        const int iFloor = int(std::ceil(iDesign * FloorShare));
        // Each size is laid out once: the search below asks for some sizes twice.
        QVarLengthArray<signed char, 64> fitsAtSize(iDesign + 1, -1);
        const auto fitsAt = [&](int iSize) {
            if (fitsAtSize[iSize] < 0) {
                font.setPixelSize(iSize);
                fitsAtSize[iSize] = neededWidth(sText, font) <= iLineWidth ? 1 : 0;
            }
            return fitsAtSize[iSize] == 1;
        };
        // Widths grow nearly in proportion to the size: start just above the proportional
        // guess, go down to the first size that fits, then up while the next one fits too.
        const double rShare = double(iLineWidth) / iDesignNeeds;
        int iSize = qBound(iFloor, int(iDesign * rShare) + 1, iDesign - 1);
        while (iSize > iFloor && !fitsAt(iSize))
            --iSize;
        const bool bFits = fitsAt(iSize);
        while (bFits && iSize + 1 < iDesign && fitsAt(iSize + 1))
            ++iSize;
        font.setPixelSize(iSize);
        if (!bFits) {
            // Beyond the floor: elided in the middle to the widest text that fits, each try
            // narrower by as much as the last one was too wide.
            const QFontMetrics metrics(font);
            for (int iWidth = iLineWidth - 1; iWidth > 0;) {
                sElided = metrics.elidedText(sText, Qt::ElideMiddle, iWidth);
                const int iOver = neededWidth(sElided, font) - iLineWidth;
                if (iOver <= 0)
                    break;
                iWidth -= iOver;
            }
        }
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
    const QPoint topLeft(r.x() + TextMargin,
                         iTop - (qRound(layout.lineAt(0).ascent()) - metrics.ascent()));
    painter.setPen(Edit->palette().text().color());
    layout.draw(&painter, topLeft);
}
