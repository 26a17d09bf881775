#include "widgets/boxes.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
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

// A box shows at most this much of its text: a pasted megabyte would take seconds to lay out. The
// middle goes; both ends stay readable.
constexpr qsizetype kLongestShownText = 2000;

QString shownPart(const QString &text)
{
    if (text.size() <= kLongestShownText)
        return text;
    const qsizetype half = kLongestShownText / 2;
    return text.left(half) + u'…' + text.right(half);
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

// The screen the program's window is on: boxes open there.
QScreen *boxScreen()
{
    if (QWidget *window = QApplication::activeWindow())
        return window->screen();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !qobject_cast<QDialog *>(widget))
            return widget->screen();
    }
    return QGuiApplication::primaryScreen();
}

// The frame a window manager puts around a box: as around the program's own window.
QMargins frameMarginsOf(const QScreen *screen)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->screen() == screen && widget->windowHandle())
            return widget->windowHandle()->frameMargins();
    }
    return {};
}

// The modal box: a caption, an optional stop icon, the text wrapped at half the screen's width
// and one OK button that Enter and Esc press, centred on the screen's free area.
class Box : public QDialog
{
    Q_OBJECT

public:
    explicit Box(const ShownBox &box)
        : QDialog(nullptr, Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    {
        setWindowTitle(box.caption);
        setObjectName(QStringLiteral("box"));
        QScreen *screen = boxScreen();
        setScreen(screen);
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const int lineWidth = (screen ? screen->geometry().width() : available.width()) / 2;

        const QString text = shownPart(box.text);
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("boxText"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setText(breakableText(text, label->fontMetrics(), lineWidth));
        label->setAccessibleName(text);
        int widest = 0;
        for (const QString &line : text.split(u'\n'))
            widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
        label->setFixedWidth(qMin(widest, lineWidth) + 1);
        label->setFixedHeight(label->heightForWidth(label->width()));

        auto *ok = new QPushButton(QStringLiteral("OK"));
        ok->setObjectName(QStringLiteral("boxOk"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);

        auto *row = new QHBoxLayout;
        if (box.kind == ShownBox::Kind::Error) {
            auto *icon = new QLabel;
            icon->setObjectName(QStringLiteral("boxIcon"));
            const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(
                style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(extent));
            icon->setAlignment(Qt::AlignTop);
            row->addWidget(icon);
        }
        // A text taller than the screen allows scrolls, so that the OK button always shows.
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(label);
        row->addWidget(scroll);

        auto *column = new QVBoxLayout(this);
        column->addLayout(row);
        column->addWidget(ok, 0, Qt::AlignHCenter);
        column->setSizeConstraint(QLayout::SetFixedSize);

        const QMargins frame = frameMarginsOf(screen);
        const int buttonsAndMargins = column->sizeHint().height() - label->height();
        const int tallest = available.height() - frame.top() - frame.bottom() - buttonsAndMargins;
        const int scrollBar = label->height() > tallest
                                  ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                                  : 0;
        scroll->setFixedSize(label->width() + scrollBar, qMin(label->height(), qMax(tallest, 1)));
        // The focus starts on OK, as in any box: Space and Enter close it, its focus frame shows
        // and a screen reader names the button. Tab reaches the text only where it scrolls, for the
        // keys that scroll it.
        scroll->setFocusPolicy(scrollBar ? Qt::TabFocus : Qt::NoFocus);
        ok->setFocus();

        // Placed by hand: Qt's own placement of a box without a parent guesses at the title bar.
        m_available = available;
        adjustSize();
        centre(size().grownBy(frame));
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        recentre();
        // Assistive technology reads an alert's text as soon as it shows.
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }

    // The window manager's frame is known only once the box shows, and may come later still.
    void moveEvent(QMoveEvent *event) override
    {
        QDialog::moveEvent(event);
        recentre();
    }

private:
    void centre(QSize frame)
    {
        m_centredFrame = frame;
        const QSize room = m_available.size() - frame;
        move(m_available.topLeft() + QPoint(room.width() / 2, room.height() / 2));
    }

    // Centres the box again while its frame is not the one it was centred with; once it is, a move
    // is the user's and stays.
    void recentre()
    {
        // Until the window manager has told its frame, the box has none to go by.
        if (!windowHandle() || windowHandle()->frameMargins().isNull())
            return;
        if (frameGeometry().size() != m_centredFrame)
            centre(frameGeometry().size());
    }

    QRect m_available;
    QSize m_centredFrame;
};

void show(const ShownBox &box)
{
    if (recorder()) {
        recorder()(box);
        return;
    }
    Box dialog(box);
    dialog.exec();
}

} // namespace

void setBoxRecorder(BoxRecorder installed)
{
    recorder() = std::move(installed);
}

void showMessageBox(const QString &text)
{
    show({ShownBox::Kind::Message, applicationTitle(), text});
}

void showErrorBox(const QString &errorMessage)
{
    QString text = errorMessage;
    if (!text.isEmpty() && text.back() > u'.')
        text.append(u'.');
    show({ShownBox::Kind::Error, applicationTitle(), text});
}

QString applicationTitle()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

#include "boxes.moc"
