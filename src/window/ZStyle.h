// Zorvik's look: a calm light surface, values in dark ink on white fields, the unit wording
// in quieter fields, one blue for action, focus and selection. It is drawn by code over
// Qt's Fusion style rather than described in a style sheet: a style sheet makes Qt match
// its rules against every widget and re-polish the window when it is set, which took a
// large share of the start-up.
//
// Widgets choose their variant with the dynamic property "zrole", set before they are
// shown: on a line edit "value" (white field, darkest ink), "abbrev" (blue ink) or
// "descrip" (the quiet field, also the default); on a tool button "action" (the blue
// button with white bold text).
#pragma once

#include <QProxyStyle>

class ZStyle : public QProxyStyle
{
    Q_OBJECT

public:
    ZStyle();

    // The application's style: installs a ZStyle on first use and returns the one in use.
    static ZStyle *install();

    void polish(QPalette &palette) override;
    void polish(QApplication *application) override;
    void unpolish(QApplication *application) override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};
