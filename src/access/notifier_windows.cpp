/*
 * Passes a text down to UI Automation in steps: the Qt platform is checked first, then the entry
 * points and whether a client listens, and only then are a provider and strings made for the call.
 * The entry points travel as a parameter, so the same path runs with whatever functions the caller
 * puts in the table. Any step that fails ends the attempt with false, which
 * raisePlatformNotification() drops.
 */
#include "access/notifier_windows.h"

#include "access/notifier.h"

#include <QGuiApplication>
#include <QLatin1StringView>
#include <QWidget>

#include <oleauto.h>
#include <uiautomationcore.h>

namespace {

// From UIAutomationCore.h of Windows 10's SDK, which MinGW's headers predate.
constexpr int notificationKindOther = 4;
constexpr int notificationProcessingAll = 2; // queued behind what is being read, none dropped

template <typename Function> Function entryPoint(HMODULE library, const char *name)
{
    if (!library)
        return nullptr;
    // The step through void * avoids GCC's warning about casting between unrelated function types.
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name)));
}

} // namespace

const UiaNotifier &systemUiaNotifier()
{
    static const UiaNotifier notifier = [] {
        // The library is never freed, since the pointers kept in the static table lead into it.
        const HMODULE library = LoadLibraryW(L"UIAutomationCore.dll");
        UiaNotifier found;
        found.clientsAreListening =
            entryPoint<UiaNotifier::ClientsAreListening>(library, "UiaClientsAreListening");
        found.hostProviderFromHwnd =
            entryPoint<UiaNotifier::HostProviderFromHwnd>(library, "UiaHostProviderFromHwnd");
        found.raiseNotificationEvent =
            entryPoint<UiaNotifier::RaiseNotificationEvent>(library, "UiaRaiseNotificationEvent");
        return found;
    }();
    return notifier;
}

bool raiseUiaNotification(const UiaNotifier &notifier, HWND window, const QString &text)
{
    // The null checks come first, so that clientsAreListening is called only once it is known to
    // exist.
    if (!notifier.clientsAreListening || !notifier.hostProviderFromHwnd ||
        !notifier.raiseNotificationEvent || !notifier.clientsAreListening())
        return false;
    IRawElementProviderSimple *provider = nullptr;
    if (FAILED(notifier.hostProviderFromHwnd(window, &provider)) || !provider)
        return false;
    // The length is passed in UTF-16 units, so a null character inside the text does not cut it
    // short.
    const BSTR spoken = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()),
                                          static_cast<UINT>(text.size()));
    const BSTR activity = SysAllocString(L"abiturient.newLines");
    const HRESULT raised = notifier.raiseNotificationEvent(
        provider, notificationKindOther, notificationProcessingAll, spoken, activity);
    // Both strings and the provider reference are this function's to release, whether or not the
    // call succeeded.
    SysFreeString(activity);
    SysFreeString(spoken);
    provider->Release();
    return SUCCEEDED(raised);
}

bool raiseWindowNotification(const UiaNotifier &notifier, QStringView platform, QWidget *window,
                             const QString &text)
{
    if (platform != QLatin1StringView("windows"))
        return false;
    return raiseUiaNotification(notifier, reinterpret_cast<HWND>(window->winId()), text);
}

void raisePlatformNotification(QWidget *window, const QString &text)
{
    raiseWindowNotification(systemUiaNotifier(), QGuiApplication::platformName(), window, text);
}
