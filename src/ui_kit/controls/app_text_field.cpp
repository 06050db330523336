/*
 * Wraps a frameless, transparent line edit in a widget that paints the white fill and the outline
 * behind it. An event filter watches the edit's focus events, keeps a separate focused flag and
 * signals its changes; paintEvent picks the outline colour from that flag. The text, the validator
 * and the read-only state live in the inner edit.
 */
#include "ui_kit/controls/app_text_field.h"

#include "ui_kit/controls/caret_line_edit.h"
#include "ui_kit/layout/size_span.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace corvane::ui {

namespace {
constexpr qreal kOutlineWidth = 1.4;
constexpr qreal kRadius = 6;
constexpr int kPadH = 4;
constexpr int kPadV = 7;
} // namespace

AppTextField::AppTextField(const QString &label, std::function<void(const QString &)> onSubmit, QWidget *parent)
    : QWidget(parent)
    , m_onSubmit(std::move(onSubmit))
{
    const auto &c = colors();
    auto *layout = new QHBoxLayout(this);
    // The outline sits inside the padding.
    layout->setContentsMargins(kPadH + 2, kPadV, kPadH + 2, kPadV);
    // The cursor is 0.8 of one line of the field's text style.
    m_edit = new CaretLineEdit(0.8 * oneLineHeight(AppTextStyles::manrope14Regular()), this);
    m_edit->setFrame(false);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setFont(AppTextStyles::manrope14Regular().font());
    m_edit->setPlaceholderText(label);
    m_edit->setAccessibleName(label);
    QPalette p = m_edit->palette();
    // The edit's own background would otherwise cover the fill painted by the outer widget.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, c.darkText);
    p.setColor(QPalette::PlaceholderText, c.greyText);
    m_edit->setPalette(p);
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit);
    // Giving focus to the outer widget passes it on to the edit.
    setFocusProxy(m_edit);
    // With a validator set, QLineEdit holds this signal back while the text is not acceptable, so
    // such text is not submitted.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_onSubmit)
            m_onSubmit(m_edit->text());
    });
}

QString AppTextField::text() const
{
    return m_edit->text();
}

void AppTextField::setText(const QString &text)
{
    m_edit->setText(text);
}

void AppTextField::clear()
{
    m_edit->clear();
}

void AppTextField::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_edit->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    // The focus filter ignores a read-only edit, so a later focus loss would go unreported; the
    // flag is cleared and announced here instead. It changes before the signal, so a listener
    // calling isFocused() reads the new state.
    if (readOnly && m_isFocused) {
        m_isFocused = false;
        Q_EMIT focusedChanged(false);
    }
    update();
}

bool AppTextField::isReadOnly() const
{
    return m_edit->isReadOnly();
}

void AppTextField::setValidator(const QValidator *validator)
{
    m_edit->setValidator(validator);
}

QSize AppTextField::sizeHint() const
{
    return QSize(120, m_edit->sizeHint().height() + 2 * kPadV);
}

bool AppTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        // A read-only field never counts as focused.
        if (!m_edit->isReadOnly() && focused != m_isFocused) {
            m_isFocused = focused;
            Q_EMIT focusedChanged(focused);
        }
        update();
    }
    // The filter only observes: the base returns false, so the edit still handles its focus
    // events.
    return QWidget::eventFilter(watched, event);
}

void AppTextField::paintEvent(QPaintEvent *)
{
    const auto &c = colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = kOutlineWidth / 2;
    // Half of the 1.4 outline lies on either side of the path, so an inset of 0.7 keeps it whole.
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setBrush(c.white);
    p.setPen(QPen(m_isFocused ? c.accentRed : c.borderGrey, kOutlineWidth));
    p.drawRoundedRect(r, kRadius, kRadius);
}

} // namespace corvane::ui
