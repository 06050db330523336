/*
 * Shows one titled value in a row, with a country flag before the value when there is one to show.
 * The constructor fixes the layout and then goes through setValue, so the first value and later
 * ones follow the same rule for the flag.
 */
#include "features/general/connection_data_row.h"

#include "features/general/undefined_text.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/controls/country_flag_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QHBoxLayout>

namespace corvane {

namespace {
// Stretch factors: the title gets 3 of 8 parts and the value side 5, so a row 800 wide splits into
// 300 and 500. The flag and its gap come out of the value side.
constexpr int kTitleParts = 3;
constexpr int kValueParts = 5;
constexpr int kFlagGap = 10;
} // namespace

ConnectionDataRow::ConnectionDataRow(const QString &title, const std::optional<QString> &value,
                                     const std::optional<QString> &flagCountryCode, QWidget *parent)
    : QWidget(parent)
    , m_title(new ui::AppLabel(title, ui::AppTextStyles::manrope16Medium(), ui::colors().greyText, this))
    , m_flag(new ui::CountryFlagWidget(QString(), flagSize, this))
    , m_value(new UndefinedText(value, this))
{
    m_title->setElided(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_title, kTitleParts, Qt::AlignVCenter);

    auto *right = new QHBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(kFlagGap);
    right->addWidget(m_flag, 0, Qt::AlignVCenter);
    right->addWidget(m_value, 1, Qt::AlignVCenter);
    row->addLayout(right, kValueParts);
    // Both sides share the row by parts, whatever their texts ask for.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setValue(value, flagCountryCode);
}

void ConnectionDataRow::setValue(const std::optional<QString> &value, const std::optional<QString> &flagCountryCode)
{
    m_value->setValue(value);
    m_flag->setCountryCode(flagCountryCode.value_or(QString()));
    // Asked after setCountryCode, since hasFlag must answer for the new code. A hidden flag takes
    // no room in the layout, so the value moves to the left edge of its side.
    m_flag->setVisible(flagCountryCode && m_flag->hasFlag());
}

QString ConnectionDataRow::valueText() const
{
    return m_value->text();
}

bool ConnectionDataRow::showsFlag() const
{
    // isHidden reflects the flag's own setting, whereas isVisible would also be false while the
    // row's window is not shown yet.
    return !m_flag->isHidden();
}

} // namespace corvane
