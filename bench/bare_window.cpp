// The reference for the footprint benchmark: a bare Qt Widgets window of the client's size.
#include <QApplication>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcFrames, "corvane.frames", QtWarningMsg)

namespace {
class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            qCInfo(lcFrames).noquote() << "first frame painted";
        }
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setMinimumSize(1000, 800);
    window.resize(1300, 800);
    window.show();
    return QApplication::exec();
}
