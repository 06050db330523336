#pragma once

#include "ui_kit/header/menu_item.h"
#include "ui_kit/menu/menu_modal_layer.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;

namespace corvane::ui {

class GestureArea;

// An anchor that opens a drop-down menu under itself. Without items it is inert: no feedback, no
// menu. The anchor's content hears when the menu opens and closes (to turn its chevron).
class MenuWrapper : public QWidget
{
    Q_OBJECT

public:
    MenuWrapper(QWidget *anchorContent, QList<MenuItem> items, std::function<void(bool)> onOpenChanged = {},
                QWidget *parent = nullptr);
    ~MenuWrapper() override;

    void setItems(QList<MenuItem> items);
    bool isOpen() const { return !m_layer.isNull(); }
    MenuModalLayer *layer() const { return m_layer; }
    GestureArea &gestureArea() const { return *m_area; }
    void open();
    void close();

private:
    QList<MenuItem> m_items;
    std::function<void(bool)> m_onOpenChanged;
    GestureArea *m_area = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QPointer<MenuModalLayer> m_layer;
};

} // namespace corvane::ui
