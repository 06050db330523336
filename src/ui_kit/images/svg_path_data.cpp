/*
 * Turns the "d" text of an SVG path into a QPainterPath, or gives nothing at the first thing it
 * cannot read. parse takes one command letter from the Scanner, then reads numbers for as long as
 * atNumber sees another, which is how a command repeats without its letter. The pen position is
 * kept in absolute coordinates, and relative commands add to it. Empty data gives an empty path
 * rather than no path.
 */
#include "ui_kit/images/svg_path_data.h"

namespace corvane::ui {

namespace {

class Scanner
{
public:
    explicit Scanner(QStringView text)
        : m_text(text)
    {
    }

    // Moves past separators as well, so that take, called right after it, returns a command letter
    // and not a space. take itself does not check for the end.
    bool atEnd()
    {
        skipSeparators();
        return m_at >= m_text.size();
    }

    QChar take() { return m_text.at(m_at++); }

    bool atNumber()
    {
        skipSeparators();
        if (m_at >= m_text.size())
            return false;
        const QChar c = m_text.at(m_at);
        // Looks at the first character only; a lone "-" passes here and is refused by number.
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }

    // A number as the path grammar writes it: "-1.5", ".5", "1e-3"; "1-2" and "0.5.5" are two numbers.
    std::optional<double> number()
    {
        if (!atNumber())
            return std::nullopt;
        const qsizetype start = m_at;
        if (peek() == u'-' || peek() == u'+')
            ++m_at;
        const qsizetype digits = skipDigits();
        qsizetype fraction = 0;
        // Only one point is taken: "0.5.5" stops before the second one, and the next call reads
        // ".5".
        if (peek() == u'.') {
            ++m_at;
            fraction = skipDigits();
        }
        if (digits == 0 && fraction == 0)
            return std::nullopt;
        if (peek() == u'e' || peek() == u'E') {
            const qsizetype mark = m_at;
            ++m_at;
            if (peek() == u'-' || peek() == u'+')
                ++m_at;
            // An "e" without digits is not an exponent, so the scanner steps back to it. "2e"
            // reads as 2, and parse then refuses "e" as a command.
            if (skipDigits() == 0)
                m_at = mark;
        }
        bool ok = false;
        const double value = m_text.sliced(start, m_at - start).toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }

    std::optional<QPointF> point()
    {
        const auto x = number();
        if (!x)
            return std::nullopt;
        const auto y = number();
        if (!y)
            return std::nullopt;
        return QPointF(*x, *y);
    }

private:
    // Gives a null character at the end, which matches none of the characters compared with it, so
    // number needs no bounds checks.
    QChar peek() const { return m_at < m_text.size() ? m_text.at(m_at) : QChar(); }

    qsizetype skipDigits()
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text.at(m_at).isDigit())
            ++m_at;
        return m_at - start;
    }

    void skipSeparators()
    {
        while (m_at < m_text.size() && (m_text.at(m_at).isSpace() || m_text.at(m_at) == u','))
            ++m_at;
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace

std::optional<QPainterPath> SvgPathData::parse(QStringView data)
{
    Scanner scanner(data);
    QPainterPath path;
    QPointF current;
    QPointF subpathStart;
    while (!scanner.atEnd()) {
        const QChar command = scanner.take();
        const bool relative = command.isLower();
        const QPointF origin = relative ? current : QPointF();
        // Path data starts with a move-to.
        if (path.elementCount() == 0 && command.toLower() != u'm')
            return std::nullopt;
        switch (command.toLower().unicode()) {
        case u'z':
            path.closeSubpath();
            // A relative command after "z" counts from the start of the closed shape: "M10 10h5zm2
            // 0" moves to 12, 10.
            current = subpathStart;
            continue;
        case u'm': {
            const auto to = scanner.point();
            if (!to)
                return std::nullopt;
            // The pen starts at 0, 0, so a leading "m" acts like "M".
            current = origin + *to;
            subpathStart = current;
            path.moveTo(current);
            // Further pairs after a move-to are line-tos.
            while (scanner.atNumber()) {
                const auto next = scanner.point();
                if (!next)
                    return std::nullopt;
                // Each relative pair counts from the one before: "m1 1 2 0 2 0" visits 1, 1, then
                // 3, 1, then 5, 1.
                current = (relative ? current : QPointF()) + *next;
                path.lineTo(current);
            }
            continue;
        }
        case u'l':
            // The body runs before the test, so a letter with no numbers after it fails.
            do {
                const auto next = scanner.point();
                if (!next)
                    return std::nullopt;
                current = (relative ? current : QPointF()) + *next;
                path.lineTo(current);
            } while (scanner.atNumber());
            continue;
        case u'h':
        case u'v': {
            const bool horizontal = command.toLower() == u'h';
            do {
                const auto value = scanner.number();
                if (!value)
                    return std::nullopt;
                // Only one coordinate changes and the other keeps its value: "M2 3h4v-1" goes to
                // 6, 3 and then 6, 2.
                double &axis = horizontal ? current.rx() : current.ry();
                axis = relative ? axis + *value : *value;
                path.lineTo(current);
            } while (scanner.atNumber());
            continue;
        }
        // Also reached by a stray number after "z", which is taken as a command.
        default:
            return std::nullopt;
        }
    }
    return path;
}

} // namespace corvane::ui
