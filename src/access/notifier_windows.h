// New text spoken on Windows: a UI Automation notification raised on the window, which NVDA and
// Narrator read out. Qt 6.4 hands our announcer to AT-SPI on Linux but raises nothing for it on
// Windows (Qt 6.8's QAccessibleAnnouncementEvent does); this stands in until then. The parts of
// raisePlatformNotification() on Windows, declared for its test.
#pragma once

#include <QString>
#include <QStringView>

#include <windows.h>

class QWidget;
struct IRawElementProviderSimple;

// The three entry points of UIAutomationCore.dll that a notification takes. MinGW has no import
// library for the DLL, and Windows before 10 (and Wine 8) lack UiaRaiseNotificationEvent, so they
// are looked up at run time; each is null where it is missing.
struct UiaNotifier
{
    using ClientsAreListening = BOOL(WINAPI *)();
    using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
    using RaiseNotificationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, int kind,
                                                     int processing, BSTR text, BSTR activityId);
    ClientsAreListening clientsAreListening = nullptr;
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
};

// The system's entry points, looked up once.
const UiaNotifier &systemUiaNotifier();

// Raises a notification of `text` on `window` through `notifier`, only while a client listens;
// true when it was raised. Where an entry point is missing it does nothing.
bool raiseUiaNotification(const UiaNotifier &notifier, HWND window, const QString &text);

// Raises a notification of `text` on `window` through `notifier` where `platform`, the name of
// the Qt platform plugin the application runs on, is Qt's own Windows platform, the one platform
// that gives the window a native window to raise it on; elsewhere it makes no native window and
// calls no entry point. True when it was raised.
bool raiseWindowNotification(const UiaNotifier &notifier, QStringView platform, QWidget *window,
                             const QString &text);
