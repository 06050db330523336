#pragma once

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
    explicit ConnectionIndicator(QWidget *parent = nullptr);

    // The ring's colour; the loader while the server's report is awaited, else the network line (a
    // translation key); and the ring's sentence for a screen reader.
    void setRing(const QColor &color, bool loadingData, const QString &internetKey, const QString &description);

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
