#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace corvane {

// The tab host inside the home shell. Each tab page is built the first time it is shown and kept;
// switching tabs cross-fades the new page in over 300 ms.
class TabsRouter : public QWidget
{
    Q_OBJECT

public:
    using TabBuilder = std::function<QWidget *(int index)>;

    TabsRouter(QStringList tabRouteNames, TabBuilder build, QWidget *parent = nullptr);

    void setActiveIndex(int index);
    int activeIndex() const { return m_active; }
    // Answers -1 for a name that is no tab.
    int indexOf(const QString &routeName) const { return static_cast<int>(m_names.indexOf(routeName)); }
    QString activeRouteName() const;
    QStringList tabRouteNames() const { return m_names; }
    // The tab's page, or null when it was never shown.
    QWidget *page(int index) const;

    static constexpr int crossFadeMs = 300;

Q_SIGNALS:
    void activeIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void finishFade();
    void fadeIn(QWidget *incoming, QWidget *outgoing);

    QStringList m_names;
    TabBuilder m_build;
    std::vector<QPointer<QWidget>> m_pages;
    int m_active = -1;
    QPointer<QVariantAnimation> m_fade;
};

} // namespace corvane
