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

    // The page of the General route, on the container the signed-in scope owns (the map alone
    // without one). It does not own that container: the scope closes it.
    static GeneralScreen *create();

    // Null until the first record.
    GeneralContent *content() const { return m_content; }

private:
    GeneralScreen(std::shared_ptr<GeneralBloc> bloc, QWidget *body, QWidget *parent);
    void render(const GeneralState &state);

    std::shared_ptr<GeneralBloc> m_bloc;
    QWidget *m_stack;
    GeneralContent *m_content = nullptr;
    Subscription m_subscription;
};

} // namespace corvane
