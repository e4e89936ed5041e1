// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// What the text families refuse to send, whichever front end asks: a
// board request naming no one board (no host name, or "all", which every
// board answers to), and a static addressing no device could work with.
// Each is known before anything goes out (`refusal`), and the command
// itself ends with the same failure and sends nothing.
#include <QtTest>

#include <functional>

#include "core/devices/capabilities.h"
#include "core/devices/credential_store.h"
#include "core/devices/family_table.h"
#include "fake_network.h"

// Registering Command and FailureCode with Qt's meta-type system lets them be QTest data columns
// and be read back with QFETCH.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(FailureCode)

namespace {
using Send = std::function<Operation *(DeviceFamily &, const DeviceRecord &, const DeviceRecord &)>;

// Sets only the address, the hostname and the type "RX". Every other field keeps its default, so
// whether a request is refused can depend only on the name.
DeviceRecord board(const char *ip, const QString &hostname)
{
    DeviceRecord record;
    record.address = QHostAddress(QString::fromLatin1(ip));
    record.hostname = hostname;
    record.type = QStringLiteral("RX");
    return record;
}

// Runs the event loop until finished delivers a Failure, for at most 5000 ms. If nothing arrives
// in that time, NoAnswer is returned, so a hung operation fails the comparison instead of blocking
// the test.
Failure outcomeOf(Operation *operation)
{
    std::optional<Failure> outcome;
    QObject::connect(operation, &Operation::finished, [&](const Failure &failure) { outcome = failure; });
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 5000))
        return Failure::of(FailureCode::NoAnswer);
    return *outcome;
}

// Converts Latin-1 literals into a Static Addressing, taken in the order address, mask, gateway.
Addressing staticAddressing(const char *address, const char *mask, const char *gateway)
{
    return Addressing{Addressing::Mode::Static, QString::fromLatin1(address), QString::fromLatin1(mask),
                      QString::fromLatin1(gateway)};
}
}

class TestBoardRefusals : public QObject
{
    Q_OBJECT

private slots:
    // Pairs each of the eight commands with two hostnames, giving 16 rows. A null name expects
    // NoHostname and "all" expects BroadcastHostname.
    void boardsNamedNoOneAreRefused_data()
    {
        QTest::addColumn<QString>("hostname");
        QTest::addColumn<Command>("command");
        QTest::addColumn<Send>("send");
        QTest::addColumn<FailureCode>("code");
        // Each tuple holds a row label, the Command that refusal() is asked about, and a Send that
        // issues the real request. Send gets the named board b and, for pairing, the well-named
        // other board.
        const QList<std::tuple<const char *, Command, Send>> commands = {
            {"restart", Command::Restart,
             [](DeviceFamily &f, const DeviceRecord &b, const DeviceRecord &) { return f.restart(b); }},
            {"factory reset", Command::FactoryReset,
             [](DeviceFamily &f, const DeviceRecord &b, const DeviceRecord &) { return f.factoryReset(b); }},
            {"DHCP", Command::ApplyAddressing,
             [](DeviceFamily &f, const DeviceRecord &b, const DeviceRecord &) {
                 // DHCP carries no address fields, so a refusal here can come only from the name.
                 return f.applyAddressing(b, Addressing{Addressing::Mode::Dhcp, {}, {}, {}});
             }},
            {"static", Command::ApplyAddressing,
             [](DeviceFamily &f, const DeviceRecord &b, const DeviceRecord &) {
                 // A usable static address with a contiguous mask, so the hostname is the only
                 // thing left to refuse.
                 return f.applyAddressing(b, staticAddressing("10.77.0.44", "255.255.255.0", "10.77.0.254"));
             }},
            {"HWID", Command::Hwid,
             [](DeviceFamily &f, const DeviceRecord &b, const DeviceRecord &) {
                 return f.headPairing()->applyHwid(b, QStringLiteral("12"));
             }},
            {"pair, as main head", Command::HeadPairing,
             [](DeviceFamily &f, const DeviceRecord &b, const DeviceRecord &other) {
                 // The named board takes the main position here and the secondary position in the
                 // next row, so both positions are checked.
                 return f.headPairing()->pairHeads(b, other);
             }},
            {"pair, as secondary head", Command::HeadPairing,
             [](DeviceFamily &f, const DeviceRecord &b, const DeviceRecord &other) {
                 return f.headPairing()->pairHeads(other, b);
             }},
            {"unpair", Command::HeadPairing,
             [](DeviceFamily &f, const DeviceRecord &b, const DeviceRecord &other) {
                 return f.headPairing()->unpairHeads(other, b);
             }},
        };
        for (const auto &[what, command, send] : commands) {
            // QString() is a null string, which makes it the "no name" case.
            QTest::addRow("no name, %s", what) << QString() << command << send << FailureCode::NoHostname;
            QTest::addRow("all, %s", what)
                << QStringLiteral("all") << command << send << FailureCode::BroadcastHostname;
        }
    }

    void boardsNamedNoOneAreRefused()
    {
        QFETCH(QString, hostname);
        QFETCH(Command, command);
        QFETCH(Send, send);
        QFETCH(FailureCode, code);
        FakeNetwork network;
        CredentialStore store(Credentials{QStringLiteral("zudor"), QStringLiteral("zudor")});
        auto family = FamilyTable().create(QStringLiteral("vortelan"), network, store);
        // open() may send traffic of its own. The 20 ms wait gives it time to reach the fake
        // network before clearSent() empties the record, so the check at the end counts only what
        // the command sent.
        QVERIFY(!family->open().failed());
        QTest::qWait(20);
        network.clearSent();
        const DeviceRecord named = board("10.77.0.12", hostname);
        const DeviceRecord other = board("10.77.0.40", QStringLiteral("kvm2"));
        // Asking refusal() for both boards shows that the same command passes for "kvm2". The
        // refusal therefore follows from the name, not from the command.
        QCOMPARE(family->refusal(command, named).code, code);
        QCOMPARE(family->refusal(command, other).code, FailureCode::None);
        // The sent command must end with the same code that refusal() predicted.
        QCOMPARE(outcomeOf(send(*family, named, other)).code, code);
        QVERIFY(network.sent().isEmpty());
    }

    void addressingThatCannotWorkIsNotSent_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<FailureCode>("code");
        for (const char *family : {"vortelan", "telvo"}) {
            const char *name = qstrcmp(family, "vortelan") == 0 ? "board" : "probe device";
            QTest::addRow("%s, mask with a hole", name)
                << QString::fromLatin1(family) << "255.0.255.0" << FailureCode::InvalidMask;
            QTest::addRow("%s, usable", name) << QString::fromLatin1(family) << "255.255.255.0" << FailureCode::None;
        }
    }

    void addressingThatCannotWorkIsNotSent()
    {
        QFETCH(QString, family);
        QFETCH(QString, mask);
        QFETCH(FailureCode, code);
        FakeNetwork network;
        CredentialStore store(Credentials{QStringLiteral("zudor"), QStringLiteral("zudor")});
        auto devices = FamilyTable().create(family, network, store);
        QVERIFY(!devices->open().failed());
        QTest::qWait(20);
        network.clearSent();
        // The name "kvm1" passes the hostname check, so only the mask decides the outcome.
        DeviceRecord device = board("10.77.0.12", QStringLiteral("kvm1"));
        const Addressing wanted{Addressing::Mode::Static, QStringLiteral("10.77.0.44"), mask,
                                QStringLiteral("10.77.0.254")};
        QCOMPARE(outcomeOf(devices->applyAddressing(device, wanted)).code, code);
        // A usable mask sends exactly one datagram and a refused one sends none. For example, the
        // row "board, usable" expects None and a size of 1.
        QCOMPARE(network.sent().size(), code == FailureCode::None ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestBoardRefusals)
#include "test_board_refusals.moc"
