#pragma once

#include "core/streams/value_stream.h"
#include "ui_kit/page/app_page_scaffold.h"

#include <QPointer>

#include <memory>

class QStackedLayout;

namespace corvane {

class MyDevicesBloc;
struct MyDevicesState;
namespace ui {
class AppTable;
}

// The root of the My devices tab: every device of the user in one table.
class MyDevicesScreen : public ui::AppPageScaffold
{
    Q_OBJECT

public:
    // The container is closed with the screen.
    explicit MyDevicesScreen(std::shared_ptr<MyDevicesBloc> bloc, QWidget *parent = nullptr);
    static MyDevicesScreen *create();
    ~MyDevicesScreen() override;

    QWidget *currentPage() const;
    ui::AppTable *table() const { return m_table; }

private:
    MyDevicesScreen(std::shared_ptr<MyDevicesBloc> bloc, QWidget *body, QWidget *parent);
    void render(const MyDevicesState &state);

    std::shared_ptr<MyDevicesBloc> m_bloc;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    QWidget *m_errorPage = nullptr;
    QWidget *m_emptyPage = nullptr;
    QWidget *m_content = nullptr;
    ui::AppTable *m_table = nullptr;
    Subscription m_subscription;
};

} // namespace corvane
