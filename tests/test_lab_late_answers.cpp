// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Units that answer late, over real sockets in the network lab: an answer
// still on its way from one read is never taken for the next one, on one
// unit or between units that share an address. Likewise settings that the
// unit no longer holds are never written back to it. What crossed the wire
// is read from the simulator's log.
#include <QtTest>

#include "core/devices/addressing.h"
#include "core/devices/capabilities.h"
#include "core/devices/credential_store.h"
#include "core/devices/family_table.h"
#include "core/net/udp_network.h"
#include "device_sim.h"
#include "lab_guard.h"

namespace {
const Credentials kFactory{QStringLiteral("zudor"), QStringLiteral("zudor")};

Failure outcomeOf(Operation *operation, int timeoutMs = 10000)
{
    std::optional<Failure> outcome;
    QObject::connect(operation, &Operation::finished, [&](const Failure &failure) { outcome = failure; });
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, timeoutMs))
        return Failure::of(FailureCode::Cancelled);
    return *outcome;
}

QList<DeviceRecord> searchUnits(DeviceFamily &devices)
{
    QList<DeviceRecord> units;
    QObject::connect(&devices, &DeviceFamily::deviceFound, [&](const DeviceRecord &unit) { units << unit; });
    QSignalSpy ended(&devices, &DeviceFamily::searchFinished);
    devices.search();
    ended.wait(10000);
    QObject::disconnect(&devices, &DeviceFamily::deviceFound, nullptr, nullptr);
    return units;
}
}

class TestLabLateAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    // Four units on one factory address, each answering 65 ms late, renamed
    // one by one: each settings frame carries its own unit's gateway.
    void unitsOnOneAddressKeepTheirOwnSettings()
    {
        QStringList descriptions;
        for (int i = 1; i <= 4; ++i)
            descriptions
                << QStringLiteral("hex ip=10.77.0.30 mac=c%1c%1c%1c%1c%1c%1 gw=10.77.0.25%1 readdelay=65").arg(i);
        DeviceSim sim(descriptions);
        START_SIM(sim);
        UdpNetwork network;
        CredentialStore store(kFactory);
        auto devices = FamilyTable().create(QStringLiteral("corvanta"), network, store);
        const QList<DeviceRecord> units = searchUnits(*devices);
        QCOMPARE(units.size(), 4);
        sim.clear();
        QList<Operation *> renames;
        for (const DeviceRecord &unit : units)
            renames << devices->unitSettings()->writeName(unit,
                                                          QStringLiteral("U-") + QString::fromLatin1(unit.mac.toHex()));
        for (Operation *rename : renames)
            QCOMPARE(outcomeOf(rename).code, FailureCode::None);
        sim.settle();
        const QList<DeviceSim::Event> written
            = sim.matching(DeviceSim::acted(QStringLiteral("10.77.0.30"), "settings"));
        QCOMPARE(written.size(), 4);
        for (const DeviceSim::Event &settings : written) {
            const QString mac = settings["mac"];
            QCOMPARE(settings["name"], QStringLiteral("U-") + mac);
            QCOMPARE(settings["gw"], QStringLiteral("10.77.0.25") + mac.at(1));
        }
    }

    // A unit answering 275 ms late: the right pair times out, and the
    // records answering it arrive while a wrong pair is tried. The wrong
    // pair is not taken, and a restart after it is never sent.
    void aLateRecordDoesNotAcceptAWrongPassword()
    {
        DeviceSim sim({"hex ip=10.77.0.31 mac=0a0b0c0d0e0f user=admin pass=secret readdelay=275"});
        START_SIM(sim);
        UdpNetwork network;
        CredentialStore store(kFactory);
        auto devices = FamilyTable().create(QStringLiteral("corvanta"), network, store);
        const QList<DeviceRecord> units = searchUnits(*devices);
        QCOMPARE(units.size(), 1);
        sim.clear();
        QCOMPARE(outcomeOf(
                     devices->unitSettings()->logIn(units.first(), {QStringLiteral("admin"), QStringLiteral("secret")}))
                     .code,
                 FailureCode::NoAnswer);
        QVERIFY(
            outcomeOf(devices->unitSettings()->logIn(units.first(), {QStringLiteral("admin"), QStringLiteral("wrong")}))
                .code
            != FailureCode::None);
        QVERIFY(store.pairFor(units.first().mac) == kFactory);
        sim.settle();
        // Ten reads, five per pair, and nothing else.
        QCOMPARE(sim.frameKinds(), QStringList(10, QStringLiteral("ff1303/22")));
        QCOMPARE(sim.count(DeviceSim::acted(QStringLiteral("10.77.0.31"), "read")), 10);
    }
    // One family kept across two searches, as the window keeps it. Between
    // them another tool renamed the unit and moved its gateway; an
    // addressing change that gives only the address then carries the name
    // and gateway the unit holds now, whether our last word with it was a
    // read (a record held) or a rename (a name of ours remembered).
    void settingsChangedElsewhereAreNotWrittenBack_data()
    {
        QTest::addColumn<bool>("renamedFirst");
        QTest::newRow("after a read") << false;
        QTest::newRow("after a rename") << true;
    }

    void settingsChangedElsewhereAreNotWrittenBack()
    {
        QFETCH(bool, renamedFirst);
        const QString address = QStringLiteral("10.77.0.32");
        UdpNetwork network;
        CredentialStore store(kFactory);
        auto devices = FamilyTable().create(QStringLiteral("corvanta"), network, store);
        {
            DeviceSim before({"hex ip=10.77.0.32 mac=0a0b0c0d0e20 name=Ours-old gw=10.77.0.251"});
            START_SIM(before);
            const QList<DeviceRecord> units = searchUnits(*devices);
            QCOMPARE(units.size(), 1);
            UnitSettingsCapability *settings = devices->unitSettings();
            QVERIFY(settings);
            Operation *first = renamedFirst ? settings->writeName(units.first(), QStringLiteral("Ours"))
                                            : settings->readSettings(units.first());
            QCOMPARE(outcomeOf(first).code, FailureCode::None);
            before.settle();
            if (renamedFirst) {
                const QList<DeviceSim::Event> renamed = before.matching(DeviceSim::acted(address, "settings"));
                QCOMPARE(renamed.size(), 1);
                QCOMPARE(renamed.first()["name"], QStringLiteral("Ours"));
                QCOMPARE(renamed.first()["gw"], QStringLiteral("10.77.0.251"));
            }
        }
        // The same unit, as the other tool left it.
        DeviceSim after({"hex ip=10.77.0.32 mac=0a0b0c0d0e20 name=Theirs gw=10.77.0.252"});
        START_SIM(after);
        const QList<DeviceRecord> units = searchUnits(*devices);
        QCOMPARE(units.size(), 1);
        after.clear();
        const Addressing onlyTheAddress{Addressing::Mode::Static, QStringLiteral("10.77.0.62"), {}, {}};
        QCOMPARE(outcomeOf(devices->applyAddressing(units.first(), onlyTheAddress)).code, FailureCode::None);
        after.settle();
        const QList<DeviceSim::Event> written = after.matching(DeviceSim::acted(address, "settings"));
        QCOMPARE(written.size(), 1);
        const DeviceSim::Event &settings = written.first();
        QCOMPARE(settings["mac"], QStringLiteral("0a0b0c0d0e20"));
        QCOMPARE(settings["ip"], QStringLiteral("10.77.0.62"));
        QCOMPARE(settings["name"], QStringLiteral("Theirs"));
        QCOMPARE(settings["gw"], QStringLiteral("10.77.0.252"));
        QCOMPARE(settings["mask"], QStringLiteral("255.255.255.0"));
        // Read again first, then the settings frame and its commit.
        QCOMPARE(after.frameKinds(), (QStringList{"ff1303/22", "ff5605/89", "ff1304/22"}));
    }
};

QTEST_GUILESS_MAIN(TestLabLateAnswers)
#include "test_lab_late_answers.moc"
