#pragma once

#include "ui_kit/theme/app_icon.h"

#include <QWidget>

#include <functional>

namespace corvane::ui {

class GestureArea;

// One page number of the pagination control: red on a pale red square when selected.
class PageButton : public QWidget
{
    Q_OBJECT

public:
    PageButton(int page, bool isSelected, std::function<void(int)> onTap, QWidget *parent = nullptr);

    int page() const { return m_page; }
    bool isSelected() const { return m_isSelected; }
    GestureArea &gestureArea() const { return *m_area; }

    QSize sizeHint() const override;

    static constexpr int radius = 6;
    static constexpr int padding = 4;
    static constexpr int minimumWidth = 27;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_page;
    bool m_isSelected;
    GestureArea *m_area = nullptr;
};

// The previous or next arrow; disabled at the first or last page.
class PageControlButton : public QWidget
{
    Q_OBJECT

public:
    PageControlButton(AppIcon icon, bool isEnabled, std::function<void()> onTap, const QString &accessibleName,
                      QWidget *parent = nullptr);

    bool isEnabledState() const { return m_isEnabled; }
    GestureArea &gestureArea() const { return *m_area; }

    QSize sizeHint() const override;

    static constexpr int iconSize = 18;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIcon m_icon;
    bool m_isEnabled;
    GestureArea *m_area = nullptr;
};

// "..." where pages are left out.
class PageFillerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PageFillerWidget(QWidget *parent = nullptr);
    QString text() const { return QStringLiteral("..."); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace corvane::ui
