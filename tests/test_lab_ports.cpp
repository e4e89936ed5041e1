// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Ports held by another program, or by a second copy of the app, over real
// sockets in the lab: the board port is shared as SSDP programs share it;
// a port held outright is named to the user, nothing crashes, and a search
// works as soon as the port is free; one local address whose port is taken
// does not keep the others from searching.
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
    template <typename T = QWidget> T *widget(const char *name) { return child<T>(window, name); }
    void search() { QTest::mouseClick(widget<QPushButton>("pushButton_Search_device"), Qt::LeftButton); }
    bool idle()
    {
        return QTest::qWaitFor(
            [&] { return !widget("label_Loading")->isVisible() && !QApplication::activeModalWidget(); }, 10000);
    }
};

const QHostAddress kGroup(QStringLiteral("239.255.255.250"));

// A program of the kind that holds the SSDP port on desktops and servers:
// bound with address reuse, joined to the group, announcing itself and
// searching in HTTP form, and hearing the group as we do.
struct SsdpProgram
{
    QUdpSocket socket;
    QTimer chatter;
    QList<QByteArray> heard;

    bool start(const QHostAddress &bindTo)
    {
        if (!socket.bind(bindTo, 1900, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)
            || !socket.joinMulticastGroup(kGroup))
            return false;
        QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
            while (socket.hasPendingDatagrams())
                heard << socket.receiveDatagram().data();
        });
        QObject::connect(&chatter, &QTimer::timeout, [this] {
            for (const QByteArray &message : messages())
                socket.writeDatagram(message, kGroup, 1900);
        });
        chatter.start(50);
        return true;
    }

    static QList<QByteArray> messages()
    {
        return {"NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nCACHE-CONTROL: max-age=1800\r\n"
                "LOCATION: http://10.77.0.1:8200/rootDesc.xml\r\nNT: upnp:rootdevice\r\nNTS: ssdp:alive\r\n"
                "SERVER: Linux/6.1 UPnP/1.0 Media/1.0\r\nUSN: uuid:4d696e69-444c-164e-9d41-b827eb5d0a31\r\n\r\n",
                "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\nMX: 1\r\n"
                "ST: ssdp:all\r\n\r\n",
                "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=1800\r\nEXT:\r\nST: upnp:rootdevice\r\n\r\n"};
    }

    int heardOurs() const
    {
        return int(std::count_if(heard.cbegin(), heard.cend(),
                                 [](const QByteArray &d) { return d.contains("VORTELAN-Darura"); }));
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
        // Held outright: no address reuse, so not even the board port can be shared.
        auto other = std::make_unique<QUdpSocket>();
        QVERIFY(other->bind(QHostAddress(held), quint16(port), QUdpSocket::DontShareAddress));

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

    void boardsBesideAnSsdpProgram_data()
    {
        QTest::addColumn<QString>("bindTo");
        QTest::newRow("any address") << "0.0.0.0";
        QTest::newRow("the group") << "239.255.255.250";
    }

    void boardsBesideAnSsdpProgram()
    {
        QFETCH(QString, bindTo);
        DeviceSim sim({"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012",
                       "board ip=10.77.0.11 host=kvm2 type=TX serial=BTS10011"});
        START_SIM(sim);
        SsdpProgram program;
        QVERIFY(program.start(QHostAddress(bindTo)));

        App app;
        ModalAnswerer answerer;
        app.widget<QComboBox>("comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(rowCount(app.window), 2);
        app.search();
        QTRY_COMPARE(rowCount(app.window), 2);
        // The program's messages crossed the group all the while.
        QTRY_VERIFY(sim.count(DeviceSim::received(1900, QString::fromLatin1(QByteArray("NOTIFY * ").toHex()))) > 5);
        QTRY_VERIFY(sim.count(DeviceSim::received(1900, QString::fromLatin1(QByteArray("M-SEARCH").toHex()))) > 5);
        QTest::qWait(300);
        QStringList listed = column(app.window, 0);
        listed.sort();
        QCOMPARE(listed, (QStringList{"10.77.0.10", "10.77.0.11"}));
        QVERIFY2(answerer.texts().isEmpty(), qPrintable(answerer.texts().join(", ")));
        // Both ends of the shared port hear the group: the program got our requests.
        QVERIFY(program.heardOurs() >= 2);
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
        // The board port is shared: the second copy lists the boards too.
        second.widget<QComboBox>("comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(rowCount(second.window), 1);
        first.search();
        QTest::qWait(300);
        QCOMPARE(rowCount(first.window), 1);
        QCOMPARE(rowCount(second.window), 1);
        second.widget<QComboBox>("comboBox")->setCurrentIndex(0);
        second.search();
        QVERIFY(second.idle());
        QCOMPARE(rowCount(second.window), 1);
        QVERIFY2(answerer.texts().isEmpty(), qPrintable(answerer.texts().join(", ")));
    }

    void oneAddressTakenTheOthersSearch()
    {
        // 1888 taken on the first address; the second one reaches the units.
        const QString extra = QStringLiteral("10.77.0.3/24");
        QVERIFY(DeviceSim::addAppAddress(extra));
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f"});
        START_SIM(sim);
        QUdpSocket other;
        QVERIFY(other.bind(QHostAddress(QStringLiteral("10.77.0.1")), 1888, QUdpSocket::DontShareAddress));
        {
            App app;
            ModalAnswerer answerer;
            app.search();
            QTRY_COMPARE(answerer.seen().size(), 1);
            QVERIFY(app.idle());
            QStringList listed = column(app.window, 0);
            listed.sort();
            QCOMPARE(listed, (QStringList{"10.77.0.30", "10.77.0.31"}));
            QStringList probedFrom;
            for (const DeviceSim::Event &e : sim.matching(DeviceSim::received(1901, QStringLiteral("ff010102"))))
                probedFrom << e["from"] + QLatin1Char(':') + e["fromport"];
            probedFrom.removeDuplicates();
            QCOMPARE(probedFrom, QStringList{"10.77.0.3:1888"});

            const ModalAnswerer::Seen box = answerer.seen().first();
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.text, QStringLiteral("Error binding to port: 1888 on 10.77.0.1"));
            QVERIFY2(box.details.contains(QLatin1String("Another program")), qPrintable(box.details));
            QVERIFY2(box.details.contains(QLatin1String("went on from the other addresses")), qPrintable(box.details));
            QCOMPARE(app.window.statusBar()->currentMessage(),
                     QStringLiteral("2 devices found on 1 interface; 10.77.0.1 not searched: port 1888 in use"));
        }
        QVERIFY(DeviceSim::removeAppAddress(extra));
    }
};

QTEST_MAIN(TestLabPorts)
#include "test_lab_ports.moc"
