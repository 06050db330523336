#pragma once

#include <QWidget>

namespace corvane {

// The page of a route whose screen has not been written yet: its title, a line about its arguments
// and, for a route that hosts others, the outlet below them.
class StandInPage : public QWidget
{
    Q_OBJECT

public:
    StandInPage(const QString &title, const QString &details, QWidget *outlet = nullptr, QWidget *parent = nullptr);
};

} // namespace corvane
