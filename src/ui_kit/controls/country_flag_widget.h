#pragma once

#include <QWidget>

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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_assetPath;
    QSize m_size;
};

} // namespace corvane::ui
