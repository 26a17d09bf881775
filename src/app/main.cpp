// Abiturient: advice for a school leaver applying for one of six IT bachelor specialties.
#include "ui/application.h"
#include "ui/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareApplication();
    QApplication app(argc, argv);
    // Lets Wayland desktops match the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("ua.abiturient.Abiturient"));
    setUpApplication();
    loadQtTranslations();
    TForm1 window;
    window.show();
    return app.exec();
}
