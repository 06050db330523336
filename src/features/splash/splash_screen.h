#pragma once

#include <QWidget>

#include <memory>

namespace corvane {

class SplashBloc;

// Shown at start while the pre-auth services come up; its state container, created once they are
// ready, leads to the right zone.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget *parent = nullptr);
    ~SplashScreen() override;

private:
    friend struct SplashScreenAccess;
    std::shared_ptr<SplashBloc> m_bloc;
};

} // namespace corvane
