#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

class QPainter;

namespace corvane::ui {

// A round picture loaded from an address (an avatar) on a faint background. While it loads, when
// it cannot be loaded and when there is no address, the person icon stands in. An empty address
// makes no request.
class AppNetworkImageWidget : public QWidget
{
    Q_OBJECT

public:
    AppNetworkImageWidget(std::optional<QString> address, int diameter, QWidget *parent = nullptr);

    void setAddress(std::optional<QString> address);
    bool showsImage() const { return !m_image.isNull(); }

    QSize sizeHint() const override;
    // The circle as the widget paints it: the image covering it, or the person placeholder on a
    // faint pad while there is none. For cells that draw rather than hold widgets.
    static void paintAvatar(QPainter &painter, const QRectF &circle, const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void startLoad();

    std::optional<QString> m_address;
    int m_diameter;
    QImage m_image;
    int m_generation = 0;
};

} // namespace corvane::ui
