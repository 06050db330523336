#pragma once

#include "domain/connection/device_connection_data.h"

#include <QWidget>

namespace corvane {

class ConnectionDataWidget;
class ConnectionIndicator;
class ConnectionStatusWidget;
struct ConnectionDataView;

// One connection record laid out: the status line, the ring, and the card with the address and
// location (left out while a connection is being made or the server's report is awaited).
class GeneralContent : public QWidget
{
    Q_OBJECT

public:
    explicit GeneralContent(const domain::DeviceConnectionData &data, QWidget *parent = nullptr);

    // The record's view, worked out once and handed out field by field.
    void setData(const domain::DeviceConnectionData &data);
    void setView(const ConnectionDataView &view);

    ConnectionStatusWidget *statusWidget() const { return m_status; }
    ConnectionIndicator *indicator() const { return m_indicator; }
    ConnectionDataWidget *dataWidget() const { return m_data; }
    bool showsCard() const;

private:
    ConnectionStatusWidget *m_status;
    ConnectionIndicator *m_indicator;
    ConnectionDataWidget *m_data;
};

} // namespace corvane
