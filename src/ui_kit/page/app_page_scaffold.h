#pragma once

#include <QWidget>

#include <functional>

namespace corvane::ui {

// What a back bar needs from the navigator it sits in.
struct PageNavigation
{
    std::function<bool()> canGoBack;
    std::function<void()> goBack;
};

// The bar above a page's body: a back button, only when the page's navigator can go back.
class PageAppBar : public QWidget
{
    Q_OBJECT

public:
    PageAppBar(const QString &backLabel, PageNavigation navigation, QWidget *parent = nullptr);

    // Asks the navigator again (after the stack changed).
    void refresh();
    bool showsBackButton() const;

    static constexpr int preferredHeight = 66;

protected:
    void showEvent(QShowEvent *event) override;

private:
    PageNavigation m_navigation;
    QWidget *m_button = nullptr;
};

// A page: the body on a background colour, optionally under a back bar.
class PageScaffold : public QWidget
{
    Q_OBJECT

public:
    PageScaffold(QWidget *body, const QColor &background, PageAppBar *appBar = nullptr, QWidget *parent = nullptr);

    PageAppBar *appBar() const { return m_appBar; }

private:
    PageAppBar *m_appBar;
};

// The client's page: white, with a back bar labelled "Back" when asked for.
class AppPageScaffold : public PageScaffold
{
    Q_OBJECT

public:
    AppPageScaffold(QWidget *body, bool showBackBar = false, PageNavigation navigation = {}, QWidget *parent = nullptr);
};

} // namespace corvane::ui
