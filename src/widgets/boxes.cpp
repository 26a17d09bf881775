#include "widgets/boxes.h"

#include "fit/placement.h"
#include "fit/reading.h"
#include "platform/ownedwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLatin1StringView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {

BoxRecorder &recorder()
{
    static BoxRecorder installed;
    return installed;
}

// A box shows at most this many characters of its text, the marker of the part left out among them:
// a pasted megabyte would take seconds to lay out. The middle goes; both ends stay readable.
constexpr qsizetype kLongestShownText = 2000;

QString shownPart(const QString &text)
{
    if (text.size() <= kLongestShownText)
        return text;
    const qsizetype start = kLongestShownText / 2;
    return text.left(start) + u'…' + text.right(kLongestShownText - start - 1);
}

// A word as it may wrap: unchanged when it fits a line, otherwise with a break opportunity (a
// zero-width space) between its characters, so that it wraps instead of running past the box.
QString breakableWord(QStringView word, const QFontMetrics &metrics, int lineWidth)
{
    if (metrics.horizontalAdvance(word.toString()) <= lineWidth)
        return word.toString();
    QString broken;
    broken.reserve(word.size() * 2);
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (i > 0 && !word[i].isLowSurrogate() && !word[i].isMark())
            broken.append(QChar(0x200B));
        broken.append(word[i]);
    }
    return broken;
}

// The text with every word wider than a line made breakable; the spaces between words stay.
QString breakableText(QStringView text, const QFontMetrics &metrics, int lineWidth)
{
    QString result;
    result.reserve(text.size());
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text[i].isSpace())
            continue;
        result.append(breakableWord(text.mid(wordStart, i - wordStart), metrics, lineWidth));
        if (i < text.size())
            result.append(text[i]);
        wordStart = i + 1;
    }
    return result;
}

// How many characters of `text` stand in the first `end` characters of `shown`, which is `text`
// with break marks added.
qsizetype textLength(QStringView text, QStringView shown, qsizetype end)
{
    qsizetype matched = 0;
    for (qsizetype i = 0; i < end && matched < text.size(); ++i) {
        if (shown[i] == text[matched])
            ++matched;
    }
    return matched;
}

// A box's text: wrapped at `lineWidth`, selectable by mouse, and copied out as the text itself.
//
// Qt wraps a plain label at spaces only, so a long unbroken run (a pasted row of digits in the
// conversion error) would run past the box. The label's text therefore carries a zero-width space
// between the characters of each such word: invisible, and a place where a line may break. A
// screen reader reads the text without them (the accessible name), and a copy gets the text
// without them too.
class BoxText : public QLabel
{
public:
    BoxText(const QString &text, int lineWidth)
        : m_text(text)
    {
        setObjectName(QStringLiteral("boxText"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setText(breakableText(text, fontMetrics(), lineWidth));
        setAccessibleName(text);
        int widest = 0;
        for (const QString &line : text.split(u'\n'))
            widest = qMax(widest, fontMetrics().horizontalAdvance(line));
        setFixedWidth(qMin(widest, lineWidth) + 1);
        setFixedHeight(heightForWidth(width()));
    }

    // Ctrl+C: the selected part of the text, or the whole text where nothing is selected, as a
    // Windows message box copies its text.
    void copy() const
    {
        if (hasSelectedText())
            copySelection(QClipboard::Clipboard);
        else
            QGuiApplication::clipboard()->setText(m_text);
    }

protected:
    // Qt's own copy (Ctrl+C, and the X selection that a drag makes) takes the label's text as
    // shown, break marks and all: each is followed by a copy of the text itself.
    void keyPressEvent(QKeyEvent *event) override
    {
        QLabel::keyPressEvent(event);
        if (event->matches(QKeySequence::Copy))
            copy();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && QGuiApplication::clipboard()->supportsSelection())
            copySelection(QClipboard::Selection);
    }

    // The text's menu is our own: Qt 6.4 gives a selectable label none, and a later Qt one whose
    // Copy takes the text as shown, break marks and all. Its entries read as Qt's own text menus
    // do, in Qt's translation. Copy copies as Ctrl+C does.
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *copyAction =
            menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy") + u'\t' +
                                QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText),
                            this, [this] { copy(); });
        copyAction->setObjectName(QStringLiteral("edit-copy"));
        menu->addSeparator();
        QAction *all =
            menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                            [this] { setSelection(0, int(text().size())); });
        all->setObjectName(QStringLiteral("select-all"));
        menu->popup(event->globalPos());
        event->accept();
    }

private:
    void copySelection(QClipboard::Mode mode) const
    {
        if (!hasSelectedText())
            return;
        const qsizetype start = textLength(m_text, text(), selectionStart());
        const qsizetype end = textLength(m_text, text(), selectionStart() + selectedText().size());
        QGuiApplication::clipboard()->setText(m_text.mid(start, end - start), mode);
    }

    QString m_text;
};

// Assistive technology reads a box as an alert, which it reads out as soon as the box shows.
QAccessibleInterface *boxInterface(const QString &className, QObject *object)
{
    if (className != QLatin1StringView("Box") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
}

// The modal box: a caption, an optional stop icon, the text wrapped at half the screen's width
// and one OK button that Enter and Esc press, centred on the screen's free area.
//
// Our own dialog, not a QMessageBox: that one wraps its text at a width of its own choosing, not
// at half the screen's.
class Box : public QDialog
{
    Q_OBJECT

public:
    Box(const ShownBox &box, const QWidget *window)
        : QDialog(nullptr, Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    {
        QAccessible::installFactory(boxInterface); // before the box first reads as anything
        setWindowTitle(box.caption);
        setObjectName(QStringLiteral("box"));
        QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
        setScreen(screen);
        // The box goes by Qt's own frame, in Qt's logical pixels.
        m_available = screen ? readDesktop(*screen, {}, {}).available : QRect(0, 0, 1024, 768);

        auto *row = new QHBoxLayout;
        if (box.kind == ShownBox::Kind::Error)
            row->addWidget(makeIcon());
        row->addWidget(makeText(shownPart(box.text),
                                (screen ? screen->geometry().width() : m_available.width()) / 2));
        auto *ok = new QPushButton(QStringLiteral("OK"));
        ok->setObjectName(QStringLiteral("boxOk"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto *column = new QVBoxLayout(this);
        column->addLayout(row);
        column->addWidget(ok, 0, Qt::AlignHCenter);
        column->setSizeConstraint(QLayout::SetFixedSize);
        m_scroll->setFixedSize(m_text->size());
        m_besideText = column->sizeHint().height() - m_text->height();

        // The focus starts on OK, as in any box: Space and Enter close it, its focus frame shows
        // and a screen reader names the button.
        ok->setFocus();
        // Placed by hand: Qt's own placement of a box without a parent guesses at the title bar.
        fitToScreen(window && window->windowHandle() ? window->windowHandle()->frameMargins()
                                                     : QMargins());
        // The box belongs to the window (on X, Qt would make it transient for its hidden leader
        // window): no task-bar entry of its own, and above the window. It has no parent widget,
        // which would centre it on the window.
        if (window && window->windowHandle()) {
            create();
            makeOwnedBy(windowHandle(), window->windowHandle());
        }
    }

protected:
    // Ctrl+C from OK, where the focus is, or from the scrolling text's frame.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            m_text->copy();
            return;
        }
        QDialog::keyPressEvent(event);
    }

    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        refit();
        // Assistive technology reads an alert's text as soon as it shows.
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }

    // The window manager's frame is known only once the box shows, and may come later still.
    void moveEvent(QMoveEvent *event) override
    {
        QDialog::moveEvent(event);
        refit();
    }

private:
    QLabel *makeIcon()
    {
        auto *icon = new QLabel;
        icon->setObjectName(QStringLiteral("boxIcon"));
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(
            style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(extent));
        icon->setAlignment(Qt::AlignTop);
        return icon;
    }

    // The text in a scroll area that fitToScreen() sizes.
    QScrollArea *makeText(const QString &text, int lineWidth)
    {
        m_text = new BoxText(text, lineWidth);
        m_scroll = new QScrollArea;
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidget(m_text);
        return m_scroll;
    }

    // The box within the free area with a window manager's frame of `frame` around it: a text
    // taller than the room left by the frame, the icon's row and OK scrolls, so that the title bar
    // and OK always show. Tab reaches the text only where it scrolls, for the keys that scroll it.
    // The frame is then centred.
    void fitToScreen(QMargins frame)
    {
        m_fittedFrame = frame;
        const int tallest = roomForBoxText(m_available.height(), frame, m_besideText);
        const bool scrolls = m_text->height() > tallest;
        const int scrollBar =
            scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
        m_scroll->setFixedSize(m_text->width() + scrollBar, qMin(m_text->height(), tallest));
        m_scroll->setFocusPolicy(scrolls ? Qt::TabFocus : Qt::NoFocus);
        adjustSize();
        move(centredOn(size().grownBy(frame), m_available));
    }

    // Fits the box again while its frame is not the one it was fitted with; once it is, a move is
    // the user's and stays.
    void refit()
    {
        // Until the window manager has told its frame, the box has none to go by.
        if (!windowHandle() || windowHandle()->frameMargins().isNull())
            return;
        if (windowHandle()->frameMargins() != m_fittedFrame)
            fitToScreen(windowHandle()->frameMargins());
    }

    BoxText *m_text = nullptr;
    QScrollArea *m_scroll = nullptr;
    int m_besideText = 0; // the box's height but for the text
    QRect m_available;
    QMargins m_fittedFrame;
};

void show(const ShownBox &box, const QWidget *window)
{
    if (recorder()) {
        recorder()(box);
        return;
    }
    Box dialog(box, window);
    dialog.exec();
}

} // namespace

void setBoxRecorder(BoxRecorder installed)
{
    recorder() = std::move(installed);
}

void showMessageBox(const QWidget *window, const QString &text)
{
    show({ShownBox::Kind::Message, applicationTitle(), text}, window);
}

void showErrorBox(const QWidget *window, const QString &errorMessage)
{
    QString text = errorMessage;
    if (!text.isEmpty() && text.back() > u'.')
        text.append(u'.');
    show({ShownBox::Kind::Error, applicationTitle(), text}, window);
}

QString applicationTitle()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

#include "boxes.moc"
