// The window as drawn under the palettes of today's desktops, light and dark: a closed control
// reads dimmer than an open one, and an open answer's circle stands out from the window's
// background. "Dimmer" is measured on the drawn pixels: how far a control's colours lie from the
// colour behind them, in lightness.
#include "windowtest.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The colours a desktop's platform theme gives an application. A theme sets the roles it knows,
// for the active and the disabled state; a role it leaves alone keeps Qt's own colour (`light`
// and the other edge colours, unless `edges` are given).
struct ThemeColours
{
    QRgb window, windowText, base, text, button, buttonText, disabledText;
    // light, midlight, dark, mid, shadow; all zero where the theme leaves them
    std::array<QRgb, 5> edges{};
};

QPalette themePalette(const ThemeColours &c)
{
    QPalette palette; // Qt's own colours for whatever the theme does not set
    const auto set = [&palette](QPalette::ColorRole role, QRgb colour) {
        palette.setColor(role, QColor(colour)); // every state
    };
    set(QPalette::Window, c.window);
    set(QPalette::WindowText, c.windowText);
    set(QPalette::Base, c.base);
    set(QPalette::AlternateBase, c.base);
    set(QPalette::Text, c.text);
    set(QPalette::Button, c.button);
    set(QPalette::ButtonText, c.buttonText);
    if (c.edges[0] != 0) {
        set(QPalette::Light, c.edges[0]);
        set(QPalette::Midlight, c.edges[1]);
        set(QPalette::Dark, c.edges[2]);
        set(QPalette::Mid, c.edges[3]);
        set(QPalette::Shadow, c.edges[4]);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(c.disabledText));
    return palette;
}

double lightness(QRgb colour)
{
    return QColor(colour).lightnessF();
}

// How far the pixels of `area` lie from `background`: the farthest and the mean.
struct Prominence
{
    double farthest = 0;
    double mean = 0;
};

Prominence prominence(const QImage &image, const QRect &area, QRgb background)
{
    Prominence p;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double d = std::abs(lightness(image.pixel(x, y)) - lightness(background));
            p.farthest = std::max(p.farthest, d);
            p.mean += d;
        }
    }
    p.mean /= std::max(1LL, qint64(inside.width()) * inside.height());
    return p;
}

QRect radioRect(const QRadioButton *item, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    return item->style()->subElementRect(element, &option, item);
}

QRect buttonTextRect(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // inside the button's bevel, which open and closed buttons draw alike
    return button->style()
        ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
        .adjusted(2, 2, -2, -2);
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(); }
    void closedControlsReadDimmer_data();
    void closedControlsReadDimmer();
};

void TestLook::closedControlsReadDimmer_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("Qt's own") << QPalette();
    // GNOME's Adwaita and Adwaita-dark as a GTK theme gives them: the edge colours stay Qt's.
    QTest::newRow("light, its edges Qt's") << themePalette(
        {0xfff6f5f4, 0xff2e3436, 0xffffffff, 0xff2e3436, 0xfff6f5f4, 0xff2e3436, 0xff929595});
    QTest::newRow("dark, its edges Qt's") << themePalette(
        {0xff353535, 0xffeeeeec, 0xff2d2d2d, 0xffeeeeec, 0xff373737, 0xffeeeeec, 0xff919190});
    // KDE's Breeze Dark, which sets the edge colours too, shaded from its button colour.
    QTest::newRow("dark, its edges its own")
        << themePalette({0xff31363b,
                         0xffeff0f1,
                         0xff232629,
                         0xffeff0f1,
                         0xff31363b,
                         0xffeff0f1,
                         0xff6e7175,
                         {0xff5e656c, 0xff454b51, 0xff1c1f22, 0xff2b2f33, 0xff0e0f10}});
}

void TestLook::closedControlsReadDimmer()
{
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    OpenWindow open;
    QVERIFY(open.ready());
    const WindowControls &ui = open.ui;
    const QImage shown = open.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = palette.color(QPalette::Window).rgb();
    const QRgb buttonFace = palette.color(QPalette::Button).rgb();
    const auto at = [&open](const QWidget *control, const QRect &rect) {
        return rect.translated(control->mapTo(&open.window, QPoint()));
    };

    // The restart button is open from the start, the score button closed until "Так"; so are the
    // first question and the second.
    QVERIFY(ui.Button1->isEnabled() && !ui.Button4->isEnabled());
    QVERIFY(ui.RadioGroup1Yes->isEnabled() && !ui.RadioGroup2Yes->isEnabled());
    const auto buttonText = [&](const QPushButton *button) {
        return prominence(shown, at(button, buttonTextRect(button)), buttonFace);
    };
    const auto circle = [&](const QRadioButton *item) {
        return prominence(shown, at(item, radioRect(item, QStyle::SE_RadioButtonIndicator)),
                          background);
    };
    const auto caption = [&](const QRadioButton *item) {
        return prominence(shown, at(item, radioRect(item, QStyle::SE_RadioButtonContents)),
                          background);
    };
    const Prominence openButton = buttonText(ui.Button1), closedButton = buttonText(ui.Button4);
    const Prominence openCircle = circle(ui.RadioGroup1Yes),
                     closedCircle = circle(ui.RadioGroup2Yes);
    const Prominence openCaption = caption(ui.RadioGroup1Yes),
                     closedCaption = caption(ui.RadioGroup2Yes);
    qInfo("button text: open %.3f, closed %.3f; answer caption: open %.3f, closed %.3f",
          openButton.farthest, closedButton.farthest, openCaption.farthest, closedCaption.farthest);
    qInfo("answer circle, mean and farthest: open %.3f %.3f, closed %.3f %.3f", openCircle.mean,
          openCircle.farthest, closedCircle.mean, closedCircle.farthest);

    // A text reads dimmer when its farthest colour lies nearer the colour behind it.
    QCOMPARE_LT(closedButton.farthest, openButton.farthest - 0.15);
    QCOMPARE_LT(closedCaption.farthest, openCaption.farthest - 0.15);
    // A circle reads dimmer when, on the whole, its colours lie nearer the background and none
    // lies farther than the open circle's farthest.
    QCOMPARE_LT(closedCircle.mean, openCircle.mean);
    QCOMPARE_LE(closedCircle.farthest, openCircle.farthest);
    // The open circle stands out: some of it lies a third of the way to white or black off the
    // background.
    QCOMPARE_GE(openCircle.farthest, 0.33);
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
