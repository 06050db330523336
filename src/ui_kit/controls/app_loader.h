#pragma once

#include <QWidget>

class QVariantAnimation;

namespace corvane::ui {

// Diameters in logical pixels.
enum class AppLoaderSize { big, medium, small, extraSmall };
qreal loaderDiameter(AppLoaderSize size);

// The spinning accent-red ring of anything that is still loading. Announced as a busy progress
// indicator.
class AppLoader : public QWidget
{
    Q_OBJECT

public:
    explicit AppLoader(AppLoaderSize size, QWidget *parent = nullptr);
    ~AppLoader() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    qreal m_diameter;
    QVariantAnimation *m_spin = nullptr;
};

// A loader centred in all the space it is given: the loading state of pages and lists.
class LoadingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingWidget(AppLoaderSize size = AppLoaderSize::big, QWidget *parent = nullptr);
};

} // namespace corvane::ui
