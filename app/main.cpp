#include <QApplication>

#include "app/nivo_darura.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    NIVO_Darura window;
    window.show();
    return app.exec();
}
