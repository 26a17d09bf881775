// New lines spoken on Windows: the UI Automation notification raised with the entry points it is
// given, and with the system's own, on the platforms Qt runs on there. A Windows program: CMake
// builds it for Windows alone.
#include "access/notifier_windows.h"
#include "expected.h"

#include <QTest>
#include <QWidget>

#include <uiautomationcore.h>

namespace {

// What a notification did with the entry points it was given.
struct UiaCalls
{
    bool listening = true;      // what UiaClientsAreListening answers
    int listeningAsked = 0;     // how often it was asked
    bool providerFound = true;  // whether UiaHostProviderFromHwnd finds one
    HWND providerFor = nullptr; // the window it was asked about
    QStringList raised;         // the texts raised
    int kind = -1, processing = -1;
    int releases = 0; // of the provider
};
UiaCalls uiaCalls;

class FakeProvider : public IRawElementProviderSimple
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(++uiaCalls.releases); }
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown **) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple **) override
    {
        return E_NOTIMPL;
    }
};
FakeProvider fakeProvider;

const UiaNotifier recordingNotifier{
    [] {
        ++uiaCalls.listeningAsked;
        return BOOL(uiaCalls.listening);
    },
    [](HWND window, IRawElementProviderSimple **provider) {
        uiaCalls.providerFor = window;
        *provider = uiaCalls.providerFound ? &fakeProvider : nullptr;
        return uiaCalls.providerFound ? S_OK : E_FAIL;
    },
    [](IRawElementProviderSimple *, int kind, int processing, BSTR text, BSTR) {
        uiaCalls.raised << QString::fromWCharArray(text, int(SysStringLen(text)));
        uiaCalls.kind = kind;
        uiaCalls.processing = processing;
        return S_OK;
    },
};

} // namespace

class TestUiaNotification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowsNotification_data();
    void windowsNotification();
    void platformNotification_data();
    void platformNotification();
};

// New lines reach NVDA and Narrator as a UI Automation notification on the window, only while a
// client listens and where the system has every entry point; the entry points are recorded here,
// no Windows screen reader runs. Under Wine, whose UIAutomationCore lacks
// UiaRaiseNotificationEvent, the program goes on without a word.
void TestUiaNotification::windowsNotification_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("providerFound");
    QTest::addColumn<bool>("raised");

    QTest::newRow("a client listens") << true << true << true;
    QTest::newRow("nobody listens") << false << true << false;
    QTest::newRow("the window has no provider") << true << false << false;
}

void TestUiaNotification::windowsNotification()
{
    QFETCH(bool, listening);
    QFETCH(bool, providerFound);
    QFETCH(bool, raised);

    uiaCalls = UiaCalls{};
    uiaCalls.listening = listening;
    uiaCalls.providerFound = providerFound;
    const auto window = reinterpret_cast<HWND>(quintptr(0x1234));
    const QString text = expected::diplomaQuestion + u'\n';
    QCOMPARE(raiseUiaNotification(recordingNotifier, window, text), raised);
    QCOMPARE(uiaCalls.raised, raised ? QStringList{text} : QStringList{});
    if (listening)
        QCOMPARE(uiaCalls.providerFor, window);
    if (raised) {
        QCOMPARE(uiaCalls.kind, 4);       // NotificationKind_Other
        QCOMPARE(uiaCalls.processing, 2); // NotificationProcessing_All
    }
    QCOMPARE(uiaCalls.releases, listening && providerFound ? 1 : 0);

    // A system without the raising entry point raises nothing and asks for no provider.
    UiaNotifier older = recordingNotifier;
    older.raiseNotificationEvent = nullptr;
    uiaCalls = UiaCalls{};
    QVERIFY(!raiseUiaNotification(older, window, text));
    QCOMPARE(uiaCalls.providerFor, nullptr);
    // The system's own: Wine 8 has no UiaRaiseNotificationEvent, Windows 10 and later have it.
    const UiaNotifier &system = systemUiaNotifier();
    if (!system.raiseNotificationEvent)
        QVERIFY(!raiseUiaNotification(system, window, text));
}

// The notification is raised on the window's native window, which Qt's own Windows platform alone
// gives it: on another platform (the tests' offscreen one, or the minimal one) no entry point is
// called, not even to ask whether a client listens, and no native window is made for it.
void TestUiaNotification::platformNotification_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("raised");

    QTest::newRow("Windows, a client listens") << QStringLiteral("windows") << true << true;
    QTest::newRow("Windows, nobody listens") << QStringLiteral("windows") << false << false;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << true << false;
    QTest::newRow("minimal") << QStringLiteral("minimal") << true << false;
}

void TestUiaNotification::platformNotification()
{
    QFETCH(QString, platform);
    QFETCH(bool, listening);
    QFETCH(bool, raised);

    uiaCalls = UiaCalls{};
    uiaCalls.listening = listening;
    QWidget window;
    const QString text = expected::diplomaQuestion + u'\n';
    QCOMPARE(raiseWindowNotification(recordingNotifier, platform, &window, text), raised);
    QCOMPARE(uiaCalls.raised, raised ? QStringList{text} : QStringList{});
    const bool windows = platform == u"windows";
    QCOMPARE(uiaCalls.listeningAsked, windows ? 1 : 0);
    QCOMPARE(window.internalWinId() != 0, windows);
    if (raised)
        QCOMPARE(uiaCalls.providerFor, reinterpret_cast<HWND>(window.internalWinId()));
}

QTEST_MAIN(TestUiaNotification)
#include "tst_uianotification.moc"
