// Ports held by another program, or by a second copy of the app, over real
// sockets in the lab: the user is told which port, nothing crashes, and a
// search works as soon as the port is free.
#include <QtTest>
#include <QtWidgets>

#include "core/net/udp_network.h"
#include "device_sim.h"
#include "gui/nivo_darura.h"
#include "lab_guard.h"
#include "modal_answerer.h"
#include "window_access.h"

namespace {
struct App
{
    UdpNetwork network;
    NIVO_Darura window{network, QStringLiteral("zudor")};
    App() { window.show(); }
    template <typename T = QWidget>
    T *widget(const char *name) { return child<T>(window, name); }
    void search() { QTest::mouseClick(widget<QPushButton>("pushButton_Search_device"), Qt::LeftButton); }
    bool idle()
    {
        return QTest::qWaitFor([&] { return !widget("label_Loading")->isVisible() && !QApplication::activeModalWidget(); },
                               10000);
    }
};
}

class TestLabPorts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void aPortHeldByAnotherProgram_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("device");
        QTest::newRow("1888") << 0 << "10.77.0.1" << 1888 << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6";
        QTest::newRow("1900") << 1 << "239.255.255.250" << 1900 << "board ip=10.77.0.10 host=kvm1";
        QTest::newRow("1905") << 2 << "0.0.0.0" << 1905 << "probe ip=10.77.0.20";
    }

    void aPortHeldByAnotherProgram()
    {
        QFETCH(int, family);
        QFETCH(QString, held);
        QFETCH(int, port);
        QFETCH(QString, device);
        DeviceSim sim({device});
        START_SIM(sim);
        auto other = std::make_unique<QUdpSocket>();
        QVERIFY(other->bind(QHostAddress(held), quint16(port)));

        App app;
        ModalAnswerer answerer;
        app.widget<QComboBox>("comboBox")->setCurrentIndex(family);
        app.search();
        const QString text = QStringLiteral("Error binding to port: %1").arg(port);
        QTRY_VERIFY(answerer.texts().contains(text));
        QVERIFY(answerer.seen().last().details.contains(QLatin1String("Another program")));
        QVERIFY(app.idle());
        QCOMPARE(rowCount(app.window), 0);

        other.reset();
        answerer.clear();
        app.search();
        QTRY_COMPARE_WITH_TIMEOUT(rowCount(app.window), 1, 5000);
        QTest::qWait(100);
        QVERIFY(answerer.texts().isEmpty());
    }

    void aSecondCopyOfTheApp()
    {
        DeviceSim sim({"board ip=10.77.0.10 host=kvm1", "hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        START_SIM(sim);
        App first;
        App second;
        ModalAnswerer answerer;
        first.widget<QComboBox>("comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(rowCount(first.window), 1);
        second.widget<QComboBox>("comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(answerer.texts(), QStringList{"Error binding to port: 1900"});
        // The first copy goes on working; the second in the other families.
        first.search();
        QTest::qWait(300);
        QCOMPARE(rowCount(first.window), 1);
        second.widget<QComboBox>("comboBox")->setCurrentIndex(0);
        second.search();
        QVERIFY(second.idle());
        QCOMPARE(rowCount(second.window), 1);
    }
};

QTEST_MAIN(TestLabPorts)
#include "test_lab_ports.moc"
