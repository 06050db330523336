#pragma once

#include <QWidget>

#include <optional>

namespace corvane {

class UndefinedText;
namespace ui {
class AppLabel;
class CountryFlagWidget;
} // namespace ui

// One line of the connection card: the title on the left (three parts of the width), the value
// with an optional flag on the right (five parts).
class ConnectionDataRow : public QWidget
{
    Q_OBJECT

public:
    ConnectionDataRow(const QString &title, const std::optional<QString> &value,
                      const std::optional<QString> &flagCountryCode = std::nullopt, QWidget *parent = nullptr);

    void setValue(const std::optional<QString> &value, const std::optional<QString> &flagCountryCode = std::nullopt);

    QString valueText() const;
    // Whether a flag is shown before the value.
    bool showsFlag() const;

    static constexpr QSize flagSize{30, 20};

private:
    ui::AppLabel *m_title;
    ui::CountryFlagWidget *m_flag;
    UndefinedText *m_value;
};

} // namespace corvane
