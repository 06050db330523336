#pragma once

#include "domain/connection/device_connection_data.h"

#include <QColor>
#include <QWidget>

namespace corvane {

namespace ui {
class AppLoader;
}

// The large ring whose colour tells at a glance whether the connection is secure. Inside: the
// connection icon over a loader while the server's report is awaited, otherwise whether the
// computer has a network.
class ConnectionIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectionIndicator(const domain::DeviceConnectionData &data, QWidget *parent = nullptr);

    void setData(const domain::DeviceConnectionData &data);

    QColor ringColor() const { return m_color; }
    // Empty while the loader is shown.
    QString innerText() const;
    bool showsLoader() const;

    static constexpr int diameter = 280;
    static constexpr int ringWidth = 16;
    static constexpr int iconSize = 72;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF circle() const;
    QRectF iconRect() const;
    QRectF textRect() const;

    QColor m_color;
    QString m_text;
    ui::AppLoader *m_loader;
};

} // namespace corvane
