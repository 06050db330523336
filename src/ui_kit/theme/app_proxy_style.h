#pragma once

#include <QProxyStyle>

namespace corvane::ui {

// The few stock controls the client keeps (scroll bars, text input, tool tips) drawn to match the
// custom-painted ones: thin rounded scroll bars without arrows, no dotted focus rectangles.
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
};

} // namespace corvane::ui
