// The start-up baseline: a plain Qt program with our window's size and its 24 controls, with the
// same texts at the same places, built in code from the test side's layout (expected::layout) with
// Qt's defaults (style, font, placement) and no logic at all. It is what "as fast as Qt allows"
// means for the start-up benchmark; built with the window probe (tests/support/windowprobe.cpp)
// it stops after its first paint, exactly like our benchmark entry. The window tests hold the real
// window against the same layout, so the two cannot drift apart.
//
// Built with BASELINE_OUR_LOOK it also takes our window's look: the application-wide style and
// font substitutes of setUpApplication(), and the layout's font. The difference between it and our
// program is then only our own start-up work, not the look's.
#include "expected.h"

#ifdef BASELINE_OUR_LOOK
#include "ui/application.h"
#endif

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace {

using expected::LayoutControl;

// A question's items one under the other, sharing the group's height below its caption evenly.
void addItems(QGroupBox *group, const QStringList &items)
{
    constexpr int captionHeight = 14;
    constexpr int left = 8;
    constexpr int right = 2;
    constexpr int bottom = 5;
    const int step = (group->height() - captionHeight - bottom) / int(items.size());
    int top = captionHeight;
    for (const QString &item : items) {
        auto *button = new QRadioButton(item, group);
        button->setGeometry(left, top, group->width() - left - right, step);
        top += step;
    }
}

QWidget *make(const LayoutControl &control, QWidget *parent)
{
    switch (control.kind) {
    case LayoutControl::Kind::Label:
        return new QLabel(control.text, parent);
    case LayoutControl::Kind::RadioGroup: {
        auto *group = new QGroupBox(control.text, parent);
        group->setGeometry(control.geometry);
        const bool skills = control.text == expected::questionCaptions.back();
        addItems(group, skills
                            ? QStringList(expected::skillItems.begin(), expected::skillItems.end())
                            : QStringList{expected::yes, expected::no});
        return group;
    }
    case LayoutControl::Kind::GroupBox:
        return new QGroupBox(control.text, parent);
    case LayoutControl::Kind::Edit:
        return new QLineEdit(control.text, parent);
    case LayoutControl::Kind::Button:
        return new QPushButton(control.text, parent);
    case LayoutControl::Kind::Pane: {
        auto *pane = new QPlainTextEdit(control.text, parent);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return pane;
    }
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifdef BASELINE_OUR_LOOK
    setUpApplication();
#endif
    QWidget window;
    window.resize(expected::windowSize);
#ifdef BASELINE_OUR_LOOK
    window.setFont(QFont(expected::layoutFontFamily, expected::layoutPointSize));
#endif
    window.setWindowTitle(expected::windowCaption);

    // The layout lists each frame before the controls inside it.
    for (const LayoutControl &control : expected::layout) {
        QWidget *parent = *control.parent
                              ? window.findChild<QWidget *>(QLatin1StringView(control.parent),
                                                            Qt::FindDirectChildrenOnly)
                              : &window;
        QWidget *widget = make(control, parent);
        widget->setObjectName(QLatin1StringView(control.name));
        widget->setGeometry(control.geometry);
#ifdef BASELINE_OUR_LOOK
        if (control.text == expected::welcome)
            widget->setFont(QFont(expected::layoutFontFamily, expected::welcomePointSize));
#endif
    }

    window.show();
    return app.exec();
}
