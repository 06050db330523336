#pragma once

#include "core/streams/value_stream.h"
#include "ui_kit/page/app_page_scaffold.h"

#include <memory>

namespace corvane {

class GeneralBloc;
class GeneralContent;
struct GeneralState;

// The General tab: the world map with, once the first connection record has arrived, the live
// connection status in front of it.
class GeneralScreen : public ui::AppPageScaffold
{
    Q_OBJECT

public:
    explicit GeneralScreen(std::shared_ptr<GeneralBloc> bloc, QWidget *parent = nullptr);
    ~GeneralScreen() override;

    // The page of the General route: the shell's container, or one of its own when none is
    // provided (a screen shown on its own).
    static GeneralScreen *create();

    // Null until the first record.
    GeneralContent *content() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    GeneralScreen(std::shared_ptr<GeneralBloc> bloc, QWidget *body, QWidget *parent);
    void render(const GeneralState &state);

    std::shared_ptr<GeneralBloc> m_bloc;
    bool m_ownsBloc = false;
    QWidget *m_stack;
    GeneralContent *m_content = nullptr;
    Subscription m_subscription;
    // Whether a pushed status has been painted yet (the start-up benchmark's mark).
    bool m_livePainted = false;
};

} // namespace corvane
