#include "widgets/classicstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// `share` of `colour` over `background`.
QColor mixed(const QColor &colour, const QColor &background, double share)
{
    const auto channel = [share](int over, int under) {
        return int(over * share + under * (1.0 - share) + 0.5);
    };
    return QColor(channel(colour.red(), background.red()),
                  channel(colour.green(), background.green()),
                  channel(colour.blue(), background.blue()));
}

struct CircleColours
{
    QColor ring, inside, dot;
};

// Whether `palette` draws light text on a dark window.
bool isDarkPalette(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

// The colours of an answer's circle under a dark palette.
CircleColours darkCircleColours(const QPalette &palette, bool enabled, bool pressed)
{
    const auto group = enabled ? QPalette::Active : QPalette::Disabled;
    const QColor window = palette.color(group, QPalette::Window);
    const QColor text = palette.color(group, QPalette::Text);
    // An open ring lies well off the window; a closed one, drawn in the dimmer disabled text
    // colour and at a smaller share of it, only just, with nothing inside it but the window.
    CircleColours colours;
    colours.ring = mixed(text, window, enabled ? 0.6 : 0.3);
    colours.inside = !enabled  ? window
                     : pressed ? palette.color(group, QPalette::Button)
                               : palette.color(group, QPalette::Base);
    colours.dot = enabled ? text : mixed(text, window, 0.6);
    return colours;
}

class ClassicStyle : public QProxyStyle
{
public:
    ClassicStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
    {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // The etched copy is drawn in the light colour, which on a dark palette is the brightest
        // of all. Qt 6.4's classic style etches under every palette; later ones ask the palette,
        // but the plain text call asks without one, so the application's is read here.
        if (hint == SH_EtchDisabledText) {
            const QPalette palette = option   ? option->palette
                                     : widget ? widget->palette()
                                              : QApplication::palette();
            return isDarkPalette(palette) ? 0 : 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_IndicatorRadioButton || !isDarkPalette(option->palette)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The classic circle's place and sizes, with a plain ring for its shaded edges.
        const CircleColours colours =
            darkCircleColours(option->palette, option->state.testFlag(State_Enabled),
                              option->state.testFlag(State_Sunken));
        const QRect r = option->rect;
        const QPointF centre = r.center() + QPoint(1, 1);
        const double outer = (r.width() + (r.width() + 1) % 2) / 2.0 - 1;
        const double inner = outer * 0.85 * 0.85;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colours.ring);
        painter->drawEllipse(centre, outer, outer);
        painter->setBrush(colours.inside);
        painter->drawEllipse(centre, inner, inner);
        if (option->state.testFlag(State_On)) {
            painter->setBrush(colours.dot);
            painter->drawEllipse(centre, inner * 0.5, inner * 0.5);
        }
        painter->restore();
    }
};

} // namespace

QStyle *newClassicStyle()
{
    return new ClassicStyle;
}
