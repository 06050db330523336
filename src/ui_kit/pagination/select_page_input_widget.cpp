#include "ui_kit/pagination/select_page_input_widget.h"

#include "ui_kit/controls/app_text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace corvane::ui {

namespace {

// Drops every character that is not a decimal digit, whether typed or pasted.
class DigitsOnlyValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        QString digits;
        int cursor = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
            else if (i < pos)
                --cursor;
        }
        input = digits;
        pos = cursor;
        return Acceptable;
    }
};

} // namespace

SelectPageInputWidget::SelectPageInputWidget(int totalPages, std::function<void(int)> onSubmit,
                                             const QString &accessibleName, QWidget *parent)
    : QWidget(parent)
    , m_onSubmit(std::move(onSubmit))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_field = new AppTextField(
        QString(), [this](const QString &text) { submit(text); }, this);
    m_field->setFixedWidth(width);
    m_field->setValidator(new DigitsOnlyValidator(this));
    m_field->lineEdit()->setAccessibleName(accessibleName);
    layout->addWidget(m_field);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusProxy(m_field);
    setTotalPages(totalPages);
}

void SelectPageInputWidget::setTotalPages(int totalPages)
{
    m_total = std::max(0, totalPages);
    m_field->setReadOnly(m_total == 0);
}

void SelectPageInputWidget::submit(const QString &text)
{
    // Cleared first: the callback may rebuild the control around this field.
    m_field->clear();
    if (text.isEmpty() || m_total == 0 || !m_onSubmit)
        return;
    bool ok = false;
    const qulonglong typed = text.toULongLong(&ok);
    // Only digits get in, so a number that does not parse is too large for any page count.
    const qulonglong last = qulonglong(m_total);
    const int page = !ok || typed > last ? m_total : int(std::max<qulonglong>(typed, 1));
    m_onSubmit(page);
}

} // namespace corvane::ui
