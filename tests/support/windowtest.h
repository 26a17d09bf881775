// What the window tests share: the window opened with its boxes recorded, its controls found by
// their object names (windowcontrols.h), the test class that opens it afresh for each test
// function, a user's click on a radio item and paste into a field, a pane's lines as shown, and
// the failure of a test function on the report of an action the window cannot play.
#pragma once

#include "expected.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "widgets/boxes.h"
#include "widgets/fieldgroup.h"
#include "widgets/radiogroup.h"
#include "windowcontrols.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using support::findControl;
using support::WindowControls;

// The window as the window tests open it: shown and made active, with a comma for the decimal
// separator, its boxes recorded in `boxes` in place of being shown. The real boxes come back
// when it goes.
struct OpenWindow
{
    OpenWindow()
    {
        setBoxRecorder([this](const ShownBox &box) { boxes.append(box); });
        window.setDecimalSeparatorSource([] { return QChar(u','); });
        window.show();
        window.activateWindow();
    }
    ~OpenWindow() { setBoxRecorder({}); }
    Q_DISABLE_COPY_MOVE(OpenWindow)

    // Waits until the window is active; false when it does not become so.
    bool ready() { return QTest::qWaitForWindowActive(&window); }

    QList<ShownBox> boxes;
    TForm1 window;
    const WindowControls ui{window};
};

// A radio item takes clicks on its button and caption, not on the empty rest of its width.
inline QPoint clickPoint(QRadioButton *item)
{
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    return item->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, item).center();
}

inline void click(QRadioButton *item)
{
    QTest::mouseClick(item, Qt::LeftButton, {}, clickPoint(item));
}

// A user's paste into a field that has the focus: the clipboard takes the text, and Ctrl+V puts
// it in place of the selection.
inline void paste(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// A pane's lines as shown: a text that ends with a line break shows an empty last line.
inline QStringList paneLines(const QPlainTextEdit *pane)
{
    return pane->toPlainText().split(u'\n');
}

// A rule that names a control for an action it cannot take is a programming error: the window
// reports it with a warning, which fails the test function that sees it (and where Q_ASSERT is on,
// as in the sanitizer build, stops the test program). Call it in init(), since the patterns go at
// the end of each test function.
inline void failOnUnplayableActions()
{
    QTest::failOnWarning(
        QRegularExpression(u"^"_s + QRegularExpression::escape(expected::unplayableAction)));
}

// A window test: the application given the program's style, fonts, accessible interfaces and icon
// (setUpApplication(); not the session-bus check nor Qt's translation, which a test makes itself
// where it needs them), and for each test function a window opened afresh, whose unplayable
// actions fail the function.
class WindowTest : public QObject
{
    Q_OBJECT

protected:
    // The open window and its controls, from init() to cleanup().
    std::unique_ptr<OpenWindow> m_open;
    TForm1 *m_window = nullptr;
    const WindowControls *ui = nullptr;

private Q_SLOTS:
    void initTestCase() { setUpApplication(); }
    void init()
    {
        failOnUnplayableActions();
        m_open = std::make_unique<OpenWindow>();
        m_window = &m_open->window;
        ui = &m_open->ui;
        QVERIFY(m_open->ready());
    }
    void cleanup()
    {
        ui = nullptr;
        m_window = nullptr;
        m_open.reset();
    }
};
