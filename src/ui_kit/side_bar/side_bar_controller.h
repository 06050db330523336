#pragma once

#include "ui_kit/side_bar/side_bar_configs.h"

#include <QObject>

#include <functional>

namespace corvane::ui {

class AnimationController;

// The state every part of the side bar reads: how far it is expanded (animated over 300 ms between
// the collapsed and expanded widths), whether it is meant to be expanded, and the selected entry.
class SideBarController : public QObject
{
    Q_OBJECT

public:
    SideBarController(const SideBarConfigs &configs, bool isExpanded, int selectedIndex,
                      std::function<void(bool)> onExpandedChanged, QObject *parent = nullptr);

    const SideBarConfigs &configs() const { return m_configs; }
    bool isExpanded() const { return m_isExpanded; }
    int selectedIndex() const { return m_selected; }
    // 0 collapsed … 1 expanded.
    double expansion() const;
    qreal currentWidth() const;
    AnimationController &widthController() const { return *m_width; }

    // Sets the state, tells the owner, animates.
    void expandWith(bool value);
    void toggleExpanded() { expandWith(!m_isExpanded); }
    void selectIndex(int index);
    // The owner rebuilt with new values: animate towards them without telling it back.
    void updateFromOwner(bool isExpanded, int selectedIndex);

    static constexpr int durationMs = 300;

Q_SIGNALS:
    // The width moved or the selection changed.
    void changed();

private:
    void animate();

    SideBarConfigs m_configs;
    bool m_isExpanded;
    int m_selected;
    std::function<void(bool)> m_onExpandedChanged;
    AnimationController *m_width = nullptr;
};

} // namespace corvane::ui
