// Speaks new text to a screen reader without moving the keyboard focus. A screen reader presents
// text inserted into the control that has the focus, and drops it elsewhere. From Qt 6.8 on, off
// Windows, the announcer hands Qt an announcement of the text (QAccessibleAnnouncementEvent),
// which AT-SPI passes on as an announcement that the screen reader speaks as it comes. Before
// that, it is a notification of its own that a screen reader presents whenever it shows; Orca 48
// drops a show that a hide follows before it reads its queue, as the announcer's does.
#pragma once

#include <QtGlobal>

#include <QString>
#include <QWidget>

#include <functional>

// Whether announcements reach assistive technology as Qt's announcement event rather than as the
// notification shown. On Windows, new text is spoken through the platform notifier on either Qt
// (built and tested there with Qt 6.4 alone), which Qt's own event would otherwise double.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && !defined(Q_OS_WIN)
#define ABITURIENT_ANNOUNCEMENT_EVENT 1
#endif

class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent = nullptr);
    ~Announcer() override;
    Q_DISABLE_COPY_MOVE(Announcer)

    // Has `text` spoken once, politely. Costs nothing while no assistive technology listens.
    void announce(const QString &text);
    // The text it presents, as its accessible name.
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_text;
};

// Installs `recorder` to take every announcement as assistive technology would, as a test does: it
// is called with the text, and the announcer then tells assistive technology as it does for a
// screen reader. An empty one brings assistive technology back.
using AnnouncementRecorder = std::function<void(const QString &)>;
void setAnnouncementRecorder(AnnouncementRecorder recorder);

// Installs `notifier` in place of the platform's own channel to screen readers
// (raisePlatformNotification), which every announcement is also handed to: a test sees there what
// reaches it. An empty one brings the platform's back.
using PlatformNotifier = std::function<void(QWidget *window, const QString &text)>;
void setPlatformNotifier(PlatformNotifier notifier);
