// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Units that answer late, over real sockets in the network lab: an answer
// still on its way from one read is never taken for the next one, on one
// unit or between units that share an address. What crossed the wire is
// read from the simulator's log.
#include <QtTest>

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
            descriptions << QStringLiteral("hex ip=10.77.0.30 mac=c%1c%1c%1c%1c%1c%1 gw=10.77.0.25%1 readdelay=65").arg(i);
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
            renames << devices->unitSettings()->writeName(unit, QStringLiteral("U-") + QString::fromLatin1(unit.mac.toHex()));
        for (Operation *rename : renames)
            QCOMPARE(outcomeOf(rename).code, FailureCode::None);
        sim.settle();
        const QList<DeviceSim::Event> written = sim.matching(DeviceSim::acted(QStringLiteral("10.77.0.30"), "settings"));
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
        QCOMPARE(outcomeOf(devices->unitSettings()->logIn(units.first(), {QStringLiteral("admin"), QStringLiteral("secret")})).code,
                 FailureCode::NoAnswer);
        QVERIFY(outcomeOf(devices->unitSettings()->logIn(units.first(), {QStringLiteral("admin"), QStringLiteral("wrong")})).code
                != FailureCode::None);
        QVERIFY(store.pairFor(units.first().mac) == kFactory);
        sim.settle();
        // Ten reads, five per pair, and nothing else.
        QCOMPARE(sim.frameKinds(), QStringList(10, QStringLiteral("ff1303/22")));
        QCOMPARE(sim.count(DeviceSim::acted(QStringLiteral("10.77.0.31"), "read")), 10);
    }
};

QTEST_GUILESS_MAIN(TestLabLateAnswers)
#include "test_lab_late_answers.moc"
