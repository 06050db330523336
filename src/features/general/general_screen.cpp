/*
 * Shows the General page as two layers in one grid cell: a painted world map and, above it, the
 * connection status. The first state with a record creates the status widget, and later records go
 * to that same widget. The container belongs to the signed-in scope, so the page only drops its
 * subscription when it goes.
 */
#include "features/general/general_screen.h"

#include "core/registry/registry.h"
#include "features/general/general_bloc.h"
#include "features/general/general_content.h"
#include "ui_kit/images/outline_picture.h"
#include "ui_kit/theme/app_icon.h"

#include <QGridLayout>
#include <QPainter>

namespace corvane {

namespace {
// The map fills the page behind the status, as large as it fits.
class WorldMapBackground : public QWidget
{
public:
    explicit WorldMapBackground(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("worldMap"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // An 800 by 600 page leaves an area of 752 by 552 for the map.
        const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
        const qreal ratio = devicePixelRatioF();
        // One picture, drawn again only when the page changes size or screen (the old one is let go
        // first, so the two never coexist).
        if (area.size() != m_pictureBox || ratio != m_pictureRatio) {
            m_picture = QImage();
            m_picture = ui::OutlinePicture::render(ui::AppIcon::resourcePath(ui::AppIcons::worldMap().path()),
                                                   area.size(), ratio, palette().color(QPalette::Window));
            // Recorded even when the rendering gave a null image, so a failed picture is not tried
            // again at the next repaint, only at another size or ratio.
            m_pictureBox = area.size();
            m_pictureRatio = ratio;
        }
        if (m_picture.isNull())
            return;
        const QSizeF size = m_picture.deviceIndependentSize();
        QPainter p(this);
        p.drawImage(QRectF(QRectF(area).center() - QPointF(size.width() / 2, size.height() / 2), size), m_picture);
    }

private:
    QImage m_picture;
    QSize m_pictureBox;
    qreal m_pictureRatio = 0;
    static constexpr int kMargin = 24;
};
} // namespace

// The body is created before the base class is constructed, since the scaffold and `m_stack` need
// the same widget.
GeneralScreen::GeneralScreen(std::shared_ptr<GeneralBloc> bloc, QWidget *parent)
    : GeneralScreen(std::move(bloc), new QWidget, parent)
{
}

GeneralScreen::GeneralScreen(std::shared_ptr<GeneralBloc> bloc, QWidget *body, QWidget *parent)
    : ui::AppPageScaffold(body, false, {}, parent)
    , m_bloc(std::move(bloc))
    , m_stack(body)
{
    setObjectName(QStringLiteral("GeneralScreen"));
    auto *grid = new QGridLayout(m_stack);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new WorldMapBackground(m_stack), 0, 0);
    if (m_bloc)
        m_subscription = m_bloc->states().subscribe([this](const GeneralState &state) { render(state); });
}

GeneralScreen::~GeneralScreen()
{
    // The container can outlive the page, and the callback holds a bare `this`.
    m_subscription.cancel();
}

GeneralScreen *GeneralScreen::create()
{
    Registry &registry = Registry::instance();
    return new GeneralScreen(registry.isRegistered<GeneralBloc>() ? registry.get<GeneralBloc>() : nullptr);
}

void GeneralScreen::render(const GeneralState &state)
{
    // A state without a record leaves the status already shown in place.
    if (!state.deviceConnectionData)
        return;
    if (m_content) {
        m_content->setData(*state.deviceConnectionData);
        return;
    }
    // Goes into the same cell as the map; created later, the widget is stacked above it.
    m_content = new GeneralContent(*state.deviceConnectionData, m_stack);
    static_cast<QGridLayout *>(m_stack->layout())->addWidget(m_content, 0, 0);
}

} // namespace corvane
