// Abiturient: advice for a school leaver applying for one of six IT bachelor specialties.
#include "ui/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TForm1 window;
    window.show();
    return app.exec();
}
