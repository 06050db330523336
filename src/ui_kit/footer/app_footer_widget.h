#pragma once

#include <QWidget>

namespace corvane::ui {

// The application footer: the program's version and build at the left, "Support" at the right.
class AppFooterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AppFooterWidget(QWidget *parent = nullptr);

    // "1.2.3 (45)".
    static QString versionText(const QString &version, const QString &buildNumber);
};

// A page above the application footer.
class AppFooterWrapperWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AppFooterWrapperWidget(QWidget *child, QWidget *parent = nullptr);
};

} // namespace corvane::ui
