// A hex-protocol session against simulated units: the read exchange, the
// queries and the commands, as they cross the wire.
#include <QtTest>
#include <QtNetwork>

#include "app/selection_state.h"
#include "device_sim.h"
#include "hexproto/hex_discovery.h"
#include "hexproto/hex_session.h"
#include "hexproto/hex_state.h"
#include "lab_guard.h"
#include "modal_answerer.h"

namespace {
// The unit address that every session and every acted() match uses; each simulated device line
// below declares the same ip=.
const QString kDevice = QStringLiteral("10.77.0.30");

// Wraps DeviceSim::received for port 1901 so frames can be counted by their leading hex, as
// frame("ff1303") counts the read exchange.
DeviceSim::Predicate frame(const char *hexPrefix)
{
    return DeviceSim::received(1901, QString::fromLatin1(hexPrefix));
}
}

// Each test builds its units through devices(), starts from a reset hexState() and an empty
// IP-mode flag set in init(), and drops the simulator in cleanup(), so nothing carries from one
// test to the next.
class TestHexSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceSim> sim;

    // Starts the units and lists them, as a search would.
    void devices(const QStringList &lines)
    {
        sim = std::make_unique<DeviceSim>(lines);
        START_SIM(*sim);
        QUdpSocket socket;
        QCOMPARE(discoverHexDevices(socket), 1);
        // Clearing the recorded events drops the discovery traffic, so later frame counts and
        // frameKinds() see only what the session sends.
        sim->clear();
    }

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void init()
    {
        // hexState() is shared state that sessions write into, such as the username given to the
        // constructor; resetting it keeps one test's record or credentials out of the next.
        hexState() = HexSharedState{};
        // The IP-mode flag lives outside the session too, and it starts empty so the checks on it
        // see only this test's queries.
        setIpModeFlag(QString());
    }

    void cleanup() { sim.reset(); }

    void queriesReadTheRecordOnce()
    {
        devices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1 mode=dhcp addr=10.77.0.30 "
                                "mask=255.255.0.0 gw=10.77.0.254 baud=9600 flow=2 work=3")});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        QCOMPARE(hexState().currentUsername, QStringLiteral("zudor"));
        // mode=dhcp comes back as "00" and is mirrored into the flag; units without a mode answer
        // "80" in the tests below. The repeated queries must be served from the held record, as
        // the single read counted below shows.
        QCOMPARE(session.queryIpMode(), QStringLiteral("00"));
        QCOMPARE(ipModeFlag(), QStringLiteral("00"));
        QCOMPARE(session.queryIpMode(), QStringLiteral("00"));
        QCOMPARE(session.queryIpMode(), QStringLiteral("00"));
        QCOMPARE(session.queryIpAddress(), QStringLiteral("10.77.0.30"));
        QCOMPARE(session.querySubnetMask(), QStringLiteral("255.255.0.0"));
        QCOMPARE(session.queryDefaultGateway(), QStringLiteral("10.77.0.254"));
        // baud=9600 comes back as 0, while flow and work come back as the numbers in the device
        // line.
        QCOMPARE(session.queryBaudrate(), 0);
        QCOMPARE(session.queryFlowControl(), 2);
        QCOMPARE(session.queryWorkMode(), 3);
        // The one read also fills hexState(), including the name from name=Dev1.
        QCOMPARE(hexState().deviceIpAddress, QStringLiteral("10.77.0.30"));
        QCOMPARE(hexState().deviceSubnetMask, QStringLiteral("255.255.0.0"));
        QCOMPARE(hexState().deviceName, QStringLiteral("Dev1"));
        QCOMPARE(session.deviceMacHex(), QStringLiteral("a1b2c3d4e5f6"));

        sim->settle();
        const QList<DeviceSim::Event> reads = sim->matching(frame("ff1303"));
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first()["len"], QStringLiteral("22"));
        QCOMPARE(reads.first()["from"], QStringLiteral("10.77.0.1"));
        QCOMPARE(reads.first()["fromport"], QStringLiteral("1888"));
        QCOMPARE(reads.first()["to"], QStringLiteral("255.255.255.255"));
        QCOMPARE(reads.first()["hex"], QStringLiteral("ff1303a1b2c3d4e5f67a75646f72007a75646f720043"));
    }

    // The unit wants other credentials than the defaults, so every read is refused and the session
    // must hold no record afterwards.
    void refusalEmptiesTheRecord()
    {
        devices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret")});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        // A stale value set beforehand shows that a refused query empties the flag rather than
        // leaving it in place.
        setIpModeFlag("80");
        QCOMPARE(session.queryIpMode(), QStringLiteral("-1"));
        QVERIFY(ipModeFlag().isEmpty());
        QVERIFY(!session.holdsRecord());
        QCOMPARE(session.queryIpAddress(), QStringLiteral("-1"));
        // Refusals come back as "-1" from the text queries and as -1 from the numeric ones.
        QCOMPARE(session.queryBaudrate(), -1);
        QCOMPARE(session.queryFlowControl(), -1);
        QCOMPARE(session.queryWorkMode(), -1);
        // Every refused query tries again, once each.
        sim->settle();
        // The five refused queries above make five reads, so a refusal ends a query after one
        // exchange, unlike the silent unit below, which is tried kMaxExchangeAttempts times.
        QCOMPARE(sim->count(frame("ff1303")), 5);

        // Then the right credentials work through the same session.
        ModalAnswerer answerer;
        // No dialog may appear when the right credentials are set, and the same session then reads
        // the record that was refused before.
        QVERIFY(session.setCredentials("admin", "secret"));
        QCOMPARE(session.queryIpMode(), QStringLiteral("80"));
        QVERIFY(answerer.seen().isEmpty());
    }

    void silentDeviceGivesTheWindowBack()
    {
        // With silent=1 the read goes unanswered: the query must return "-1" in under three
        // seconds, after exactly kMaxExchangeAttempts read frames.
        devices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 silent=1")});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(session.queryIpMode(), QStringLiteral("-1"));
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        sim->settle();
        QCOMPARE(sim->count(frame("ff1303")), HexDeviceSession::kMaxExchangeAttempts);
    }

    void onlyTheDeviceMayAnswer()
    {
        // Another host answers every read with a refusal; it must not count.
        devices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 second=10.77.0.35")});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        QCOMPARE(session.queryIpMode(), QStringLiteral("80"));
        sim->settle();
        QCOMPARE(sim->count(frame("ff1303")), 1);
        // Exactly one transmission from the second host proves that its refusal was really sent
        // and then disregarded.
        QCOMPARE(sim->count([](const DeviceSim::Event &e) { return e.word == "tx" && e["from"] == "10.77.0.35"; }), 1);
    }

    void restartOnlyAfterAcceptedCredentials_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("frames");
        // Frame kinds read as leading hex and byte length. Default credentials are accepted when
        // the line has no user=, so the read is followed by the ff1302 restart; with user=admin
        // only the read goes out.
        QTest::newRow("accepted") << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6"
                                  << QStringList{"ff1303/22", "ff1302/22"};
        QTest::newRow("refused") << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin"
                                 << QStringList{"ff1303/22"};
    }

    void restartOnlyAfterAcceptedCredentials()
    {
        QFETCH(QString, device);
        QFETCH(QStringList, frames);
        devices({device});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        session.restartDevice();
        sim->settle();
        QCOMPARE(sim->frameKinds(), frames);
        // Only the accepted row goes on to the factory reset; the refused row ends after its
        // single read.
        if (frames.size() == 2) {
            QCOMPARE(sim->count(DeviceSim::acted(kDevice, "restart")), 1);
            // With the record held, a factory reset is one frame more.
            sim->clear();
            session.factoryReset();
            sim->settle();
            QCOMPARE(sim->frameKinds(), QStringList{"ff130b/22"});
            QCOMPARE(sim->count(DeviceSim::acted(kDevice, "factory-reset")), 1);
        }
    }

    void serialSettings()
    {
        devices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6")});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        // The arguments arrive as baud 1, work 4 and flow 1, in that order, and the write, an
        // 85-byte ff5206 frame, follows a read of the record.
        session.saveComSettings(1, 4, 1);
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "serial")));
        const DeviceSim::Event act = sim->matching(DeviceSim::acted(kDevice, "serial")).first();
        QCOMPARE(act["baud"], QStringLiteral("1"));
        QCOMPARE(act["work"], QStringLiteral("4"));
        QCOMPARE(act["flow"], QStringLiteral("1"));
        QCOMPARE(sim->frameKinds(), (QStringList{"ff1303/22", "ff5206/85"}));
    }

    void applyConfigSendsSettingsThenCommit()
    {
        devices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1")});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        // The read provides the record: mode 80 and the name Dev1 in the settings frame come from
        // it, and the addresses come from the three setters.
        QCOMPARE(session.queryIpMode(), QStringLiteral("80"));
        session.setIpAddress("10.77.0.77");
        session.setSubnetMask("255.255.255.0");
        session.setDefaultGateway("10.77.0.1");
        // Clearing after the setters leaves only applyConfig's traffic: an 89-byte ff5605 settings
        // frame, then the 22-byte ff1304 commit, with no new read.
        sim->clear();
        QCOMPARE(session.applyConfig(), 1);
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "commit")));
        QCOMPARE(sim->frameKinds(), (QStringList{"ff5605/89", "ff1304/22"}));
        const DeviceSim::Event settings = sim->matching(DeviceSim::acted(kDevice, "settings")).first();
        QCOMPARE(settings["mode"], QStringLiteral("80"));
        QCOMPARE(settings["ip"], QStringLiteral("10.77.0.77"));
        QCOMPARE(settings["gw"], QStringLiteral("10.77.0.1"));
        QCOMPARE(settings["mask"], QStringLiteral("255.255.255.0"));
        QCOMPARE(settings["name"], QStringLiteral("Dev1"));
        QCOMPARE(settings["user"], QStringLiteral("zudor"));
        QCOMPARE(sim->matching(DeviceSim::acted(kDevice, "commit")).first()["applied"], QStringLiteral("1"));
    }

    void invalidAddressesSendNothing()
    {
        devices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6")});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        QCOMPARE(session.queryIpMode(), QStringLiteral("80"));
        sim->clear();

        // A known value is planted first, so the check after the throw shows that the failed
        // setter left it untouched.
        hexState().deviceIpAddress = QStringLiteral("10.77.0.30");
        bool thrown = false;
        try {
            // Three parts fail the text check, and the setter throws the int -1.
            session.setIpAddress("10.0.0");
        } catch (int code) {
            thrown = code == -1;
        }
        QVERIFY(thrown);
        QCOMPARE(hexState().deviceIpAddress, QStringLiteral("10.77.0.30"));

        session.setSubnetMask("255.255.256.0"); // passes the text check, not the encoder
        // applyConfig reports the encoding failure as -1, and frameKinds() stays empty, so not
        // even the commit goes out.
        QCOMPARE(session.applyConfig(), -1);
        sim->settle();
        QVERIFY(sim->frameKinds().isEmpty());
    }

    void loginKeepsTheDevicesCredentials()
    {
        // Refused defaults, then a login as the dialog does it: the next
        // settings write must carry the credentials the device has.
        devices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret")});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        QCOMPARE(session.queryIpMode(), QStringLiteral("-1"));
        {
            // A second session built from the address alone, as the login dialog builds it. Its
            // scope ends before the first session is used again, yet the first session then reads
            // and writes with the credentials it accepted.
            HexDeviceSession dialogSession(kDevice);
            QVERIFY(dialogSession.setCredentials("admin", "secret"));
        }
        QCOMPARE(session.queryIpMode(), QStringLiteral("80"));
        sim->clear();
        QCOMPARE(session.applyConfig(), 1);
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "commit")));
        const DeviceSim::Event settings = sim->matching(DeviceSim::acted(kDevice, "settings")).first();
        QCOMPARE(settings["user"], QStringLiteral("admin"));
        QCOMPARE(settings["pass"], QStringLiteral("secret"));
        const DeviceSim::Event commit = sim->matching(DeviceSim::acted(kDevice, "commit")).first();
        QCOMPARE(commit["user"], QStringLiteral("admin"));
        QCOMPARE(commit["pass"], QStringLiteral("secret"));
    }

    void nameAndCredentials()
    {
        devices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1")});
        HexDeviceSession session(kDevice, "zudor", "zudor");
        QCOMPARE(session.queryIpMode(), QStringLiteral("80"));
        sim->clear();

        // Seventeen characters are refused, and the sixteen accepted below mark the limit.
        QVERIFY(!session.setNameAndCredentials(QStringLiteral("ABCDEFGHIJKLMNOPQ"), "zudor", "zudor"));
        // Nine two-byte characters are 18 bytes on the wire: too long too.
        QVERIFY(!session.setNameAndCredentials(QString(9, QChar(0xe4)), "zudor", "zudor"));
        // Four two-byte characters make an eight-byte username, over the six-byte limit that
        // credentialRules checks.
        QVERIFY(!session.setNameAndCredentials("Dev2", QString(4, QChar(0xe4)), "zudor"));
        sim->settle();
        QVERIFY(sim->frameKinds().isEmpty());

        QVERIFY(session.setNameAndCredentials(QStringLiteral("ABCDEFGHIJKLMNOP"), "new", "pw"));
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "commit")));
        QCOMPARE(sim->matching(DeviceSim::acted(kDevice, "settings")).first()["name"], QStringLiteral("ABCDEFGHIJKLMNOP"));
        // A successful change updates the credentials and the name in hexState() as well as on the
        // unit.
        QCOMPARE(hexState().currentUsername, QStringLiteral("new"));
        QCOMPARE(hexState().currentPassword, QStringLiteral("pw"));
        QCOMPARE(hexState().deviceName, QStringLiteral("ABCDEFGHIJKLMNOP"));

        // The next write keeps the new name and the new credentials.
        sim->clear();
        QCOMPARE(session.applyConfig(), 1);
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "commit")));
        const DeviceSim::Event next = sim->matching(DeviceSim::acted(kDevice, "settings")).first();
        QCOMPARE(next["name"], QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(next["user"], QStringLiteral("new"));
        QCOMPARE(sim->matching(DeviceSim::acted(kDevice, "rejected")).size(), 0);
    }

    void credentialRules_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("warning");
        // Six bytes is the most for each field. Length warnings come before the empty-field ones,
        // as the row with an empty user and a long password shows, and the user is checked before
        // the password when both are empty.
        QTest::newRow("six each") << "abcdef" << "123456" << "";
        QTest::newRow("long user") << "abcdefg" << "123456" << "Username is too long";
        QTest::newRow("long password") << "abc" << "1234567" << "Password is too long";
        QTest::newRow("empty user, long password") << "" << "1234567" << "Password is too long";
        QTest::newRow("both empty") << "" << "" << "Enter username";
        QTest::newRow("empty password") << "abc" << "" << "Enter password";
        // Limits count UTF-8 bytes: three two-byte characters make exactly six and pass, and one
        // more ASCII letter makes seven.
        QTest::newRow("UTF-8 user over six bytes") << QString::fromUtf8("\u00e4\u00e4\u00e4a") << "1" << "Username is too long";
        QTest::newRow("UTF-8 user of six bytes") << QString::fromUtf8("\u00e4\u00e4\u00e4") << "1" << "";
    }

    void credentialRules()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, warning);
        ModalAnswerer answerer;
        HexDeviceSession session(kDevice);
        // checkCredentials returns true only for rows without a warning, and each refusal shows
        // exactly one modal titled Warning that carries the row's text.
        QCOMPARE(session.checkCredentials(user, password), warning.isEmpty());
        if (warning.isEmpty()) {
            QVERIFY(answerer.seen().isEmpty());
        } else {
            QCOMPARE(answerer.seen().size(), 1);
            QCOMPARE(answerer.seen().first().title, QStringLiteral("Warning"));
            QCOMPARE(answerer.seen().first().text, warning);
        }
    }

    void constructorsRefuse()
    {
        ModalAnswerer answerer;
        // The constructor reports failure by throwing a C string. thrown is reset between attempts
        // so the second check cannot pass on the first message, and a missing throw leaves null,
        // which fromLatin1 turns into an empty string that fails the comparison.
        const char *thrown = nullptr;
        try {
            HexDeviceSession session("10.77.0");
        } catch (const char *what) {
            thrown = what;
        }
        QCOMPARE(QString::fromLatin1(thrown), QStringLiteral("Invalid IP error"));
        thrown = nullptr;
        try {
            // An eleven-character username breaks the same rule that checkCredentials applies, and
            // its warning is shown exactly once.
            HexDeviceSession session(kDevice, "toolonguser", "pw");
        } catch (const char *what) {
            thrown = what;
        }
        QCOMPARE(QString::fromLatin1(thrown), QStringLiteral("Invalid username or password error"));
        QCOMPARE(answerer.texts(), QStringList{"Username is too long"});
    }
};

// QTEST_MAIN is used here, not the GUI-less main of the address test, because sessions show
// warning dialogs.
QTEST_MAIN(TestHexSession)
#include "test_hex_session.moc"
