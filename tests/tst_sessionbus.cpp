// The session-bus check. Where no bus address is given, D-Bus is spared its search for a bus only
// where that search cannot succeed, that is with no bus socket in the user's runtime folder and
// no dbus-launch to run; wherever it could find a bus, the environment is left as it is. Where an
// address is given, a bus that never answers is passed over with a warning and one that answers is
// kept. The program does all of it before its application object is made, since Qt may ask for the
// bus while one is made.
#include "platform/sessionbus.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <thread>
#include <utility>

using namespace Qt::StringLiterals;

class TestSessionBus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        for (const char *name : kNames)
            m_saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("AT_SPI_BUS_ADDRESS");
        QVERIFY(m_folder.isValid());
        qputenv("XDG_RUNTIME_DIR", m_folder.filePath(u"runtime"_s).toLocal8Bit());
        qputenv("PATH", m_folder.filePath(u"bin"_s).toLocal8Bit());
        QVERIFY(QDir(m_folder.path()).mkpath(u"runtime"_s));
        QVERIFY(QDir(m_folder.path()).mkpath(u"bin"_s));
    }

    void cleanup()
    {
        for (const Saved &saved : std::as_const(m_saved)) {
            if (saved.set)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
        m_saved.clear();
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
        QDir(m_folder.filePath(u"runtime"_s)).removeRecursively();
        QDir(m_folder.filePath(u"bin"_s)).removeRecursively();
    }

    void withoutAddress_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<bool>("searchSpared");
        QTest::newRow("nothing to find a bus with") << u"nothing"_s << true;
        QTest::newRow("the user's bus socket in the runtime folder") << u"socket"_s << false;
        QTest::newRow("a plain file where the socket would be") << u"file"_s << true;
        QTest::newRow("dbus-launch on the PATH") << u"launcher"_s << false;
        QTest::newRow("a dbus-launch that cannot run") << u"unrunnable"_s << true;
        QTest::newRow("an accessibility bus of its own") << u"accessibility"_s << false;
    }

    void withoutAddress()
    {
        QFETCH(QString, session);
        QFETCH(bool, searchSpared);
        if (searchSpared && QFile::exists(u"/usr/bin/dbus-launch"_s))
            QSKIP("dbus-launch is installed in D-Bus's own folder: a bus can always be looked for");
        const QString bus = m_folder.filePath(u"runtime/bus"_s);
        const QString launcher = m_folder.filePath(u"bin/dbus-launch"_s);
        if (session == u"socket")
            QVERIFY(listenAt(QFile::encodeName(bus), false));
        else if (session == u"file")
            QVERIFY(QFile(bus).open(QIODevice::WriteOnly));
        else if (session == u"launcher" || session == u"unrunnable")
            QVERIFY(makeFile(launcher, session == u"launcher"));
        else if (session == u"accessibility")
            qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent");

        passOverUnansweringSessionBus();
        QCOMPARE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), searchSpared);
    }

    void withAddress_data()
    {
        QTest::addColumn<bool>("busAnswers");
        QTest::addColumn<bool>("abstract"); // a socket named in Linux's abstract namespace
        QTest::newRow("an answering bus") << true << false;
        QTest::newRow("a bus that never answers") << false << false;
        QTest::newRow("an answering abstract bus") << true << true;
        QTest::newRow("an abstract bus that never answers") << false << true;
    }

    void withAddress()
    {
        QFETCH(bool, busAnswers);
        QFETCH(bool, abstract);
        const QByteArray bus = QFile::encodeName(m_folder.filePath(u"runtime/bus"_s));
        QVERIFY(listenAt(bus, abstract));
        // Its value percent-encoded, as D-Bus writes an address.
        const QByteArray address =
            abstract ? "unix:abstract=" + bus.toPercentEncoding("/") : "unix:path=" + bus;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // The bus daemon's answer to a handshake it refuses; a wedged one takes the connection
        // and says nothing. A check that never connects is not waited for past a few seconds.
        std::thread daemon;
        bool asked = false;
        if (busAnswers) {
            daemon = std::thread([socket = m_socket, &asked] {
                pollfd waiting{socket, POLLIN, 0};
                if (poll(&waiting, 1, 5'000) != 1)
                    return;
                const int connection = accept(socket, nullptr, nullptr);
                if (connection < 0)
                    return;
                asked = true;
                char request[16];
                static const char refusal[] = "REJECTED EXTERNAL\r\n";
                if (read(connection, request, sizeof request) > 0 &&
                    write(connection, refusal, sizeof refusal - 1) < 0)
                    qWarning("the bus's answer could not be written");
                close(connection);
            });
        } else {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"does not answer"_s));
        }

        passOverUnansweringSessionBus();
        if (daemon.joinable())
            daemon.join();
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS") == address, busAnswers);
        QCOMPARE(asked, busAnswers);
    }

private:
    static constexpr const char *kNames[] = {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                                             "XDG_RUNTIME_DIR", "PATH"};
    struct Saved
    {
        const char *name;
        bool set;
        QByteArray value;
    };

    // A socket at the file `name`, or of that name in the abstract namespace: a zero byte, then
    // the name, as long as it is.
    bool listenAt(const QByteArray &name, bool abstract)
    {
        m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const qsizetype offset = abstract ? 1 : 0;
        if (m_socket < 0 || name.size() + offset >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path + offset, name.constData(), std::size_t(name.size()));
        const auto length = abstract ? socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size())
                                     : socklen_t(sizeof address);
        return bind(m_socket, reinterpret_cast<const sockaddr *>(&address), length) == 0 &&
               listen(m_socket, 1) == 0;
    }

    static bool makeFile(const QString &path, bool executable)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\nexit 1\n") < 0)
            return false;
        file.close();
        return !executable || file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    QTemporaryDir m_folder;
    QList<Saved> m_saved;
    int m_socket = -1;
};

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
