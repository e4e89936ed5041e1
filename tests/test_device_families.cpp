// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// Every family through the one interface the front ends use: a search
// lists each device as it answers and then ends; each command a family
// supports reaches the device; one it does not is refused without a
// datagram; every operation ends once, never inside its call.
#include <QtTest>

#include <algorithm>

#include "core/devices/capabilities.h"
#include "core/devices/credential_store.h"
#include "core/devices/family_table.h"
#include "core/devices/hex_device_client.h"
#include "fake_network.h"

// Declaring these types as metatypes lets them be data columns, and lets QSignalSpy arguments be
// read back with value<T>().
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(FailureCode)
Q_DECLARE_METATYPE(DeviceRecord)
Q_DECLARE_METATYPE(SearchSummary)

namespace {
// Every credential store in these tests starts from this pair, so a simulated unit described with
// other user= and pass= values refuses it.
const Credentials kFactory{QStringLiteral("zudor"), QStringLiteral("zudor")};

// One simulated device per family: the key passed to FamilyTable, the description line given to
// FakeNetwork::setDevices, and the address text the found record must show.
struct Device
{
    const char *family;
    const char *description;
    const char *address;
};

const Device kDevices[] = {
    {"corvanta", "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1", "10.77.0.30"},
    {"vortelan", "board ip=10.77.0.10 host=ast3-kvm1 type=RX serial=BRD10010", "10.77.0.10"},
    {"telvo", "probe ip=10.77.0.20", "10.77.0.20"},
};

// A linear search by family key; a name not in kDevices yields the first entry instead of failing.
const Device &deviceOf(const QString &family)
{
    for (const Device &device : kDevices) {
        if (family == QLatin1String(device.family))
            return device;
    }
    return kDevices[0];
}

// Waits for the operation's one report.
Failure outcomeOf(Operation *operation)
{
    // Stays empty until finished arrives; reports counts every emission, so a duplicate report can
    // be noticed.
    std::optional<Failure> outcome;
    int reports = 0;
    QObject::connect(operation, &Operation::finished, [&](const Failure &failure) {
        outcome = failure;
        ++reports;
    });
    // qWaitFor runs the event loop until the first report or 5 s; a timeout is returned as
    // NoAnswer so that the caller's code comparison fails, instead of the empty optional being
    // dereferenced.
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 5000))
        return Failure::of(FailureCode::NoAnswer);
    // The extra 20 ms gives a second, duplicate finished a chance to arrive and be counted; it
    // only produces a warning, not a failure.
    QTest::qWait(20);
    if (reports != 1)
        qWarning("%d reports of one operation", reports);
    return *outcome;
}

// A one-device setup: a fake network holding the family's device from kDevices, a store seeded
// with kFactory, and the family object FamilyTable creates over both.
struct Rig
{
    explicit Rig(const QString &family)
        : store(kFactory)
    {
        network.setDevices({QString::fromLatin1(deviceOf(family).description)});
        devices = FamilyTable().create(family, network, store);
        // A 200 ms window keeps each search short; a test that needs to watch a search in progress
        // sets a longer one.
        devices->setListeningWindow(200);
    }

    // Searches and gives the one device found.
    std::optional<DeviceRecord> find()
    {
        // The lambda captures this local by reference, so the connection is removed (see below)
        // before the function returns; a later deviceFound would otherwise write into a dead stack
        // frame.
        std::optional<DeviceRecord> found;
        QObject::connect(devices.get(), &DeviceFamily::deviceFound,
                         [&](const DeviceRecord &device) { found = device; });
        QSignalSpy ended(devices.get(), &DeviceFamily::searchFinished);
        // The family must open before it can search; a failed open, like a search that never ends,
        // gives nullopt.
        if (devices->open().failed())
            return std::nullopt;
        devices->search();
        if (!ended.wait(5000))
            return std::nullopt;
        QObject::disconnect(devices.get(), &DeviceFamily::deviceFound, nullptr, nullptr);
        // Holds the last device reported; with the single simulated device, that is the one.
        return found;
    }

    // These members are declared before devices, so they are built first and destroyed after the
    // family object that uses them.
    FakeNetwork network;
    CredentialStore store;
    std::unique_ptr<DeviceFamily> devices;
};

// Only the mode is set; every other Addressing field keeps its default.
Addressing dhcp()
{
    Addressing addressing;
    addressing.mode = Addressing::Mode::Dhcp;
    return addressing;
}
}

class TestDeviceFamilies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The spies in these tests store signal arguments as QVariants, which needs these types
        // registered.
        qRegisterMetaType<DeviceRecord>();
        qRegisterMetaType<SearchSummary>();
    }

    void searchListsTheDeviceAndEnds_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("corvanta") << QStringLiteral("corvanta");
        QTest::newRow("vortelan") << QStringLiteral("vortelan");
        QTest::newRow("telvo") << QStringLiteral("telvo");
    }

    void searchListsTheDeviceAndEnds()
    {
        QFETCH(QString, family);
        Rig rig(family);
        QSignalSpy found(rig.devices.get(), &DeviceFamily::deviceFound);
        QSignalSpy ended(rig.devices.get(), &DeviceFamily::searchFinished);
        QVERIFY(!rig.devices->open().failed());
        // A 2000 ms window is longer than the 1500 ms allowed below, so the device must be listed
        // while the search is still running.
        rig.devices->setListeningWindow(2000);
        rig.devices->search();
        // search() returns at once and the search continues in the event loop.
        QVERIFY(rig.devices->isSearching());
        // Listed as it answers, long before the window is over.
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, 1500);
        QVERIFY(rig.devices->isSearching());
        // The device is listed, but the search has not ended yet.
        QCOMPARE(ended.count(), 0);
        QVERIFY(ended.wait(5000));
        QCOMPARE(found.count(), 1);
        QCOMPARE(found.first().first().value<DeviceRecord>().addressText(),
                 QString::fromLatin1(deviceOf(family).address));
        const auto summary = ended.first().first().value<SearchSummary>();
        QVERIFY(!summary.failure.failed());
        // The summary counts the devices listed, here the single simulated one.
        QCOMPARE(summary.devices, 1);
        QVERIFY(!rig.devices->isSearching());
    }

    void commandsReachTheDeviceOrAreRefused_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("act"); // what the device does; empty: nothing may be sent

        // act is the name of the event the simulated device logs, and it differs by family: a
        // corvanta restart logs "restart" and a vortelan one logs "reboot".
        QTest::newRow("corvanta restart") << QStringLiteral("corvanta") << Command::Restart << "restart";
        QTest::newRow("corvanta reset") << QStringLiteral("corvanta") << Command::FactoryReset << "factory-reset";
        QTest::newRow("corvanta addressing") << QStringLiteral("corvanta") << Command::ApplyAddressing << "commit";
        // An empty act marks a command the family does not support, as corvanta Hwid and vortelan
        // WriteName do.
        QTest::newRow("corvanta hwid") << QStringLiteral("corvanta") << Command::Hwid << "";
        QTest::newRow("vortelan restart") << QStringLiteral("vortelan") << Command::Restart << "reboot";
        QTest::newRow("vortelan reset") << QStringLiteral("vortelan") << Command::FactoryReset << "factory-reset";
        QTest::newRow("vortelan addressing") << QStringLiteral("vortelan") << Command::ApplyAddressing << "newip";
        QTest::newRow("vortelan hwid") << QStringLiteral("vortelan") << Command::Hwid << "hwid";
        QTest::newRow("vortelan name") << QStringLiteral("vortelan") << Command::WriteName << "";
        QTest::newRow("telvo addressing") << QStringLiteral("telvo") << Command::ApplyAddressing << "newip";
        QTest::newRow("telvo restart") << QStringLiteral("telvo") << Command::Restart << "";
        QTest::newRow("telvo reset") << QStringLiteral("telvo") << Command::FactoryReset << "";
    }

    void commandsReachTheDeviceOrAreRefused()
    {
        QFETCH(QString, family);
        QFETCH(Command, command);
        QFETCH(QString, act);
        Rig rig(family);
        const std::optional<DeviceRecord> device = rig.find();
        QVERIFY(device);
        // The row's act decides both answers: supports() is true and refusal() is None exactly
        // when the device has something to do.
        QCOMPARE(rig.devices->supports(command), !act.isEmpty());
        QCOMPARE(rig.devices->refusal(command, *device).code,
                 act.isEmpty() ? FailureCode::Unsupported : FailureCode::None);
        // The search's traffic is cleared so that only datagrams caused by the command are checked
        // below.
        rig.network.clearSent();
        rig.network.clearEvents();

        Operation *operation = nullptr;
        // Restart, reset and addressing are asked of the family directly; Hwid and WriteName go
        // through capability objects that a family may not have, returning null.
        switch (command) {
        case Command::Restart: operation = rig.devices->restart(*device); break;
        case Command::FactoryReset: operation = rig.devices->factoryReset(*device); break;
        case Command::ApplyAddressing: operation = rig.devices->applyAddressing(*device, dhcp()); break;
        case Command::Hwid:
            if (HeadPairingCapability *boards = rig.devices->headPairing())
                operation = boards->applyHwid(*device, QStringLiteral("12"));
            break;
        case Command::WriteName:
            if (UnitSettingsCapability *units = rig.devices->unitSettings())
                operation = units->writeName(*device, QStringLiteral("x"));
            break;
        // QFAIL returns from the test function, so operation is never used unset.
        default: QFAIL("no such row");
        }
        // A capability the family lacks is not there to be asked.
        if (!operation) {
            QVERIFY(act.isEmpty());
            // 50 ms gives any stray datagram time to leave before the test checks that none did.
            QTest::qWait(50);
            QVERIFY(rig.network.sent().isEmpty());
            return;
        }
        // The operation is still running when it is returned, so outcomeOf can connect to it
        // without missing its report.
        QVERIFY(!operation->isFinished());
        const Failure failure = outcomeOf(operation);
        // A family can return an operation for a command it does not support, as telvo does for
        // restart; that operation must end with Unsupported and send nothing.
        if (act.isEmpty()) {
            QCOMPARE(failure.code, FailureCode::Unsupported);
            QTest::qWait(50);
            QVERIFY(rig.network.sent().isEmpty());
            return;
        }
        QCOMPARE(failure.code, FailureCode::None);
        const QString name = QString::fromLatin1(deviceOf(family).address);
        // The command's success is not enough: the simulated device must log the act; the act name
        // is printed on failure.
        QVERIFY2(rig.network.waitFor(sim::acted(name, act)), qPrintable(act));
    }

    // What a front end learns before it asks the user anything: a board
    // without a host name cannot be named in a request; a unit without a
    // name is still a unit.
    void refusalsKnownWithoutTheDevice_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("hostname");
        QTest::addColumn<Command>("command");
        QTest::addColumn<FailureCode>("code");
        // Whether a hostname is needed depends on the family: vortelan refuses NoHostname without
        // one, corvanta does not, and telvo refuses reset whatever the record holds.
        QTest::newRow("nameless board, restart")
            << QStringLiteral("vortelan") << "" << Command::Restart << FailureCode::NoHostname;
        QTest::newRow("nameless board, reset")
            << QStringLiteral("vortelan") << "" << Command::FactoryReset << FailureCode::NoHostname;
        QTest::newRow("named board, reset")
            << QStringLiteral("vortelan") << "kvm1" << Command::FactoryReset << FailureCode::None;
        QTest::newRow("nameless unit, reset")
            << QStringLiteral("corvanta") << "" << Command::FactoryReset << FailureCode::None;
        QTest::newRow("probe device, reset")
            << QStringLiteral("telvo") << "" << Command::FactoryReset << FailureCode::Unsupported;
    }

    void refusalsKnownWithoutTheDevice()
    {
        QFETCH(QString, family);
        QFETCH(QString, hostname);
        QFETCH(Command, command);
        QFETCH(FailureCode, code);
        FakeNetwork network;
        CredentialStore store(kFactory);
        auto devices = FamilyTable().create(family, network, store);
        // The record is built by hand and never discovered, so the refusal is decided from the
        // record alone.
        DeviceRecord device;
        device.address = QHostAddress(QStringLiteral("10.77.0.10"));
        device.hostname = hostname;
        QCOMPARE(devices->refusal(command, device).code, code);
        // Deciding a refusal must not touch the network, even after the event loop has had a turn.
        QTest::qWait(20);
        QVERIFY(network.sent().isEmpty());
    }

    void aLoginIsKeptForTheUnitForTheRun()
    {
        CredentialStore store(kFactory);
        FakeNetwork network;
        // This unit wants the admin/secret login, not the factory pair in the store, so the first
        // read is refused.
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret"});
        DeviceRecord unit;
        {
            auto devices = FamilyTable().create(QStringLiteral("corvanta"), network, store);
            devices->setListeningWindow(200);
            QSignalSpy found(devices.get(), &DeviceFamily::deviceFound);
            devices->search();
            QTRY_COMPARE(found.count(), 1);
            unit = found.first().first().value<DeviceRecord>();
            // The factory credential from the store is refused by this unit.
            QCOMPARE(outcomeOf(devices->unitSettings()->readSettings(unit)).code, FailureCode::Refused);
            SettingsRead *login
                = devices->unitSettings()->logIn(unit, {QStringLiteral("admin"), QStringLiteral("secret")});
            std::optional<hexproto::UnitSettings> settings;
            // settings() is read inside finished, as soon as the login reports; this connection is
            // made before outcomeOf's own.
            connect(login, &Operation::finished, this, [&] { settings = login->settings(); });
            QCOMPARE(outcomeOf(login).code, FailureCode::None);
            QVERIFY(settings);
            QCOMPARE(settings->mac.toHex(), QByteArray("a1b2c3d4e5f6"));
        }
        // Another family object of the same run: the unit is not refused.
        auto again = FamilyTable().create(QStringLiteral("corvanta"), network, store);
        // A new family object over the same store reads the unit without logging in again, so the
        // login is kept in the store, not in the family object.
        SettingsRead *read = again->unitSettings()->readSettings(unit);
        QCOMPARE(outcomeOf(read).code, FailureCode::None);
        // No restart has happened yet; the restart must succeed with the kept login and reach the
        // unit.
        QCOMPARE(network.count(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("restart"))), 0);
        QCOMPARE(outcomeOf(again->restart(unit)).code, FailureCode::None);
        QVERIFY(network.waitFor(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("restart"))));
    }

    void unitsTakeTurnsOnlyWhenTheyShareAnAddress_data()
    {
        QTest::addColumn<QString>("secondAddress");
        QTest::addColumn<QStringList>("order"); // frame kinds by MAC, as they left
        // With separate addresses both reads go out before either restart; with one shared
        // address, a1's read and restart both go out before b1's read.
        QTest::newRow("two addresses: side by side")
            << "10.77.0.31" << QStringList{"read a1", "read b1", "restart a1", "restart b1"};
        QTest::newRow("one factory address: one after another")
            << "10.77.0.30" << QStringList{"read a1", "restart a1", "read b1", "restart b1"};
    }

    void unitsTakeTurnsOnlyWhenTheyShareAnAddress()
    {
        QFETCH(QString, secondAddress);
        QFETCH(QStringList, order);
        CredentialStore store(kFactory);
        FakeNetwork network;
        network.setDevices(
            {"hex ip=10.77.0.30 mac=a1a1a1a1a1a1", QStringLiteral("hex ip=%1 mac=b1b1b1b1b1b1").arg(secondAddress)});
        auto devices = FamilyTable().create(QStringLiteral("corvanta"), network, store);
        devices->setListeningWindow(200);
        QList<DeviceRecord> units;
        connect(devices.get(), &DeviceFamily::deviceFound, this, [&](const DeviceRecord &unit) { units << unit; });
        QSignalSpy ended(devices.get(), &DeviceFamily::searchFinished);
        devices->search();
        QVERIFY(ended.wait(5000));
        QCOMPARE(units.size(), 2);
        // Sorting by MAC makes units.at(0) the a1 unit whatever order the discovery listed them
        // in.
        std::sort(units.begin(), units.end(),
                  [](const DeviceRecord &a, const DeviceRecord &b) { return a.mac < b.mac; });
        network.clearSent();
        Operation *first = devices->restart(units.at(0));
        Operation *second = devices->restart(units.at(1));
        QSignalSpy firstDone(first, &Operation::finished);
        QSignalSpy secondDone(second, &Operation::finished);
        // Passes if the second operation's finish arrives within the wait or had already been
        // counted.
        QVERIFY(secondDone.wait(5000) || secondDone.count() == 1);
        QTRY_COMPARE(firstDone.count(), 1);
        // A read sent again because its answer came late on a busy machine
        // is one request.
        QStringList sent;
        // Each frame to port 1901 is named by its byte at index 2 (0x03 is labelled a read,
        // anything else a restart) and by the hex of its byte 3, e.g. "a1" for a1a1a1a1a1a1.
        for (const FakeNetwork::Sent &frame : network.firstSentTo(1901)) {
            const QString kind = frame.data.at(2) == 0x03 ? QStringLiteral("read") : QStringLiteral("restart");
            sent << kind + QLatin1Char(' ') + QString::fromLatin1(frame.data.mid(3, 1).toHex());
        }
        QCOMPARE(sent, order);
    }

    // Four units on one factory address, each answering 65 ms late: the
    // answer to one unit's read is still on its way when the next unit's
    // read would begin. A rename of each writes that unit's own settings.
    void unitsSharingAnAddressEachWriteTheirOwnSettings()
    {
        CredentialStore store(kFactory);
        FakeNetwork network;
        QStringList descriptions;
        for (int i = 1; i <= 4; ++i)
            descriptions
                << QStringLiteral("hex ip=10.77.0.30 mac=c%1c%1c%1c%1c%1c%1 gw=10.77.0.25%1 readdelay=65").arg(i);
        network.setDevices(descriptions);
        auto devices = FamilyTable().create(QStringLiteral("corvanta"), network, store);
        devices->setListeningWindow(200);
        QList<DeviceRecord> units;
        connect(devices.get(), &DeviceFamily::deviceFound, this, [&](const DeviceRecord &unit) { units << unit; });
        QSignalSpy ended(devices.get(), &DeviceFamily::searchFinished);
        devices->search();
        QVERIFY(ended.wait(5000));
        QCOMPARE(units.size(), 4);
        QList<FailureCode> codes;
        for (const DeviceRecord &unit : units) {
            Operation *rename = devices->unitSettings()->writeName(
                unit, QStringLiteral("U-") + QString::fromLatin1(unit.mac.toHex()));
            // Codes are collected in the order the renames finish, which need not be the order
            // they were started.
            connect(rename, &Operation::finished, this, [&](const Failure &failure) { codes << failure.code; });
        }
        QTRY_COMPARE_WITH_TIMEOUT(codes.size(), 4, 10000);
        QCOMPARE(codes, QList<FailureCode>(4, FailureCode::None));
        // Waits for the network to go quiet, so every write has been logged before the events are
        // counted.
        QVERIFY(network.settle());
        const QList<SimEvent> written
            = network.matching(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("settings")));
        QCOMPARE(written.size(), 4);
        for (const SimEvent &settings : written) {
            const QString mac = settings["mac"];
            QCOMPARE(settings["name"], QStringLiteral("U-") + mac);
            QCOMPARE(settings["gw"], QStringLiteral("10.77.0.25") + mac.at(1));
        }
    }

    // Another program renames the unit and moves its gateway, and the PC's
    // own address changes; after a new search the next write carries the
    // new name and gateway and leaves from the new local address, whatever
    // record of the unit the front end still holds.
    void theNextWriteGoesByTheLatestDiscovery()
    {
        CredentialStore store(kFactory);
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1 mask=255.255.255.0 gw=10.77.0.254"});
        auto devices = FamilyTable().create(QStringLiteral("corvanta"), network, store);
        devices->setListeningWindow(200);
        std::optional<DeviceRecord> found;
        connect(devices.get(), &DeviceFamily::deviceFound, this, [&](const DeviceRecord &unit) { found = unit; });
        QSignalSpy ended(devices.get(), &DeviceFamily::searchFinished);
        devices->search();
        QVERIFY(ended.wait(5000));
        QVERIFY(found);
        // A copy kept as a front end would keep it; it is never refreshed and is passed to
        // applyAddressing below.
        const DeviceRecord listed = *found;
        QCOMPARE(outcomeOf(devices->unitSettings()->readSettings(listed)).code, FailureCode::None);
        QCOMPARE(outcomeOf(devices->unitSettings()->writeName(listed, QStringLiteral("SER-2"))).code,
                 FailureCode::None);

        {
            // A separate client acting as another tool writes straight to the unit; leaving the
            // block destroys it before the next search.
            HexDeviceClient other(network, listed, kFactory);
            QSignalSpy done(&other, &HexDeviceClient::finished);
            other.writeName(QStringLiteral("OTHER-TOOL"));
            other.applyNetwork(hexproto::NetworkSettings{"80", "", "10.77.0.200", ""});
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 5000);
        }
        network.setLocalAddresses({LocalAddress{QHostAddress(QStringLiteral("10.77.0.2")), "veth-app", false}});
        found.reset();
        devices->search();
        QVERIFY(ended.wait(5000));
        QVERIFY(found);
        QCOMPARE(found->localAddress, QHostAddress(QStringLiteral("10.77.0.2")));

        network.clearSent();
        network.clearEvents();
        Addressing addressing;
        addressing.mode = Addressing::Mode::Static;
        addressing.address = QStringLiteral("10.77.0.31");
        // The stale record from the first search is passed on purpose; the family must send the
        // name and gateway from the latest discovery instead.
        QCOMPARE(outcomeOf(devices->applyAddressing(listed, addressing)).code, FailureCode::None);
        QVERIFY(network.waitFor(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("commit"))));
        const SimEvent settings
            = network.matching(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("settings"))).first();
        QCOMPARE(settings["name"], QStringLiteral("OTHER-TOOL"));
        QCOMPARE(settings["gw"], QStringLiteral("10.77.0.200"));
        QCOMPARE(settings["ip"], QStringLiteral("10.77.0.31"));
        // Every frame to port 1901 must leave from the new local address, not the one the stale
        // record carries.
        for (const FakeNetwork::Sent &sent : network.sentTo(1901))
            QCOMPARE(sent.from, QHostAddress(QStringLiteral("10.77.0.2")));
    }

    void aFamilyGoesWhileAUnitIsBeingRead()
    {
        Rig rig(QStringLiteral("corvanta"));
        const std::optional<DeviceRecord> unit = rig.find();
        QVERIFY(unit);
        rig.network.clearSent();
        // The operation is neither kept nor awaited; it is left running when the family is
        // destroyed.
        rig.devices->unitSettings()->readSettings(*unit);
        // The read frame is out and port 1888 is held for the answer.
        QTRY_VERIFY(!rig.network.sentTo(1901).isEmpty());
        // Destroying the family while a read waits for its answer must release port 1888.
        rig.devices.reset();
        QTest::qWait(100);
        // No socket may still be bound on 1888 once the event loop has turned.
        QCOMPARE(rig.network.boundOn(1888), 0);
    }

    void cancellingEndsEveryQueuedCommand()
    {
        Rig rig(QStringLiteral("corvanta"));
        const std::optional<DeviceRecord> unit = rig.find();
        QVERIFY(unit);
        QList<FailureCode> codes;
        for (int i = 0; i < 3; ++i) {
            Operation *operation = rig.devices->restart(*unit);
            connect(operation, &Operation::finished, this, [&](const Failure &failure) { codes << failure.code; });
        }
        // Called before the event loop runs, so all three restarts are still pending; each must
        // report Cancelled exactly once.
        rig.devices->cancelOperations();
        QTRY_COMPARE(codes.size(), 3);
        QCOMPARE(codes, (QList<FailureCode>{FailureCode::Cancelled, FailureCode::Cancelled, FailureCode::Cancelled}));
    }
};

QTEST_GUILESS_MAIN(TestDeviceFamilies)
#include "test_device_families.moc"
