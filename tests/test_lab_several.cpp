// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Several units at once over real sockets, in the network lab: "Save COM"
// on the selected units of the window, and what each simulated unit
// received.
#include <QtTest>
#include <QtWidgets>

#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"
#include "core/net/udp_network.h"
#include "device_sim.h"
#include "gui/nivo_darura.h"
#include "lab_guard.h"
#include "modal_answerer.h"
#include "window_access.h"

namespace {
// Address and MAC of one simulated unit, kept as C strings so they can be compared with the
// simulator's hex log without conversion.
struct Unit
{
    const char *address;
    const char *mac;
};
// Listed in the same order as the four descriptions given to the simulator below, so kUnits[3] is
// SER-4, the one with its own user and password.
const Unit kUnits[] = {{"10.77.0.30", "a1b2c3d4e5f6"},
                       {"10.77.0.31", "0a0b0c0d0e0f"},
                       {"10.77.0.32", "b1b2b3b4b5b6"},
                       {"10.77.0.33", "c1c2c3c4c5c6"}};

// The kinds of the hex frames that named this unit's MAC, as they arrived.
QStringList framesFor(DeviceSim &sim, const char *mac)
{
    QStringList kinds;
    for (const DeviceSim::Event &e : sim.matching(DeviceSim::received(1901))) {
        const QString hex = e[QStringLiteral("hex")];
        // A logged hex frame starts with a three-byte kind followed by the six-byte MAC, so
        // "ff1303a1b2c3d4e5f6…" counts as kind "ff1303" for MAC a1b2c3d4e5f6; frames naming other
        // units are skipped.
        if (hex.mid(6, 12) == QLatin1String(mac))
            kinds << hex.left(6);
    }
    return kinds;
}
}

class TestLabSeveral : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    // Three of four units are selected; one refuses the factory pair the window uses, so the batch
    // must report a partial result and leave that unit unwritten.
    void saveComWritesEverySelectedUnit()
    {
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1 baud=9600 flow=1 work=0",
                       "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=SER-2 baud=9600 flow=1 work=0",
                       "hex ip=10.77.0.32 mac=b1b2b3b4b5b6 name=SER-3 baud=9600 flow=1 work=0",
                       "hex ip=10.77.0.33 mac=c1c2c3c4c5c6 name=SER-4 user=admin pass=secret"});
        START_SIM(sim);
        UdpNetwork network;
        NIVO_Darura window(network, QStringLiteral("zudor"));
        ModalAnswerer answerer;
        window.show();
        // True once the window shows its search button, hides the loading label and has no modal
        // box open; false after 10 s, which QVERIFY turns into a failure.
        auto idle = [&] {
            return QTest::qWaitFor(
                [&] {
                    return child(window, "pushButton_Search_device")->isVisible()
                        && !child(window, "label_Loading")->isVisible() && !QApplication::activeModalWidget();
                },
                10000);
        };
        QTest::mouseClick(child<QPushButton>(window, "pushButton_Search_device"), Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(rowCount(window), 4);

        // SER-1 clicked, SER-2 and SER-4 added with Ctrl+click.
        QTableView *table = deviceTable(window);
        int n = 0;
        for (const char *address : {"10.77.0.30", "10.77.0.31", "10.77.0.33"}) {
            const QRect rect = table->visualRect(table->model()->index(rowOf(window, QLatin1String(address)), 0));
            // n is zero only on the first pass, so SER-1 replaces any selection and the next two
            // are added with Ctrl; rows are located by address because their order in the table is
            // not fixed.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, n++ ? Qt::ControlModifier : Qt::NoModifier,
                              rect.center());
        }
        QVERIFY(idle());
        // Cleared after selection settles, so SER-1's read on click is not logged and only the
        // frames caused by "Save COM" are checked.
        sim.clear();
        answerer.clear();
        // Indices 1, 2 and 4 must stay in step with the expected frame below (Bps115200, Rs485,
        // HttpdClient) and with the simulator's baud, flow and work values.
        child<QComboBox>(window, "comboBox_Baudrate")->setCurrentIndex(1);
        child<QComboBox>(window, "comboBox_Flow_Control")->setCurrentIndex(2);
        child<QComboBox>(window, "comboBox_Work_Mode")->setCurrentIndex(4);
        QTest::mouseClick(child<QPushButton>(window, "pushButton_Save_COM"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(answerer.texts().size(), 1, 10000);
        // One summary box covers the whole batch: 2 of 3 because SER-4 rejects the "zudor" pair.
        QCOMPARE(answerer.texts().first(),
                 QStringLiteral("Serial settings: done on 2 of 3 devices\n"
                                "SER-1 (10.77.0.30): done\n"
                                "SER-2 (10.77.0.31): done\n"
                                "SER-4 (10.77.0.33): Bad credentials"));
        sim.settle();

        // SER-1 was read when it was clicked; SER-2 is read first; SER-4
        // refuses the read and gets nothing more; SER-3 was not selected.
        QCOMPARE(framesFor(sim, kUnits[0].mac), QStringList{"ff5206"});
        QCOMPARE(framesFor(sim, kUnits[1].mac), (QStringList{"ff1303", "ff5206"}));
        QCOMPARE(framesFor(sim, kUnits[2].mac), QStringList{});
        QCOMPARE(framesFor(sim, kUnits[3].mac), QStringList{"ff1303"});
        for (const Unit &unit : {kUnits[0], kUnits[1]}) {
            // Built with the factory pair the window was given, since that is the pair the units
            // accepted.
            const QByteArray expected = hexproto::hexToBytes(hexproto::serialSettingsFrame(
                QString::fromLatin1(unit.mac), QStringLiteral("zudor"), QStringLiteral("zudor"),
                SerialSettings{BaudRate::Bps115200, WorkMode::HttpdClient, FlowControl::Rs485}));
            QVERIFY(!expected.isEmpty());
            QStringList frames;
            // Exactly one settings frame per unit is expected, so a repeat or a retry fails the
            // comparison.
            for (const DeviceSim::Event &e : sim.matching(DeviceSim::received(1901, QStringLiteral("ff5206")))) {
                if (e[QStringLiteral("hex")].mid(6, 12) == QLatin1String(unit.mac))
                    frames << e[QStringLiteral("hex")];
            }
            QCOMPARE(frames, QStringList{QString::fromLatin1(expected.toHex())});
            // The simulator records the values it applied; they equal the combo indices chosen
            // above.
            const DeviceSim::Event serial
                = sim.matching(DeviceSim::acted(QLatin1String(unit.address), "serial")).first();
            QCOMPARE(serial[QStringLiteral("baud")], QStringLiteral("1"));
            QCOMPARE(serial[QStringLiteral("flow")], QStringLiteral("2"));
            QCOMPARE(serial[QStringLiteral("work")], QStringLiteral("4"));
        }
        // Every frame left from port 1888 of the one app address.
        for (const DeviceSim::Event &e : sim.matching(DeviceSim::received(1901)))
            QCOMPARE(e[QStringLiteral("from")] + QLatin1Char(':') + e[QStringLiteral("fromport")],
                     QStringLiteral("10.77.0.1:1888"));
    }
};

QTEST_MAIN(TestLabSeveral)
#include "test_lab_several.moc"
