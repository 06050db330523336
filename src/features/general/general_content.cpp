/*
 * Stacks the status line, the ring and the data card, and feeds them from one record. `setData`
 * maps the record to a view in the current colours, and `setView` hands its fields to the three
 * child widgets, so they are updated together from the same view.
 */
#include "features/general/general_content.h"

#include "features/general/connection_data_view_mapper.h"
#include "features/general/connection_data_widget.h"
#include "features/general/connection_indicator.h"
#include "features/general/connection_status_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace corvane {

namespace {
constexpr int kTopGap = 44;
constexpr int kStatusToRing = 28;
constexpr int kBottomGap = 30;
} // namespace

GeneralContent::GeneralContent(const domain::DeviceConnectionData &data, QWidget *parent)
    : QWidget(parent)
    , m_status(new ConnectionStatusWidget(this))
    , m_indicator(new ConnectionIndicator(this))
    , m_data(new ConnectionDataWidget(this))
{
    setObjectName(QStringLiteral("GeneralContent"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, kTopGap, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_status);
    column->addSpacing(kStatusToRing);
    column->addWidget(m_indicator, 0, Qt::AlignHCenter);
    // The area under the ring keeps its place while the card is left out, so the ring never moves.
    auto *area = new QGridLayout;
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(m_data, 0, 0, Qt::AlignCenter);
    // `sizePolicy` returns a copy, so the changed policy has to be set back; the fixed sizes
    // chosen by the card are kept.
    QSizePolicy cardPolicy = m_data->sizePolicy();
    cardPolicy.setRetainSizeWhenHidden(true);
    m_data->setSizePolicy(cardPolicy);
    // The stretch gives this area the spare height, and the card is centred within it.
    column->addLayout(area, 1);
    column->addSpacing(kBottomGap);
    // Comes last because it writes to all three children and sets the card's first visibility.
    setData(data);
}

void GeneralContent::setData(const domain::DeviceConnectionData &data)
{
    setView(ConnectionDataViewMapper::view(data, ui::colors()));
}

void GeneralContent::setView(const ConnectionDataView &view)
{
    m_status->setStatus(view.statusKey, view.isConnecting, view.statusDescription);
    m_indicator->setRing(view.ringColor, view.isLoadingData, view.internetKey, view.ringDescription);
    m_data->setValues(view.ip, view.location, view.countryCode);
    m_data->setVisible(view.showsCard);
}

bool GeneralContent::showsCard() const
{
    // Reflects the card's own setting, even while this widget is not on screen.
    return !m_data->isHidden();
}

} // namespace corvane
