// The real program with assistive technology attached, for the tests and benchmarks that read it
// as a screen reader does: the program (the build's own) with accessibility on, on a private
// desktop (privatedesktop.h), and the AT-SPI client (atspiclient.py) that walks the program's tree
// on request and, where asked, hears every object: and window: event. The session drives the
// window as a user does, with xdotool, and reads what the program printed for a sanitizer's
// report. Linux only.
#pragma once

#include "privatedesktop.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace support {

// One object of the program's tree as the client walked it.
struct Accessible
{
    QString role, name;
    QString text;      // in a walk with texts
    qint64 chars = -1; // -1: the object has no text
    QSet<QString> states;
    QRect extents;
    int parent = -1;
};

// The program's tree as the client walked it, depth first, and what the walk cost.
struct Tree
{
    QList<Accessible> objects;
    double ms = 0;
    // The calls that failed; their objects' records lack what those did not answer.
    QStringList errors;
    // The object that took longest to answer, as "role \"name\"".
    QString slowest;
    double slowestMs = 0;

    // The index of the object of `role` named `name` (the n-th such); -1 when there is none.
    int find(const QString &role, const QString &name, int n = 0) const;
    // The same among the children of `parent` only.
    int findChild(int parent, const QString &role, const QString &name) const;
    int findRole(const QString &role) const;
    QList<int> children(int parent) const;
    bool has(int i, const QString &state) const
    {
        return i >= 0 && objects[i].states.contains(state);
    }
    // What of object i shows: its extents inside those of each of its ancestors.
    QRect shown(int i) const;
    // The characters of every text in the tree, UTF-16 units as the program counts them.
    qint64 totalChars() const;
};

class AtspiSession
{
public:
    // What the client reports besides the replies to requests.
    enum class Events { Ignored, Heard };

    // The desktop's folder is named after `test`; each request, xdotool run and wait for quiet
    // takes `stepTimeoutMs` at most.
    AtspiSession(const QString &test, Events events, int stepTimeoutMs);
    ~AtspiSession() { stop(); }
    Q_DISABLE_COPY_MOVE(AtspiSession)

    // Starts the desktop, the client and then `program`, so that the client hears the window open,
    // and waits until the window is on the X server and its frame in the tree; the reason when
    // something does not start.
    std::optional<QString> start(const QString &program);

    // Walks the program's tree: cold clears libatspi's cache of the application first, so that
    // every answer comes over the bus (warm keeps it, as a screen reader does); with texts each
    // object's text comes along, otherwise only its length. Nothing when the program has no tree
    // on the bus or the client does not answer.
    std::optional<Tree> walk(bool cold, bool texts);
    // The character count of object `object` of the last walk, asked anew.
    std::optional<qint64> chars(int object);
    // Waits until the program has been quiet on the bus (with Events::Heard); the events heard
    // since the last call.
    QList<QJsonObject> settle();

    // Runs xdotool with `arguments` on the desktop; the reason when it does not finish.
    std::optional<QString> xdotool(const QStringList &arguments, QString *output = nullptr);
    // Clicks `button` on the middle of what shows of `object`.
    std::optional<QString> click(const Tree &tree, int object, const char *button = "1");
    // Puts `text` on the clipboard, owned by xclip until the next call or the end.
    void setClipboard(const QString &text);

    // The sanitizer report or the end of the program, if either came.
    std::optional<QString> fault() const;
    // Ends the program by its exit button at `exitButton`; the reason when it does not end
    // cleanly.
    std::optional<QString> quit(const QPoint &exitButton);
    void stop();
    // The folder is kept after a failure, for each process's output; its path.
    QString keep() { return m_desktop.keep(); }
    qint64 windowId() const { return m_window; }

private:
    void readClient();
    std::optional<QJsonObject> request(const QString &line);

    const Events m_heard;
    const int m_stepTimeoutMs;
    PrivateDesktop m_desktop;
    QProcess m_program, m_client, m_clipboard;
    QList<QJsonObject> m_events, m_replies;
    QElapsedTimer m_lastEvent;
    qint64 m_window = 0;
};

} // namespace support
