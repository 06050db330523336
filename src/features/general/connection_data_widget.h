#pragma once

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
    explicit ConnectionDataWidget(QWidget *parent = nullptr);

    // The address, the location line and the country of its flag; nothing for what is not known.
    void setValues(const std::optional<QString> &ip, const std::optional<QString> &location,
                   const std::optional<QString> &countryCode);

    ConnectionDataRow *ipRow() const { return m_ip; }
    ConnectionDataRow *locationRow() const { return m_location; }

    static constexpr int preferredWidth = 560;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConnectionDataRow *m_ip;
    ConnectionDataRow *m_location;
    QWidget *m_divider;
};

} // namespace corvane
