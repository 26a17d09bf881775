#include "widgets/boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

BoxRecorder &recorder()
{
    static BoxRecorder installed;
    return installed;
}

// A box shows at most this much of its text: a pasted megabyte would take seconds to lay out and
// push the OK button off the screen. The middle goes; both ends stay readable.
constexpr qsizetype kLongestShownText = 2000;

QString shownPart(const QString &text)
{
    if (text.size() <= kLongestShownText)
        return text;
    const qsizetype half = kLongestShownText / 2;
    return text.left(half) + u'…' + text.right(half);
}

void show(const ShownBox &box)
{
    if (recorder()) {
        recorder()(box);
        return;
    }
    // No parent: the box is centred on the screen rather than on the window.
    QMessageBox dialog(box.kind == ShownBox::Kind::Error ? QMessageBox::Critical
                                                         : QMessageBox::NoIcon,
                       box.caption, shownPart(box.text), QMessageBox::Ok);
    dialog.setDefaultButton(QMessageBox::Ok);
    dialog.setEscapeButton(QMessageBox::Ok);
    dialog.setTextFormat(Qt::PlainText);
    if (auto *label = dialog.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen)
            label->setMaximumWidth(screen->availableGeometry().width() / 2);
    }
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
