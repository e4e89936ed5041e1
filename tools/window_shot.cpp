// Renders the main window into a PNG, for the documentation.
//
//   window_shot OUTPUT.png [FAMILY [WAIT_MS]]
//
// FAMILY is the product selector index to switch to (0 stays put and runs a
// search); the window is grabbed WAIT_MS later. Selecting a family sends
// requests, so run it inside the network lab with simulated devices.
#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <cstdio>

#include "app/nivo_darura.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_shot OUTPUT.png [FAMILY [WAIT_MS]]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const int family = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    const int waitMs = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1000;

    NIVO_Darura window;
    window.show();
    QTimer::singleShot(100, &window, [&] {
        if (family > 0)
            window.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(family);
        else
            window.search_devices();
    });
    int result = 0;
    QTimer::singleShot(100 + waitMs, &window, [&] {
        if (!window.grab().save(output))
            result = 1;
        app.quit();
    });
    app.exec();
    return result;
}
