#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace corvane::ui {

// A label of the footer in link blue. It has no action.
class ServiceItem : public QWidget
{
    Q_OBJECT

public:
    explicit ServiceItem(const QString &label, QWidget *parent = nullptr);
};

// A footer label followed by a value that arrives later: a small loader while it is on its way,
// the builder's element once it is here, an error mark if it could not be had.
class ServiceItemFutureContent : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(const QString &value)>;
    ServiceItemFutureContent(const QString &label, QCoro::Task<QString> value, Builder builder,
                             QWidget *parent = nullptr);

    enum class Phase { pending, done, failed };
    Phase phase() const { return m_phase; }

private:
    friend struct ServiceItemFutureContentAccess;
    void showValue(const QString &value);
    void showFailure();

    Builder m_builder;
    QWidget *m_slot = nullptr;
    Phase m_phase = Phase::pending;
};

} // namespace corvane::ui
