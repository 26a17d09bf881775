// The check that the tests and benchmarks on a private desktop (privatedesktop.h) make before
// they start: where a tool is missing they are skipped with the reason, as CTest shows a skipped
// test's output. Linux only.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTest>

namespace support {

// CTest's SKIP_RETURN_CODE for the tests on a private desktop.
constexpr int kSkipped = 77;

// Whether `what` can run here: every tool of the private desktop and of `more` on the PATH, and
// with `atspiClient` the libraries of the AT-SPI client (atspiclient.py). Where not, it prints
// which are missing and how to install them.
bool toolsFound(const char *what, const QStringList &more, bool atspiClient);

// The main() of a Qt Test class on a private desktop: skipped (exit code 77, with the reason)
// where a tool is missing.
template <typename Test>
int desktopTestMain(int argc, char *argv[], const char *what, const QStringList &more,
                    bool atspiClient)
{
    QCoreApplication application(argc, argv);
    if (!toolsFound(what, more, atspiClient))
        return kSkipped;
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace support
