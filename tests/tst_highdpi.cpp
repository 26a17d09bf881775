// The window at the scale factor that QT_SCALE_FACTOR sets (ctest runs it at 1, 1.5 and 2): the
// window and its controls are drawn at that factor as one, and every caption, item, label and
// field text still fits inside the part of its control that shows text.
#include "windowtest.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kLineEditSideMargin = 2;

double expectedFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

double textWidth(const QWidget *control, const QString &text)
{
    return QFontMetricsF(control->font(), control).horizontalAdvance(text);
}

// The rectangle in which a control draws its text, in its own coordinates.
QRect radioTextRect(const QRadioButton *item)
{
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    return item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
}

QRect buttonTextRect(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QRect groupCaptionRect(const QGroupBox *group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group->alignment();
    option.lineWidth = 1;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                          group);
}

QRect editTextRect(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    QRect rect = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return rect.marginsRemoved(margins).adjusted(kLineEditSideMargin, 0, -kLineEditSideMargin, 0);
}

} // namespace

class TestHighDpi : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void drawnWithTheFamilyAsked();
    void windowIsDrawnAtTheFactor();
    void controlsScaleWithTheWindow();
    void noTextIsClipped();
    void acceptedScoreFits();
};

// Where ABITURIENT_TEST_FAMILY names a font family, the window draws with it: the test of a
// substitute font is no test where the font is missing.
void TestHighDpi::drawnWithTheFamilyAsked()
{
    const QString family = qEnvironmentVariable("ABITURIENT_TEST_FAMILY");
    if (family.isEmpty())
        QSKIP("no font family asked for");
    const QString drawn = QFontInfo(m_open->ui.Label1->font()).family();
    QVERIFY2(drawn.startsWith(family),
             qPrintable(
                 u"drawn with %1, not %2 (scripts/deps.sh test installs it)"_s.arg(drawn, family)));
}

void TestHighDpi::windowIsDrawnAtTheFactor()
{
    const double factor = expectedFactor();
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), factor);
    QCOMPARE(m_open->window.devicePixelRatioF(), factor);

    // The layout keeps its size in device-independent pixels; the picture has the factor's.
    QCOMPARE(m_open->window.size(), expected::windowSize);
    const QPixmap picture = m_open->window.grab();
    QCOMPARE(picture.devicePixelRatio(), factor);
    QCOMPARE(picture.width(), qRound(m_open->window.width() * factor));
    QCOMPARE(picture.height(), qRound(m_open->window.height() * factor));
}

// Each control keeps its place and size of the layout relative to the window, so that at the
// factor it covers the same share of the window's picture.
void TestHighDpi::controlsScaleWithTheWindow()
{
    const double factor = expectedFactor();
    const QRect window = m_open->window.rect();
    // The layout's controls and the questions' items, every one of them.
    QList<QWidget *> controls;
    for (const expected::LayoutControl &control : expected::layout)
        controls.append(m_open->window.findChild<QWidget *>(QLatin1StringView(control.name)));
    for (QRadioButton *item : m_open->window.findChildren<QRadioButton *>())
        controls.append(item);
    qsizetype checked = 0;
    for (QWidget *control : controls) {
        QVERIFY(control);
        const QRect inWindow(control->mapTo(&m_open->window, QPoint(0, 0)), control->size());
        QVERIFY2(window.contains(inWindow), qPrintable(control->objectName()));
        QCOMPARE(control->devicePixelRatioF(), factor);
        if (control->isVisible() && !control->size().isEmpty()) {
            const QPixmap picture = control->grab();
            QVERIFY2(std::abs(picture.width() - control->width() * factor) <= 1.0,
                     qPrintable(control->objectName()));
            QVERIFY2(std::abs(picture.height() - control->height() * factor) <= 1.0,
                     qPrintable(control->objectName()));
        }
        ++checked;
    }
    const qsizetype items = std::accumulate(
        expected::questionItems.begin(), expected::questionItems.end(), qsizetype(0),
        [](qsizetype sum, const QStringList &question) { return sum + question.size(); });
    QCOMPARE(checked, qsizetype(expected::layout.size()) + items);
}

void TestHighDpi::noTextIsClipped()
{
    for (QRadioButton *item : m_open->window.findChildren<QRadioButton *>()) {
        const QRect rect = radioTextRect(item);
        QVERIFY2(textWidth(item, item->text()) <= rect.width(), qPrintable(item->objectName()));
        QVERIFY2(item->fontMetrics().height() <= rect.height(), qPrintable(item->objectName()));
        QVERIFY2(item->sizeHint().width() <= item->width(), qPrintable(item->objectName()));
        QVERIFY2(item->fontMetrics().height() <= item->height(), qPrintable(item->objectName()));
        // The item's own box ends inside its group's frame.
        QVERIFY2(item->geometry().right() < item->parentWidget()->width(),
                 qPrintable(item->objectName()));
    }
    for (QGroupBox *group : m_open->window.findChildren<QGroupBox *>()) {
        const QRect caption = groupCaptionRect(group);
        QVERIFY2(textWidth(group, group->title()) <= caption.width(),
                 qPrintable(group->objectName()));
        QVERIFY2(QFontMetrics(group->font()).horizontalAdvance(group->title()) <= caption.width(),
                 qPrintable(group->objectName()));
        QVERIFY2(group->rect().contains(caption), qPrintable(group->objectName()));
        QVERIFY2(caption.right() < group->width(), qPrintable(group->objectName()));
    }
    for (QPushButton *button : m_open->window.findChildren<QPushButton *>()) {
        const QRect rect = buttonTextRect(button);
        QVERIFY2(textWidth(button, button->text()) <= rect.width(),
                 qPrintable(button->objectName()));
        QVERIFY2(button->fontMetrics().height() <= rect.height(), qPrintable(button->objectName()));
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
    }
    for (QLineEdit *edit : m_open->window.findChildren<QLineEdit *>()) {
        const QRect rect = editTextRect(edit);
        QVERIFY2(textWidth(edit, edit->text()) <= rect.width(), qPrintable(edit->objectName()));
        QVERIFY2(edit->fontMetrics().height() <= rect.height(), qPrintable(edit->objectName()));
    }
    for (QLabel *label : m_open->window.findChildren<QLabel *>()) {
        QVERIFY2(textWidth(label, label->text()) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->objectName()));
        QVERIFY2(label->fontMetrics().height() <= label->contentsRect().height(),
                 qPrintable(label->objectName()));
        // A label sized to its text still ends inside its group or the window.
        QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
                 qPrintable(label->objectName()));
        QVERIFY2(label->geometry().right() < label->parentWidget()->width(),
                 qPrintable(label->objectName()));
    }
}

// The score label sizes itself to the score it shows.
void TestHighDpi::acceptedScoreFits()
{
    const WindowControls &ui = m_open->ui;
    ui.RadioGroup1Yes->click();
    ui.Edit1->setText(u"185"_s);
    ui.Edit2->setText(u"250"_s);
    ui.Button4->click();
    QCOMPARE(ui.Label3->text(), u"185,25"_s);
    QVERIFY(textWidth(ui.Label3, ui.Label3->text()) <= ui.Label3->contentsRect().width());
    QVERIFY(ui.Label3->geometry().right() < ui.GroupBox1->width());
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
