// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Head mode: which boards each view offers and what pairing and unpairing
// send, worked out from the board records themselves.
#include <QtTest>

#include "core/devices/head_pairing.h"

using namespace headmode;

// QList<Board> has to be a known metatype to be used as a QTest data column, as
// unpairViewNeedsAMainHeadWithAListedPartner_data does.
Q_DECLARE_METATYPE(QList<headmode::Board>)

namespace {
// Builds a board from literals. An empty pairedIp means the board's Paired column names no
// partner; the type defaults to RX.
Board board(const char *ip, const char *host, const char *serial, const char *type = "RX", const char *pairedIp = "")
{
    DeviceRecord record;
    record.address = QHostAddress(QString::fromLatin1(ip));
    record.hostname = QString::fromUtf8(host);
    record.type = QString::fromLatin1(type);
    record.serialId = QString::fromLatin1(serial);
    return Board{record, QString::fromLatin1(pairedIp)};
}

QStringList texts(const QList<HeadItem> &items)
{
    QStringList result;
    for (const HeadItem &item : items)
        result << item.text;
    return result;
}

// Reduces a request to "serial@hostname", the text after "NewSERIAL_ID:" and after "Hostname = ",
// each up to its line end, so "BRD10012@kvm1" checks the new serial and its target in one string.
QString serialOf(const QByteArray &request)
{
    const QString text = QString::fromUtf8(request);
    return text.section(QStringLiteral("NewSERIAL_ID:"), 1).section(QLatin1Char('\n'), 0, 0) + QLatin1Char('@')
        + text.section(QStringLiteral("Hostname = "), 1).section(QLatin1Char('\n'), 0, 0);
}

QStringList serials(const QList<QByteArray> &requests)
{
    QStringList result;
    for (const QByteArray &request : requests)
        result << serialOf(request);
    return result;
}

// One detected pair (.12 and .40 naming each other, with BRD serials), three single RX boards and
// one TX board; kvm7's BRS2 serial makes it a secondary head.
const QList<Board> kBoards = {
    board("10.0.0.12", "kvm1", "BRD10012", "RX", "10.0.0.40"),
    board("10.0.0.40", "kvm2", "BRD20012", "RX", "10.0.0.12"),
    board("10.0.0.50", "kvm5", "BRS10050"),
    board("10.0.0.51", "kvm6", "BRS10051"),
    board("10.0.0.60", "tx1", "BTS10060", "TX"),
    board("10.0.0.61", "kvm7", "BRS20061"),
};
}

class TestHeadPairing : public QObject
{
    Q_OBJECT

private slots:
    void pairViewOffersFreeMainHeadsOfTheType()
    {
        // kvm7 is RX and single but not a main head, so the pair view offers only kvm5 and kvm6;
        // the tooltip of an item is its type.
        QCOMPARE(texts(headItems(kBoards, View::Pair, "RX")), (QStringList{"kvm5 10.0.0.50", "kvm6 10.0.0.51"}));
        QCOMPARE(texts(headItems(kBoards, View::Pair, "TX")), QStringList{"tx1 10.0.0.60"});
        QCOMPARE(headItems(kBoards, View::Pair, "RX").first().toolTip, QStringLiteral("RX"));
    }

    void unpairViewOffersDetectedPairsOnce()
    {
        // Both boards of the pair name each other, yet the pair is offered once, keyed on the BRD1
        // board as the main head.
        const QList<HeadItem> items = headItems(kBoards, View::Unpair, "RX");
        QCOMPARE(texts(items), QStringList{"10.0.0.12 10.0.0.40"});
        QCOMPARE(items.first().toolTip, QStringLiteral("kvm1 kvm2"));
        QCOMPARE(items.first().main, QHostAddress(QStringLiteral("10.0.0.12")));
        QCOMPARE(items.first().partner, QHostAddress(QStringLiteral("10.0.0.40")));
    }

    void unpairViewOffersMainHeadsWithThePairedPartner()
    {
        // As listed, sorted by address: a second secondary head with the
        // pair's serial, which the "Paired" column leaves unpaired.
        const QList<Board> boards = {
            board("10.0.0.11", "kvmC", "BRD20005"),
            board("10.0.0.12", "kvmB", "BRD20005", "RX", "10.0.0.14"),
            board("10.0.0.14", "kvmA", "BRD10005", "RX", "10.0.0.12"),
        };
        // kvmC shares the pair's serial but names no partner, so it is ignored. The main head is
        // .14, the BRD1 board, its partner .12 comes from its Paired entry, and the text lists the
        // main head first.
        const QList<HeadItem> items = headItems(boards, View::Unpair, "RX");
        QCOMPARE(texts(items), QStringList{"10.0.0.14 10.0.0.12"});
        QCOMPARE(items.first().toolTip, QStringLiteral("kvmA kvmB"));
        QCOMPARE(items.first().partner, QHostAddress(QStringLiteral("10.0.0.12")));
    }

    void unpairViewNeedsAMainHeadWithAListedPartner_data()
    {
        QTest::addColumn<QList<Board>>("boards");
        // Both boards are secondary heads, so there is no main head to offer.
        QTest::newRow("secondary heads only")
            << QList<Board>{board("10.0.0.12", "kvmB", "BRD20005", "RX", "10.0.0.11"),
                            board("10.0.0.11", "kvmC", "BRD20005", "RX", "10.0.0.12")};
        // Boards with single-head serials are not a pair, whatever their Paired column says.
        QTest::newRow("single heads") << QList<Board>{board("10.0.0.12", "kvm1", "BRS10012", "RX", "10.0.0.40"),
                                                      board("10.0.0.40", "kvm2", "BRS20012", "RX", "10.0.0.12")};
        // The named partner is not among the boards.
        QTest::newRow("partner not listed") << QList<Board>{board("10.0.0.12", "kvm1", "BRD10012", "RX", "10.0.0.40")};
        // A board naming its own address as partner is not a pair.
        QTest::newRow("paired with itself") << QList<Board>{board("10.0.0.12", "kvm1", "BRD10012", "RX", "10.0.0.12")};
    }

    void unpairViewNeedsAMainHeadWithAListedPartner()
    {
        QFETCH(QList<Board>, boards);
        QVERIFY(headItems(boards, View::Unpair, "RX").isEmpty());
    }

    void pairingNumbersBothHeadsAfterTheMain_data()
    {
        QTest::addColumn<QString>("mainIp");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two digits") << "10.0.0.12" << QStringList{"BRD10012@kvm1", "BRD20012@kvm2"};
        QTest::newRow("one digit") << "10.0.0.5" << QStringList{"BRD10005@kvm1", "BRD20005@kvm2"};
    }

    void pairingNumbersBothHeadsAfterTheMain()
    {
        QFETCH(QString, mainIp);
        QFETCH(QStringList, expected);
        DeviceRecord main = board("10.0.0.1", "kvm1", "BRS10001").record;
        main.address = QHostAddress(mainIp);
        const DeviceRecord secondary = board("10.0.0.40", "kvm2", "BRS10040").record;
        QCOMPARE(serials(pairingRequests(main, secondary, 'R').requests), expected);
    }

    void unpairingNumbersEachHeadAfterItself()
    {
        // Unpairing drops the BRD serials and numbers each head after its own octet: kvm1 at .12
        // gets BRS10012, kvm2 at .40 gets BRS10040.
        QCOMPARE(serials(unpairingRequests(kBoards.at(0).record, kBoards.at(1).record, 'R').requests),
                 (QStringList{"BRS10012@kvm1", "BRS10040@kvm2"}));
    }

    void headsWithoutAnIpv4AddressAreNotNumbered_data()
    {
        QTest::addColumn<QString>("mainIp");
        QTest::addColumn<QString>("partnerIp");
        QTest::newRow("main head") << "fe80::5"
                                   << "10.0.0.40";
        QTest::newRow("partner") << "10.0.0.5"
                                 << "fe80::28";
    }

    void headsWithoutAnIpv4AddressAreNotNumbered()
    {
        QFETCH(QString, mainIp);
        QFETCH(QString, partnerIp);
        DeviceRecord main = board("10.0.0.1", "kvm1", "BRD10005").record;
        main.address = QHostAddress(mainIp);
        DeviceRecord partner = board("10.0.0.1", "kvm2", "BRD20005").record;
        partner.address = QHostAddress(partnerIp);
        // Unpairing numbers each head after its own address, so an IPv6 address on either head
        // fails with NoIpv4Address and builds no request.
        const HeadRequests unpairing = unpairingRequests(main, partner, 'R');
        QCOMPARE(unpairing.failure.code, FailureCode::NoIpv4Address);
        QVERIFY(unpairing.requests.isEmpty());
        // Both heads of a pair take the main head's number.
        const HeadRequests pairing = pairingRequests(main, partner, 'R');
        // Pairing uses only the main head's address, so an IPv6 partner still pairs while an IPv6
        // main head fails.
        QCOMPARE(pairing.failure.code,
                 main.address.protocol() == QAbstractSocket::IPv4Protocol ? FailureCode::None
                                                                          : FailureCode::NoIpv4Address);
        // Requests are built exactly when there is no failure.
        QCOMPARE(pairing.requests.isEmpty(), pairing.failure.failed());
    }

    // The requests go to the whole group: each must name its one head.
    void headsThatNameNoOneBoardAreRefused_data()
    {
        QTest::addColumn<QString>("mainName");
        QTest::addColumn<QString>("partnerName");
        QTest::addColumn<int>("failure");
        QTest::newRow("main head without a name") << ""
                                                  << "kvm2" << int(FailureCode::NoHostname);
        QTest::newRow("partner without a name") << "kvm1"
                                                << "" << int(FailureCode::NoHostname);
        QTest::newRow("main head named all") << "all"
                                             << "kvm2" << int(FailureCode::BroadcastHostname);
        QTest::newRow("partner named all") << "kvm1"
                                           << "all" << int(FailureCode::BroadcastHostname);
    }

    // Since every request reaches the whole group, an empty host name, or the name "all", which
    // reaches every board, is refused by both builders before any request is built.
    void headsThatNameNoOneBoardAreRefused()
    {
        QFETCH(QString, mainName);
        QFETCH(QString, partnerName);
        QFETCH(int, failure);
        DeviceRecord main = board("10.0.0.12", "", "BRD10012").record;
        main.hostname = mainName;
        DeviceRecord partner = board("10.0.0.40", "", "BRD20012").record;
        partner.hostname = partnerName;
        // Both builders are run on the same two records and checked alike.
        for (const HeadRequests &built : {pairingRequests(main, partner, 'R'), unpairingRequests(main, partner, 'R')}) {
            QCOMPARE(int(built.failure.code), failure);
            QVERIFY(built.requests.isEmpty());
        }
    }

    void hostNamesWithSpacesStayWhole()
    {
        // The request names the board exactly, however its name is written.
        const DeviceRecord main = board("10.0.0.12", "rack 1 kvm", "BRS10012").record;
        const DeviceRecord secondary = board("10.0.0.40", "rack 2 kvm", "BRS10040").record;
        // Type 'T' gives the BT prefix where 'R' gave BR. A host name with spaces is carried
        // whole, so "rack 1 kvm" is matched exactly and no board named "rack" is reached.
        QCOMPARE(serials(pairingRequests(main, secondary, 'T').requests),
                 (QStringList{"BTD10012@rack 1 kvm", "BTD20012@rack 2 kvm"}));
        QCOMPARE(serials(unpairingRequests(main, secondary, 'T').requests),
                 (QStringList{"BTS10012@rack 1 kvm", "BTS10040@rack 2 kvm"}));
    }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestHeadPairing)
#include "test_head_pairing.moc"
