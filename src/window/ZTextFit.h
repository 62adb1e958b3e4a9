// Keeps a line edit's whole text in view: a smaller font, down to a floor, and past that
// the text elided in the middle while the edit has no focus.
#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

class QLineEdit;

// Keeps the whole text of a line edit in view, whoever sets it. A text wider than the edit
// at its design font is shown in the same family and weight at the largest pixel size at
// which it fits, down to FloorShare of the design size; a text that does not fit even
// there is shown at that size elided in the middle with "…", whole in the tooltip, while
// the edit has no focus (with the focus it shows the text itself, to be read and edited).
// An empty text, or one that fits, is shown at the design font. The edit's text() always
// stays the whole text. Fit is judged as QLineEdit lays its text out: the style's contents
// rectangle less the text margins and the 2-px margin on either side, in the edit's own
// units, so it holds at any scale the content is drawn at. The edit must be aligned left
// and centred vertically.
class ZTextFit : public QObject
{
    Q_OBJECT

public:
    static constexpr double FloorShare = 0.6;

    // Fits `edit` from now on; its current font is the design font. Owned by the edit.
    static ZTextFit *attach(QLineEdit *edit);
    // The text as `edit` shows it: its text, or the elided text while that is drawn.
    static QString shownText(const QLineEdit *edit);
    // The rectangle `edit` lays its text out in, in its own coordinates: the style's
    // contents rectangle of a line edit less the edit's text margins. The text begins
    // TextMargin further in.
    static QRect textRect(const QLineEdit *edit);
    // QLineEdit's own margin between its text rectangle and the text, on either side.
    static constexpr int TextMargin = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ZTextFit(QLineEdit *edit);
    void fit();
    void applyFont(const QFont &font);
    bool showsElided() const;
    void paintElided();

    QLineEdit *Edit;
    QFont DesignFont;
    QString sElided;
    bool bOwnTooltip = false;
    bool bSettingFont = false;
};
