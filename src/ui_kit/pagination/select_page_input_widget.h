#pragma once

#include <QWidget>

#include <functional>

namespace corvane::ui {

class AppTextField;

// The go-to-page field: digits only, read-only while there are no pages, emptied on every submit.
// It hands over only pages that exist: a number outside 1 … total lands on the nearer end.
class SelectPageInputWidget : public QWidget
{
    Q_OBJECT

public:
    SelectPageInputWidget(int totalPages, std::function<void(int)> onSubmit, const QString &accessibleName,
                          QWidget *parent = nullptr);

    AppTextField *field() const { return m_field; }
    void setTotalPages(int totalPages);

    static constexpr int width = 40;

private:
    void submit(const QString &text);

    AppTextField *m_field = nullptr;
    int m_total = 0;
    std::function<void(int)> m_onSubmit;
};

} // namespace corvane::ui
