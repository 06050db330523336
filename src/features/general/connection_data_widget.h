#pragma once

#include "domain/connection/connection_data.h"

#include <QWidget>

#include <optional>

namespace corvane {

class ConnectionDataRow;

// The card under the ring: the public IP address and where it is, "Undefined" for what the server
// has not told.
class ConnectionDataWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectionDataWidget(const std::optional<domain::ConnectionData> &data, QWidget *parent = nullptr);

    void setConnectionData(const std::optional<domain::ConnectionData> &data);

    ConnectionDataRow *ipRow() const { return m_ip; }
    ConnectionDataRow *locationRow() const { return m_location; }

    // The location line: city and country as far as known; nothing when neither is.
    static std::optional<QString> locationText(const std::optional<domain::ConnectionData> &data);

    static constexpr int preferredWidth = 560;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConnectionDataRow *m_ip;
    ConnectionDataRow *m_location;
    QWidget *m_divider;
};

} // namespace corvane
