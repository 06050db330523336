#pragma once

#include <QWidget>

class QPainter;

namespace corvane::ui {

// The 4:3 flag of a country by its two-letter code, with slightly rounded corners and a thin
// border. A code without a flag shows nothing and takes no space.
class CountryFlagWidget : public QWidget
{
    Q_OBJECT

public:
    CountryFlagWidget(const QString &countryCode, QSize size, QWidget *parent = nullptr);

    void setCountryCode(const QString &countryCode);
    bool hasFlag() const { return !m_assetPath.isEmpty(); }
    // The asset of a code, empty when there is none.
    static QString flagAsset(const QString &countryCode);
    // Paints the flag of `asset` (from flagAsset) into `flag`, its border just outside; for cells
    // that draw rather than hold widgets.
    static void paintFlag(QPainter &painter, const QRectF &flag, const QString &asset);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_assetPath;
    QSize m_size;
};

} // namespace corvane::ui
