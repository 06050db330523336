#include "features/general/general_content.h"

#include "features/general/connection_data_widget.h"
#include "features/general/connection_indicator.h"
#include "features/general/connection_status_widget.h"
#include "features/general/device_connection_data_status_check_extension.h"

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
    , m_status(new ConnectionStatusWidget(data, this))
    , m_indicator(new ConnectionIndicator(data, this))
    , m_data(new ConnectionDataWidget(data.connectionData, this))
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
    QSizePolicy cardPolicy = m_data->sizePolicy();
    cardPolicy.setRetainSizeWhenHidden(true);
    m_data->setSizePolicy(cardPolicy);
    column->addLayout(area, 1);
    column->addSpacing(kBottomGap);
    setData(data);
}

void GeneralContent::setData(const domain::DeviceConnectionData &data)
{
    using namespace DeviceConnectionDataStatusCheckExtension;
    m_status->setData(data);
    m_indicator->setData(data);
    m_data->setConnectionData(data.connectionData);
    m_data->setVisible(!isTryingToConnectToServer(data) && !isLoadingData(data));
}

bool GeneralContent::showsCard() const
{
    return !m_data->isHidden();
}

} // namespace corvane
