// Speaks new text to a screen reader without moving the keyboard focus. A screen reader presents
// text inserted into the control that has the focus, and drops it elsewhere; the announcer is a
// notification of its own that it presents whenever it shows.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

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

private:
    QString m_text;
};

// Installs `recorder` to take every announcement in place of assistive technology, as a test
// does; an empty one brings assistive technology back.
using AnnouncementRecorder = std::function<void(const QString &)>;
void setAnnouncementRecorder(AnnouncementRecorder recorder);
