#include "platform/taskbarentry.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLatin1StringView>
#include <QPointer>
#include <QWidget>

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kClassName[] = L"AbiturientTaskBarEntry";

// The task bar's entry: the window that owns the form. It passes what the task bar and Alt+Tab
// ask of it on to the form.
class TaskBarEntry : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit TaskBarEntry(QWidget *form)
        : QObject(form)
        , m_form(form)
    {
        form->installEventFilter(this);
    }
    ~TaskBarEntry() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (m_entry)
            DestroyWindow(m_entry);
        for (HICON icon : m_icons)
            if (icon)
                DestroyIcon(icon);
    }
    Q_DISABLE_COPY_MOVE(TaskBarEntry)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The form's window exists on its first show event and is not yet shown, so that the
        // task bar never gives it an entry of its own.
        if (watched == m_form && event->type() == QEvent::Show && !m_entry &&
            QGuiApplication::platformName() == QLatin1StringView("windows"))
            create();
        return QObject::eventFilter(watched, event);
    }

    // Qt sets the form's owner to its transient parent, none, as it shows the form: the entry is
    // made its owner again once Windows is told to show it, before it shows. The form minimised
    // from its title bar minimises the entry instead, as a window without an entry of its own has
    // nowhere to go.
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *result) override
    {
        // The window's own messages; the event loop's look at posted ones before they reach it.
        const MSG *msg = static_cast<const MSG *>(message);
        if (!m_entry || type != "windows_generic_MSG" || msg->hwnd != formWindow())
            return false;
        if (msg->message == WM_SHOWWINDOW && msg->wParam) {
            SetWindowLongPtrW(msg->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_entry));
        } else if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(m_entry, SW_MINIMIZE);
            if (result)
                *result = 0;
            return true;
        }
        return false;
    }

private:
    HWND formWindow() const { return m_form ? reinterpret_cast<HWND>(m_form->winId()) : nullptr; }

    void create()
    {
        // The icon as the form's, at the sizes the task bar and Alt+Tab draw.
        const QIcon icon = m_form->windowIcon();
        m_icons[0] = icon.pixmap(GetSystemMetrics(SM_CXSMICON)).toImage().toHICON();
        m_icons[1] = icon.pixmap(GetSystemMetrics(SM_CXICON)).toImage().toHICON();
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &TaskBarEntry::procedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kClassName;
        windowClass.hIconSm = m_icons[0];
        windowClass.hIcon = m_icons[1];
        RegisterClassExW(&windowClass); // fails harmlessly where the class exists
        const std::wstring title = m_form->windowIconText().toStdWString();
        // Left of and above every screen, where no part of it can show.
        m_entry = CreateWindowExW(
            0, kClassName, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
            GetSystemMetrics(SM_XVIRTUALSCREEN) - 100, GetSystemMetrics(SM_YVIRTUALSCREEN) - 100, 0,
            0, nullptr, nullptr, instance, nullptr);
        if (!m_entry)
            return;
        SetWindowLongPtrW(m_entry, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SendMessageW(m_entry, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icons[0]));
        SendMessageW(m_entry, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icons[1]));
        const HWND form = formWindow();
        SetWindowLongPtrW(form, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_entry));
        SetWindowLongPtrW(form, GWL_EXSTYLE,
                          GetWindowLongPtrW(form, GWL_EXSTYLE) & ~WS_EX_APPWINDOW);
        ShowWindow(m_entry, SW_SHOWNOACTIVATE);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // The window the focus goes to: the form, or the box over it.
    void activateForm() const
    {
        const HWND form = formWindow();
        if (!form || !IsWindowVisible(form))
            return;
        const HWND target = GetLastActivePopup(form);
        SetForegroundWindow(target ? target : form);
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto *entry = reinterpret_cast<TaskBarEntry *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        const HWND form = entry ? entry->formWindow() : nullptr;
        switch (message) {
        case WM_GETMINMAXINFO: // no size at all, not the least a caption asks for
            reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {0, 0};
            return 0;
        case WM_SIZE:
            if (form && wParam == SIZE_MINIMIZED) {
                ShowWindow(form, SW_HIDE);
            } else if (form && wParam == SIZE_RESTORED && !IsWindowVisible(form)) {
                ShowWindow(form, SW_SHOW);
                entry->activateForm();
            }
            return 0;
        case WM_ACTIVATE: // the task bar or Alt+Tab chose the program
            if (entry && LOWORD(wParam) != WA_INACTIVE && !IsIconic(window))
                entry->activateForm();
            return 0;
        case WM_CLOSE: // the task bar's "Close window" closes the form
            if (form)
                PostMessageW(form, WM_CLOSE, 0, 0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }

    QPointer<QWidget> m_form;
    HWND m_entry = nullptr;
    HICON m_icons[2] = {};
};

} // namespace

void labelTaskBarEntry(QWidget *window)
{
    new TaskBarEntry(window);
}
