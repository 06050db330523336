#pragma once

#include <QWidget>

class QSpacerItem;

namespace corvane {

namespace ui {
class AppLoader;
}

// The status line over the ring, with a small loader while a connection is being made. For
// assistive technology it is a status bar that says the line and what the ring means, and a
// change is announced.
class ConnectionStatusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectionStatusWidget(QWidget *parent = nullptr);

    // The line's translation key, whether a connection is being made, and the sentence a screen
    // reader hears.
    void setStatus(const QString &statusKey, bool connecting, const QString &description);

    QString text() const { return m_text; }
    bool showsLoader() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // A change of status was announced to assistive technology with this text.
    void announced(const QString &description);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QSpacerItem *m_textSpace;
    ui::AppLoader *m_loader;
};

} // namespace corvane
