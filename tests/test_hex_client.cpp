// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Talking to one "Corvanta Devices" unit: the read exchange and its retries,
// refusal against silence, who may answer, and the frames every command
// sends, byte for byte.
#include <QtTest>

#include "core/devices/hex_device_client.h"
#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"
#include "fake_network.h"
#include "hex_sim.h"

using namespace hexproto;

namespace {
// The unit's MAC as hex; unitAt() turns it into the record's bytes and control() puts it into the
// expected frames, so the two always agree.
const QString kMac = QStringLiteral("a1b2c3d4e5f6");
const Credentials kFactory{QStringLiteral("zudor"), QStringLiteral("zudor")};

// A unit record at the given address, reached from local address 10.77.0.1. The name field is
// padded with NUL bytes, or cut, to exactly 16 bytes, so "Dev1" becomes "Dev1" and twelve NULs.
DeviceRecord unitAt(const char *ip = "10.77.0.30", const QByteArray &nameField = "Dev1")
{
    DeviceRecord unit;
    unit.address = QHostAddress(QString::fromLatin1(ip));
    unit.localAddress = QHostAddress(QStringLiteral("10.77.0.1"));
    unit.mac = QByteArray::fromHex(kMac.toLatin1());
    unit.nameField = nameField.leftJustified(16, '\0', true);
    return unit;
}

// The exact bytes of a control frame for this MAC and pair, by default the factory one, to compare
// with what the client sent.
QByteArray control(ControlCommand command, const Credentials &pair = kFactory)
{
    return hexToBytes(controlFrame(command, kMac, pair.username, pair.password));
}

struct Outcome
{
    HexOperation operation;
    FailureCode code;
};

// Runs the client until `count` operations have finished.
QList<Outcome> finish(HexDeviceClient &client, int count = 1)
{
    QList<Outcome> outcomes;
    QObject::connect(&client, &HexDeviceClient::finished, &client, [&](HexOperation operation, const Failure &failure) {
        outcomes << Outcome{operation, failure.code};
    });
    if (!QTest::qWaitFor([&] { return outcomes.size() >= count; }, 5000))
        qWarning("only %d of %d operations finished", int(outcomes.size()), count);
    QObject::disconnect(&client, &HexDeviceClient::finished, &client, nullptr);
    return outcomes;
}

// Starts one operation through a member pointer and returns its failure code. No finished signal
// at all counts as NoAnswer, so a hang fails the comparison instead of crashing on an empty list.
FailureCode run(HexDeviceClient &client, void (HexDeviceClient::*operation)())
{
    (client.*operation)();
    const QList<Outcome> outcomes = finish(client);
    return outcomes.isEmpty() ? FailureCode::NoAnswer : outcomes.first().code;
}

// The requests the client made of the unit; a read sent again because its
// answer came late is one request.
QList<QByteArray> framesTo1901(const FakeNetwork &network)
{
    QList<QByteArray> frames;
    for (const FakeNetwork::Sent &sent : network.firstSentTo(1901))
        frames << sent.data;
    return frames;
}

// The first three bytes of each request in hex, enough to tell the frame kinds apart in an ordered
// list.
QList<QByteArray> frameKinds(const FakeNetwork &network)
{
    QList<QByteArray> kinds;
    for (const QByteArray &frame : framesTo1901(network))
        kinds << frame.left(3).toHex();
    return kinds;
}

// Answers every read frame the client sends with `datagrams` from the
// unit's address, straight away, as many datagrams as one attempt hears.
class ReadAnswerer : public QObject
{
public:
    ReadAnswerer(FakeNetwork &net, const QList<QByteArray> &answers, int times = 1)
        : network(net)
        , datagrams(answers)
        , attempts(times)
    {
        // Interval 0 runs the check on every pass of the event loop, so an answer follows its read
        // frame at once.
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [this] {
            const int reads = int(this->network.sentTo(1901).size());
            // answered counts the reads already served, so each new read gets exactly one batch of
            // datagrams and none is answered twice.
            for (; answered < reads && answered < this->attempts; ++answered) {
                for (const QByteArray &datagram : this->datagrams)
                    this->network.inject(QHostAddress(QStringLiteral("10.77.0.30")), 1901,
                                         QHostAddress(QStringLiteral("10.77.0.1")), 1888, datagram);
            }
        });
        watch.start();
    }

private:
    // Held by reference, so the network must outlive the answerer, as it does in the tests, where
    // it is declared first.
    FakeNetwork &network;
    QList<QByteArray> datagrams;
    int attempts;
    int answered = 0;
    QTimer watch;
};
}

class TestHexClient : public QObject
{
    Q_OBJECT

private slots:
    void acceptedReadHoldsTheRecord()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=dhcp addr=10.77.0.30 mask=255.255.0.0 "
                            "gw=10.77.0.254"});
        HexDeviceClient client(network, unitAt(), kFactory);
        QCOMPARE(run(client, &HexDeviceClient::readSettings), FailureCode::None);
        QVERIFY(client.holdsSettings());
        const QList<FakeNetwork::Sent> sent = network.sentTo(1901);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().data, control(ControlCommand::Read));
        QCOMPARE(sent.first().from, QHostAddress(QStringLiteral("10.77.0.1")));
        QCOMPARE(sent.first().fromPort, quint16(1888));
        QCOMPARE(sent.first().to, QHostAddress(QHostAddress::Broadcast));
        const NetworkSettings settings = client.currentNetwork();
        QCOMPARE(settings.ipModeFlag, QStringLiteral("00"));
        QCOMPARE(settings.address, QStringLiteral("10.77.0.30"));
        QCOMPARE(settings.subnetMask, QStringLiteral("255.255.0.0"));
        QCOMPARE(settings.gateway, QStringLiteral("10.77.0.254"));
        // Port 1888 is released once the exchange ends.
        QCOMPARE(network.boundOn(1888), 0);
    }

    void answersThatEndTheRead_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("reads");
        // A refusal ends the read after one frame.
        QTest::newRow("refused at once") << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret"
                                         << int(FailureCode::Refused) << 1;
        // Silence ends it only after five frames, each left unanswered.
        QTest::newRow("silent: five tries")
            << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 silent=1" << int(FailureCode::NoAnswer) << 5;
        // A 259-byte answer is one byte short of the 260-byte record, so it counts as silence and
        // the read is tried five times.
        QTest::newRow("a cut record: five tries")
            << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 recordbytes=259" << int(FailureCode::NoAnswer) << 5;
        QTest::newRow("another host's refusal is not the unit's")
            << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 second=10.77.0.31" << int(FailureCode::None) << 1;
    }

    void answersThatEndTheRead()
    {
        QFETCH(QString, device);
        QFETCH(int, code);
        QFETCH(int, reads);
        FakeNetwork network;
        network.setDevices({device});
        HexDeviceClient client(network, unitAt(), kFactory);
        QCOMPARE(int(run(client, &HexDeviceClient::readSettings)), code);
        QCOMPARE(network.sentTo(1901).size(), reads);
        QCOMPARE(client.holdsSettings(), code == int(FailureCode::None));
    }

    // The record comes from a simulated unit built from a device line, so it has the full record
    // length; the refusal is four bytes. Taken together, the first datagram that decides the read
    // wins, and the datagrams after it in the same attempt are ignored.
    void aReplyIsJudgedDatagramByDatagram_data()
    {
        DeviceSpec spec;
        QString error;
        QVERIFY(parseDeviceLine(QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6"), &spec, &error));
        const QByteArray record = HexSim::fromSpec(spec).settingsRecord();
        const QByteArray refusal = QByteArray::fromHex("ff130300");
        QTest::addColumn<QList<QByteArray>>("datagrams");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("reads");
        // The refusal comes first; the 256-byte piece after it is no record anyway.
        QTest::newRow("a refusal and 256 bytes")
            << QList<QByteArray>{refusal, record.left(256)} << 1 << int(FailureCode::Refused) << 1;
        // Halves are never put together: all five attempts get the same two halves, and the read
        // ends with NoAnswer.
        QTest::newRow("two halves of a record")
            << QList<QByteArray>{record.left(130), record.mid(130)} << 5 << int(FailureCode::NoAnswer) << 5;
        QTest::newRow("the record twice") << QList<QByteArray>{record, record} << 1 << int(FailureCode::None) << 1;
        QTest::newRow("two refusals") << QList<QByteArray>{refusal, refusal} << 1 << int(FailureCode::Refused) << 1;
        // A 36-byte datagram is neither a refusal nor a record and is skipped.
        QTest::newRow("a stray datagram, then the record")
            << QList<QByteArray>{QByteArray(36, 'x'), record} << 1 << int(FailureCode::None) << 1;
        QTest::newRow("the record, then a refusal")
            << QList<QByteArray>{record, refusal} << 1 << int(FailureCode::None) << 1;
    }

    void aReplyIsJudgedDatagramByDatagram()
    {
        QFETCH(QList<QByteArray>, datagrams);
        QFETCH(int, attempts);
        QFETCH(int, code);
        QFETCH(int, reads);
        FakeNetwork network;
        // silent=1 keeps the simulated unit quiet, so only the ReadAnswerer answers.
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 silent=1"});
        ReadAnswerer answerer(network, datagrams, attempts);
        HexDeviceClient client(network, unitAt(), kFactory);
        QCOMPARE(int(run(client, &HexDeviceClient::readSettings)), code);
        QCOMPARE(network.sentTo(1901).size(), reads);
        QCOMPARE(client.holdsSettings(), code == int(FailureCode::None));
        if (client.holdsSettings()) {
            // The held record is the 260-byte datagram, hex for hex, not one of the others around
            // it.
            const auto record = std::find_if(datagrams.cbegin(), datagrams.cend(),
                                             [](const QByteArray &d) { return d.size() == 260; });
            QCOMPARE(client.settingsHex().toLatin1(), record->toHex());
            QCOMPARE(client.currentNetwork().address, QStringLiteral("10.77.0.30"));
        }
    }

    void aPairBecomesTheWorkingOneOnlyWhenAccepted()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret"});
        HexDeviceClient client(network, unitAt(), kFactory);
        const Credentials wrong{QStringLiteral("admin"), QStringLiteral("wrong")};
        const Credentials right{QStringLiteral("admin"), QStringLiteral("secret")};
        client.tryCredentials(wrong);
        // A refused pair leaves the working pair at the factory one.
        QCOMPARE(finish(client).first().code, FailureCode::Refused);
        // Restart has no record yet: it reads with the working pair first,
        // which is still the factory one.
        QCOMPARE(run(client, &HexDeviceClient::restart), FailureCode::Refused);
        // Restart with no record held sends a read first with the working pair. The unit refuses
        // it, so no restart frame goes out and the unit never restarts.
        QCOMPARE(framesTo1901(network).last(), control(ControlCommand::Read));
        QCOMPARE(network.count(sim::acted("10.77.0.30", "restart")), 0);

        client.tryCredentials(right);
        QCOMPARE(finish(client).first().code, FailureCode::None);
        QVERIFY(client.holdsSettings());
        network.clearSent();
        QCOMPARE(run(client, &HexDeviceClient::restart), FailureCode::None);
        // With the right pair accepted and its record held, restart sends only its own frame, with
        // that pair.
        QCOMPARE(framesTo1901(network), QList<QByteArray>{control(ControlCommand::Restart, right)});
        QVERIFY(network.waitFor(sim::acted("10.77.0.30", "restart")));
    }

    void commandFrames()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        HexDeviceClient client(network, unitAt(), kFactory);
        QCOMPARE(run(client, &HexDeviceClient::readSettings), FailureCode::None);
        network.clearSent();
        QCOMPARE(run(client, &HexDeviceClient::restart), FailureCode::None);
        QCOMPARE(run(client, &HexDeviceClient::factoryReset), FailureCode::None);
        // The serial settings are sent with the factory pair, and the simulated unit reports the
        // three choices it received.
        client.saveSerial(SerialSettings{BaudRate::Bps115200, WorkMode::HttpdClient, FlowControl::Rs485});
        QCOMPARE(finish(client).first().code, FailureCode::None);
        // A reset unit holds other settings than the record said: it is read
        // again before the serial settings go out.
        QCOMPARE(
            framesTo1901(network),
            (QList<QByteArray>{control(ControlCommand::Restart), control(ControlCommand::FactoryReset),
                               control(ControlCommand::Read),
                               hexToBytes(serialSettingsFrame(
                                   kMac, "zudor", "zudor",
                                   SerialSettings{BaudRate::Bps115200, WorkMode::HttpdClient, FlowControl::Rs485}))}));
        QVERIFY(network.waitFor(sim::acted("10.77.0.30", "serial")));
        const SimEvent serial = network.matching(sim::acted("10.77.0.30", "serial")).first();
        QCOMPARE(serial["baud"], QStringLiteral("1"));
        QCOMPARE(serial["flow"], QStringLiteral("2"));
        QCOMPARE(serial["work"], QStringLiteral("4"));
    }

    // An out-of-range work mode is caught before anything goes out, not even a read.
    void aWorkModeTheFormCannotShowIsNotWritten()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        HexDeviceClient client(network, unitAt(), kFactory);
        client.saveSerial(SerialSettings{BaudRate::Bps9600, WorkMode(-1), FlowControl::None});
        QCOMPARE(finish(client).first().code, FailureCode::NoWorkMode);
        QVERIFY(network.sent().isEmpty());
    }

    // A baud rate or flow control that is none of a unit's is named as such,
    // not as an address, and nothing is sent.
    void aSerialChoiceOutsideTheUnitsIsNotWritten_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("flow");
        QTest::newRow("baud 2") << 2 << int(FlowControl::None);
        QTest::newRow("flow digit 7") << int(BaudRate::Bps9600) << 7;
        QTest::newRow("flow digit 2") << int(BaudRate::Bps115200) << 2;
    }

    // The baud and flow values are cast from plain ints, so values outside the enums reach the
    // client; it answers NoSerialChoice and sends nothing.
    void aSerialChoiceOutsideTheUnitsIsNotWritten()
    {
        QFETCH(int, baud);
        QFETCH(int, flow);
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        HexDeviceClient client(network, unitAt(), kFactory);
        client.saveSerial(SerialSettings{BaudRate(baud), WorkMode::Udp, FlowControl(flow)});
        QCOMPARE(finish(client).first().code, FailureCode::NoSerialChoice);
        QVERIFY(network.sent().isEmpty());
    }

    // The settings frame carries the working pair as both old and new credentials and the name
    // taken from the record, and it is followed by a commit; then the record is dropped.
    void applyNetworkSendsSettingsThenCommit()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1 user=admin pass=secret"});
        const Credentials admin{QStringLiteral("admin"), QStringLiteral("secret")};
        HexDeviceClient client(network, unitAt(), admin);
        QCOMPARE(run(client, &HexDeviceClient::readSettings), FailureCode::None);
        network.clearSent();
        // Field order is mode, address, gateway, mask.
        client.applyNetwork(NetworkSettings{"80", "10.77.0.44", "10.77.0.254", "255.255.255.0"});
        QCOMPARE(finish(client).first().code, FailureCode::None);

        SettingsFrameFields fields;
        fields.macHex = kMac;
        fields.username = fields.newUsername = QStringLiteral("admin");
        fields.password = fields.newPassword = QStringLiteral("secret");
        fields.ipModeFlag = QStringLiteral("80");
        fields.ipAddress = QStringLiteral("10.77.0.44");
        fields.gateway = QStringLiteral("10.77.0.254");
        fields.subnetMask = QStringLiteral("255.255.255.0");
        fields.nameHex = QString::fromLatin1(QByteArray("Dev1").leftJustified(16, '\0').toHex());
        QCOMPARE(framesTo1901(network),
                 (QList<QByteArray>{hexToBytes(settingsFrame(fields)), control(ControlCommand::Commit, admin)}));
        QVERIFY(network.waitFor(sim::acted("10.77.0.30", "commit")));
        const SimEvent commit = network.matching(sim::acted("10.77.0.30", "commit")).first();
        QCOMPARE(commit["applied"], QStringLiteral("1"));
        QCOMPARE(commit["user"], QStringLiteral("admin")); // the unit keeps its credentials
        // What the unit holds now is known only from reading it again.
        QVERIFY(!client.holdsSettings());
        QCOMPARE(run(client, &HexDeviceClient::readSettings), FailureCode::None);
        QCOMPARE(client.currentNetwork().address, QStringLiteral("10.77.0.44"));
    }

    void invalidAddressesSendNothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("code");
        // A mask part of 256, or a mask that is no address, is refused before any frame is sent.
        QTest::newRow("mask part above 255") << "80"
                                             << "255.255.256.0" << int(FailureCode::InvalidAddress);
        QTest::newRow("mask not an address") << "80"
                                             << "bad" << int(FailureCode::InvalidAddress);
        // An empty mode is refused with NoIpMode, not as an address error.
        QTest::newRow("no IP mode") << ""
                                    << "255.255.255.0" << int(FailureCode::NoIpMode);
    }

    void invalidAddressesSendNothing()
    {
        QFETCH(QString, mode);
        QFETCH(QString, mask);
        QFETCH(int, code);
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        HexDeviceClient client(network, unitAt(), kFactory);
        client.applyNetwork(NetworkSettings{mode, "10.77.0.44", "10.77.0.254", mask});
        QCOMPARE(int(finish(client).first().code), code);
        QVERIFY(network.sent().isEmpty());
    }

    void aNewNameKeepsTheUnitsOwnSettings()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1 mode=dhcp addr=10.77.0.30 "
                            "mask=255.255.0.0 gw=10.77.0.254"});
        HexDeviceClient client(network, unitAt(), kFactory);
        // A refused address write leaves nothing behind for the next write.
        client.applyNetwork(NetworkSettings{"80", "10.77.0.99", "10.77.0.254", "bad"});
        QCOMPARE(finish(client).first().code, FailureCode::InvalidAddress);
        client.writeName(QStringLiteral("Rack 7"));
        QCOMPARE(finish(client).first().code, FailureCode::None);
        QVERIFY(network.waitFor(sim::acted("10.77.0.30", "settings")));
        const SimEvent settings = network.matching(sim::acted("10.77.0.30", "settings")).first();
        // The name write keeps the mode, address and mask the unit holds, read from the unit
        // itself, and keeps the factory user.
        QCOMPARE(settings["mode"], QStringLiteral("00"));
        QCOMPARE(settings["ip"], QStringLiteral("10.77.0.30"));
        QCOMPARE(settings["mask"], QStringLiteral("255.255.0.0"));
        QCOMPARE(settings["name"], QStringLiteral("Rack%207"));
        QCOMPARE(settings["user"], QStringLiteral("zudor"));
        // The held name field now holds "Rack 7", padded to 16 bytes.
        QCOMPARE(QByteArray::fromHex(client.nameField().toHex()), QByteArray("Rack 7").leftJustified(16, '\0'));
    }

    void namesThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        // An empty name is refused.
        QTest::newRow("empty") << "" << int(FailureCode::EmptyName);
        // 17 one-byte characters exceed the 16-byte field.
        QTest::newRow("17 bytes") << "ABCDEFGHIJKLMNOPQ" << int(FailureCode::NameTooLong);
        // The limit counts UTF-8 bytes: each U+00E4 takes two, so nine of them take 18 bytes and
        // are refused.
        QTest::newRow("9 umlauts are 18 bytes") << QString(9, QChar(0xe4)) << int(FailureCode::NameTooLong);
    }

    void namesThatCannotBeWritten()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        HexDeviceClient client(network, unitAt(), kFactory);
        client.writeName(name);
        QCOMPARE(int(finish(client).first().code), code);
        QVERIFY(network.sent().isEmpty());
    }

    void newCredentialsCarryTheNameByteForByte()
    {
        // A Latin-1 name is not UTF-8: it must go back exactly as it came.
        const QByteArray latin1 = QByteArray::fromHex("42fc726f2d5a656e7472616c652d3031");
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 namehex=42fc726f2d5a656e7472616c652d3031"});
        HexDeviceClient client(network, unitAt("10.77.0.30", latin1), kFactory);
        const Credentials newPair{QStringLiteral("boss"), QStringLiteral("s3cret")};
        client.writeCredentials(newPair);
        // The settings frame carries the name field's bytes as held, without any text conversion,
        // and the commit makes the new user the unit's.
        QCOMPARE(finish(client).first().code, FailureCode::None);
        QVERIFY(network.waitFor(sim::acted("10.77.0.30", "commit")));
        const SimEvent settings = network.matching(sim::acted("10.77.0.30", "settings")).first();
        QCOMPARE(settings["namehex"].toLatin1(), latin1.toHex());
        QCOMPARE(network.matching(sim::acted("10.77.0.30", "commit")).first()["user"], QStringLiteral("boss"));
        // From now on frames carry the new pair; the unit is read first.
        network.clearSent();
        QCOMPARE(run(client, &HexDeviceClient::restart), FailureCode::None);
        QCOMPARE(
            framesTo1901(network),
            (QList<QByteArray>{control(ControlCommand::Read, newPair), control(ControlCommand::Restart, newPair)}));
    }

    void operationsNeverInterleave()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        HexDeviceClient client(network, unitAt(), kFactory);
        client.readSettings();
        client.restart();
        client.applyNetwork(NetworkSettings{"80", "10.77.0.44", "10.77.0.254", "255.255.255.0"});
        client.factoryReset();
        // Calls made while busy are queued and run one at a time in call order, so four outcomes
        // come back, the first for the read and the last for the factory reset.
        QVERIFY(client.isBusy());
        const QList<Outcome> outcomes = finish(client, 4);
        QCOMPARE(outcomes.size(), 4);
        QCOMPARE(outcomes.at(0).operation, HexOperation::Read);
        QCOMPARE(outcomes.at(3).operation, HexOperation::FactoryReset);
        // The settings write leaves no record: the reset reads the unit first.
        QCOMPARE(frameKinds(network), (QList<QByteArray>{"ff1303", "ff1302", "ff5605", "ff1304", "ff1303", "ff130b"}));
        QVERIFY(!client.isBusy());
    }

    // A unit whose answers come 275 ms late: five windows pass without one,
    // and the records answering those five reads are still on their way
    // when the next login begins. They answer the first pair, not the next.
    void aLateRecordDoesNotAcceptTheNextLogin()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret readdelay=275"});
        HexDeviceClient client(network, unitAt(), kFactory);
        client.tryCredentials({QStringLiteral("admin"), QStringLiteral("secret")});
        QCOMPARE(finish(client).first().code, FailureCode::NoAnswer);
        client.tryCredentials({QStringLiteral("admin"), QStringLiteral("wrong")});
        // Its own answers, refusals, come as late.
        QCOMPARE(finish(client).first().code, FailureCode::NoAnswer);
        QVERIFY(!client.holdsSettings());
        QCOMPARE(client.workingPair(), kFactory);
        // Five read frames per login, ten in all; the working pair stays the factory one.
        QCOMPARE(network.count(sim::acted("10.77.0.30", "read")), 10);
    }

    // A unit answering 65 ms late: each answer lands in the next attempt's
    // window, and the answer to the second attempt is still on its way when
    // the exchange is over.
    void aReadAfterAWriteShowsTheWrite()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static addr=10.77.0.30 mask=255.255.255.0 "
                            "gw=10.77.0.254 readdelay=65"});
        HexDeviceClient client(network, unitAt(), kFactory);
        QCOMPARE(run(client, &HexDeviceClient::readSettings), FailureCode::None);
        // Empty address and mask are filled from the unit's own values; only the gateway changes,
        // to .253.
        client.applyNetwork(NetworkSettings{"80", "", "10.77.0.253", ""});
        QCOMPARE(finish(client).first().code, FailureCode::None);
        QVERIFY(network.waitFor(sim::acted("10.77.0.30", "commit")));
        QCOMPARE(run(client, &HexDeviceClient::readSettings), FailureCode::None);
        // Each read attempt has to take only answers to itself, or a late record sent before the
        // commit would show the old gateway.
        QCOMPARE(recordNetworkSettings(client.settingsHex()).gateway, QStringLiteral("10.77.0.253"));
    }

    void aResetUnitIsReadWithTheFactoryPairNext()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret"});
        const Credentials admin{QStringLiteral("admin"), QStringLiteral("secret")};
        HexDeviceClient client(network, unitAt(), admin);
        // After a factory reset the unit holds the factory pair again, so the client switches to
        // the pair set here.
        client.setFactoryPair(kFactory);
        QCOMPARE(run(client, &HexDeviceClient::readSettings), FailureCode::None);
        QCOMPARE(run(client, &HexDeviceClient::factoryReset), FailureCode::None);
        QVERIFY(network.waitFor(sim::acted("10.77.0.30", "factory-reset")));
        network.clearSent();
        QCOMPARE(run(client, &HexDeviceClient::restart), FailureCode::None);
        // The read before the restart and the restart itself both use the factory pair.
        QCOMPARE(framesTo1901(network),
                 (QList<QByteArray>{control(ControlCommand::Read), control(ControlCommand::Restart)}));
        QVERIFY(network.waitFor(sim::acted("10.77.0.30", "restart")));
    }

    // A name with a control character, or a static addressing that cannot
    // work once the unit's own values fill the fields left empty, is not
    // written. The read that fetches those values is all that goes out.
    void writesTheUnitCannotUseAreNotSent_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("name");           // a name to write, else the addressing
        QTest::addColumn<QStringList>("addressing"); // mode, address, gateway, mask
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<QByteArray>>("kinds");
        const QString unit = QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mask=255.255.255.0 gw=10.77.0.254");
        // Newline and DEL are both refused before any frame goes out.
        QTest::newRow("name with a newline")
            << unit << "Rack\n7" << QStringList() << int(FailureCode::ControlCharacter) << QList<QByteArray>{};
        QTest::newRow("name with DEL") << unit << QStringLiteral("Rack") + QChar(0x7f) << QStringList()
                                       << int(FailureCode::ControlCharacter) << QList<QByteArray>{};
        QTest::newRow("static, all given: the network address")
            << unit << "" << QStringList{"80", "10.77.0.0", "10.77.0.254", "255.255.255.0"}
            << int(FailureCode::SubnetEdgeAddress) << QList<QByteArray>{};
        QTest::newRow("static, the unit's gateway outside the new subnet")
            << unit << "" << QStringList{"80", "10.77.1.50", "", ""} << int(FailureCode::GatewayOutsideSubnet)
            << QList<QByteArray>{"ff1303"};
        QTest::newRow("static, the unit's mask not contiguous")
            << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mask=255.0.255.0 gw=10.77.0.254"
            << "" << QStringList{"80", "10.77.0.50", "10.77.0.254", ""} << int(FailureCode::InvalidMask)
            << QList<QByteArray>{"ff1303"};
        // DHCP skips the address checks, so the all-zero values pass and the read, settings frame
        // and commit go out.
        QTest::newRow("DHCP is not judged by the addresses it keeps")
            << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=dhcp addr=0.0.0.0 mask=0.0.0.0 gw=0.0.0.0"
            << "" << QStringList{"00", "", "", ""} << int(FailureCode::None)
            << QList<QByteArray>{"ff1303", "ff5605", "ff1304"};
    }

    void writesTheUnitCannotUseAreNotSent()
    {
        QFETCH(QString, device);
        QFETCH(QString, name);
        QFETCH(QStringList, addressing);
        QFETCH(int, code);
        QFETCH(QList<QByteArray>, kinds);
        FakeNetwork network;
        network.setDevices({device});
        HexDeviceClient client(network, unitAt(), kFactory);
        if (addressing.isEmpty())
            client.writeName(name);
        else
            client.applyNetwork(
                NetworkSettings{addressing.at(0), addressing.at(1), addressing.at(2), addressing.at(3)});
        QCOMPARE(int(finish(client).first().code), code);
        QCOMPARE(frameKinds(network), kinds);
        // QTRY_ waits for the port to be released after a refused write as well.
        QTRY_COMPARE(network.boundOn(1888), 0);
    }

    void portHeldElsewhere()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        network.occupy(QHostAddress(QStringLiteral("10.77.0.1")), 1888);
        HexDeviceClient client(network, unitAt(), kFactory);
        client.readSettings();
        const QList<Outcome> outcomes = finish(client);
        QCOMPARE(outcomes.first().code, FailureCode::BindFailed);
        QVERIFY(network.sent().isEmpty());
    }

    void abortFreesThePortAtOnce()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 silent=1"});
        HexDeviceClient client(network, unitAt(), kFactory);
        QSignalSpy finished(&client, &HexDeviceClient::finished);
        client.readSettings();
        QTRY_COMPARE(network.boundOn(1888), 1);
        // abort releases the port at once, with no event loop pass in between.
        client.abort();
        QCOMPARE(network.boundOn(1888), 0);
        // 400 ms with no finished signal and only the first read frame sent: an aborted read
        // neither reports nor retries.
        QTest::qWait(400);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(network.sentTo(1901).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHexClient)
#include "test_hex_client.moc"
