#pragma once

#include <QProxyStyle>

namespace corvane::ui {

// The few stock controls the client keeps (scroll bars, text input, tool tips, the push buttons of
// the update dialog) drawn to match the custom-painted ones: thin rounded scroll bars without
// arrows, no dotted focus rectangles, flat white buttons 42 high with a radius of 6.
class AppProxyStyle : public QProxyStyle
{
public:
    AppProxyStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;

    static constexpr int buttonHeight = 42;
    static constexpr qreal buttonRadius = 6;
};

} // namespace corvane::ui
