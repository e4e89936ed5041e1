// Selecting a board or probe-family device and acting on it, on the wire.
#include <QtTest>
#include <QtWidgets>
#include <QtNetwork>

#include "app/nivo_darura.h"
#include "app/selection_state.h"
#include "device_sim.h"
#include "lab_guard.h"
#include "modal_answerer.h"
#include "url_catcher.h"
#include "window_access.h"

namespace {

// Gives the text of a datagram a device received, read as UTF-8, so each test can compare a
// request with the protocol's lines as written.
QString requestText(const DeviceSim::Event &e)
{
    return QString::fromUtf8(e.payload());
}
}

// Each test builds its simulated devices and window through listed() or on its own; cleanup drops
// both and clears the selection, which is kept through free functions rather than by the window
// and so would otherwise outlive it.
class TestBoardCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceSim> sim;
    // The window under test, created only after the simulated devices have been started.
    std::unique_ptr<NIVO_Darura> w;

    // Starts the simulated devices described by `lines`, opens a window and chooses the family by
    // its combo-box index. Only family 2 is searched explicitly, because switching to it sends
    // nothing. The method then waits for `rows` rows, lets late traffic land for 200 ms and clears
    // the log, so a test's checks see only what the test itself caused.
    void listed(int family, const QStringList &lines, int rows)
    {
        sim = std::make_unique<DeviceSim>(lines);
        START_SIM(*sim);
        w = std::make_unique<NIVO_Darura>();
        child<QComboBox>(*w, "comboBox")->setCurrentIndex(family);
        if (family == 2)
            w->search_devices();
        QTRY_COMPARE(deviceTable(*w)->rowCount(), rows);
        sim->settle(200);
        sim->clear();
    }

    // Calls the cell-click slot directly for column 0 of the row listing `ip`; an unlisted ip
    // passes row -1.
    void select(const char *ip) { w->on_tableWidget_Devices_cellClicked(rowOf(*w, QLatin1String(ip)), 0); }

    void setAddress(const char *ip, const char *mask, const char *gateway)
    {
        child<QLineEdit>(*w, "lineEdit_IPv4_Address")->setText(ip);
        child<QLineEdit>(*w, "lineEdit_Subnet_Mask")->setText(mask);
        child<QLineEdit>(*w, "lineEdit_Default_Gateway")->setText(gateway);
    }

    // The datagrams any simulated device received on `port` since the log was last cleared.
    QList<DeviceSim::Event> requests(quint16 port)
    {
        return sim->matching(DeviceSim::received(port));
    }

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    // The window goes first, then the devices, and the selected IP and host name are emptied so
    // the next test starts with nothing selected.
    void cleanup()
    {
        w.reset();
        sim.reset();
        setSelectedDeviceIp(QString());
        setSelectedBoardHostname(QString());
    }

    void selectDeviceFirst_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("Corvanta") << 0;
        QTest::newRow("VORTELAN") << 1;
        QTest::newRow("TELVO/QDX") << 2;
    }

    // With nothing selected, Apply IP shows a single warning, "Select device", in each family.
    // Family 0 leaves the box at the choice the window opens with, and no simulator is needed.
    void selectDeviceFirst()
    {
        QFETCH(int, family);
        ModalAnswerer answerer;
        NIVO_Darura window;
        if (family)
            child<QComboBox>(window, "comboBox")->setCurrentIndex(family);
        window.on_pushButton_Apply_IP_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Select device"});
        QCOMPARE(answerer.seen().first().icon, QMessageBox::Warning);
    }

    void boardRowClickFillsTheForm()
    {
        listed(1, {QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012 mask=255.255.0.0 gw=10.77.0.254")}, 1);
        child<QLineEdit>(*w, "lineEdit_IPv4_Address")->setText("1.2.3.4");
        select("10.77.0.12");
        QCOMPARE(selectedDeviceIp(), QStringLiteral("10.77.0.12"));
        QCOMPARE(selectedBoardHostname(), QStringLiteral("kvm1"));
        QCOMPARE(child<QLineEdit>(*w, "lineEdit_Subnet_Mask")->text(), QStringLiteral("255.255.0.0"));
        QCOMPARE(child<QLineEdit>(*w, "lineEdit_Default_Gateway")->text(), QStringLiteral("10.77.0.254"));
        QVERIFY(child<QLineEdit>(*w, "lineEdit_IPv4_Address")->text().isEmpty());
        QCOMPARE(deviceTable(*w)->selectedItems().size(), 5);
        QVERIFY(child(*w, "pushButton_Apply_IP")->isEnabled());

        // A row whose address was typed over matches no board: nothing is kept.
        deviceTable(*w)->item(0, 0)->setText("10.77.0.99");
        // The selection takes the typed-over text as its IP even though no board has it, and the
        // board-derived fields are emptied.
        select("10.77.0.99");
        QCOMPARE(selectedDeviceIp(), QStringLiteral("10.77.0.99"));
        QVERIFY(selectedBoardHostname().isEmpty());
        QVERIFY(child<QLineEdit>(*w, "lineEdit_Subnet_Mask")->text().isEmpty());
        QVERIFY(child<QLineEdit>(*w, "lineEdit_Default_Gateway")->text().isEmpty());
    }

    // The checks run in this order. An empty host name stops Apply first ("Hostname is empty").
    // Next, no allocation mode gives "Select IP allocation". Only after that are the address
    // fields checked, and for DHCP they are not checked at all.
    void boardApplyIp()
    {
        // The second board answers with raw reply text, so its Hostname line carries no value.
        listed(1, {QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012"),
                   QStringLiteral("board ip=10.77.0.13 type=RX serial=BRS10013 replyhex=")
                       + QString::fromLatin1(QByteArray("Hostname = \nSender = RX\n").toHex())}, 2);
        ModalAnswerer answerer;

        select("10.77.0.13");
        w->on_pushButton_Apply_IP_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Hostname is empty"});

        answerer.clear();
        select("10.77.0.12");
        w->on_pushButton_Apply_IP_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Select IP allocation"});

        // DHCP goes out whatever the fields hold.
        answerer.clear();
        // The DHCP radio sets the mode flag to "00"; the static one below sets "80".
        w->on_radioButton_DHCP_clicked();
        QCOMPARE(ipModeFlag(), QStringLiteral("00"));
        setAddress("bad", "worse", "");
        w->on_pushButton_Apply_IP_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Settings were applied successfully"});
        // Exactly one datagram reaches port 1900, addressed to the board itself, and it carries
        // the host name taken from the listing.
        QVERIFY(sim->waitFor(DeviceSim::acted("10.77.0.12", "newip")));
        QList<DeviceSim::Event> sent = requests(1900);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first()["to"], QStringLiteral("10.77.0.12"));
        QCOMPARE(requestText(sent.first()), QString::fromUtf8(
            "REQUEST = NewIP:dhcp\nPRODUCT = CorvantaKvmIp\nHostname = kvm1\nSender = VORTELAN-Darura\nRecipient = Board\n"));

        // Static: three digits per group pass the check, unchecked for range.
        sim->clear();
        answerer.clear();
        w->on_radioButton_Static_clicked();
        QCOMPARE(ipModeFlag(), QStringLiteral("80"));
        setAddress("10.0.0.300", "255.255.255.0", "10.0.0.1");
        w->on_pushButton_Apply_IP_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Settings were applied successfully"});
        QVERIFY(sim->waitFor(DeviceSim::acted("10.77.0.12", "newip")));
        sent = requests(1900);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first()["to"], QStringLiteral("10.77.0.12"));
        // Only the address lines at the start of the static request are checked.
        QVERIFY(requestText(sent.first()).startsWith(" REQUEST = NewIP:10.0.0.300\nMASK:255.255.255.0\nGW:10.0.0.1\n"));

        sim->clear();
        answerer.clear();
        // "10.0.0" has three groups, and the second gateway ends in a space. Each attempt is
        // refused with "Error in applying IP", and neither reaches port 1900.
        setAddress("10.0.0", "255.255.255.0", "10.0.0.1");
        w->on_pushButton_Apply_IP_clicked();
        setAddress("10.0.0.1", "255.255.255.0", "10.0.0.1 ");
        w->on_pushButton_Apply_IP_clicked();
        QCOMPARE(answerer.texts(), (QStringList{"Error in applying IP", "Error in applying IP"}));
        // Settling first gives any stray datagram time to be logged before the emptiness check.
        sim->settle();
        QVERIFY(requests(1900).isEmpty());
    }

    // A probe-family unit keeps no host name. Its NewIP request goes to port 1901 from local port
    // 1905, is addressed to the unit, names the product Quendrix and leaves port 1900 untouched.
    void probeFamilyApplyIp()
    {
        listed(2, {QStringLiteral("probe ip=10.77.0.20")}, 1);
        ModalAnswerer answerer;
        select("10.77.0.20");
        QCOMPARE(selectedDeviceIp(), QStringLiteral("10.77.0.20"));
        QVERIFY(selectedBoardHostname().isEmpty());
        w->on_radioButton_Static_clicked();
        setAddress("10.77.0.21", "255.255.255.0", "10.77.0.1");
        w->on_pushButton_Apply_IP_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Settings were applied successfully"});
        QVERIFY(sim->waitFor(DeviceSim::acted("10.77.0.20", "newip")));
        sim->settle();
        const QList<DeviceSim::Event> sent = requests(1901);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first()["to"], QStringLiteral("10.77.0.20"));
        QCOMPARE(sent.first()["fromport"], QStringLiteral("1905"));
        QCOMPARE(requestText(sent.first()), QString::fromUtf8(
            "REQUEST = NewIP:10.77.0.21\nMASK:255.255.255.0\nGW:10.77.0.1\nPRODUCT = Quendrix\nSender = VORTELAN-Darura\nRecipient = Board\n"));
        QVERIFY(requests(1900).isEmpty());

        sim->clear();
        w->on_radioButton_DHCP_clicked();
        w->on_pushButton_Apply_IP_clicked();
        QVERIFY(sim->waitFor(DeviceSim::acted("10.77.0.20", "newip")));
        // For the DHCP form only the datagram length, 83 bytes, is checked, not its text.
        QCOMPARE(requests(1901).first()["len"], QStringLiteral("83"));

        // Restart, reset and open do nothing in this family.
        sim->clear();
        answerer.clear();
        // Both schemes are caught so that any URL open is recorded instead of starting a browser.
        // They are unset right after, so later tests get the default handling back.
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        w->on_pushButton_Device_Restart_clicked();
        w->on_pushButton_Factory_Reset_clicked();
        w->on_pushButton_Open_Device_clicked();
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        sim->settle();
        QVERIFY(sim->matching(DeviceSim::received(1901)).isEmpty());
        QVERIFY(catcher.urls.isEmpty());
        QVERIFY(answerer.seen().isEmpty());
    }

    // Open needs no selection and opens an https URL with an empty path. Restart and reset then
    // act only on the selected board, .13, although every request on port 1900 goes to the
    // multicast group. Neither action shows a box.
    void restartResetAndOpen()
    {
        listed(1, {QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012"),
                   QStringLiteral("board ip=10.77.0.13 host=kvm2 type=RX serial=BRS10013")}, 2);
        ModalAnswerer answerer;
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        w->on_pushButton_Open_Device_clicked(); // the gateway, even with nothing selected
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().scheme(), QStringLiteral("https"));
        QVERIFY(catcher.urls.first().path().isEmpty());

        select("10.77.0.13");
        w->on_pushButton_Device_Restart_clicked();
        w->on_pushButton_Factory_Reset_clicked();
        // Waiting for the factory reset, the later action, and then settling lets the single
        // reboot count be exact.
        QVERIFY(sim->waitFor(DeviceSim::acted("10.77.0.13", "factory-reset")));
        sim->settle();
        QCOMPARE(sim->count(DeviceSim::acted("10.77.0.13", "reboot")), 1);
        QCOMPARE(sim->count(DeviceSim::acted("10.77.0.12", "reboot")), 0);
        for (const DeviceSim::Event &e : requests(1900))
            QCOMPARE(e["to"], QStringLiteral("239.255.255.250"));
        QVERIFY(answerer.seen().isEmpty());
    }

    // The allowed HWID range depends on the listed host name: "ast3" allows 1 to 9999 and "hse"
    // allows 1 to 99. A name holding both uses the ast3 range, so 500 passes. A name holding
    // neither shows nothing and sends nothing. Text is sent as typed, leading zeros included. A
    // value too large for an int and empty text both get the range message, not the format one.
    void hwid_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        QTest::newRow("letters") << "ast3-a" << "12a" << "Data should be in num format" << "";
        QTest::newRow("zero, ast3") << "ast3-a" << "0" << "Data should be from 1 to 9999" << "";
        QTest::newRow("leading zeros kept") << "ast3-a" << "0042" << "Settings were applied successfully" << "0042";
        QTest::newRow("too big, ast3") << "ast3-a" << "10000" << "Data should be from 1 to 9999" << "";
        QTest::newRow("does not fit an int") << "ast3-a" << "99999999999" << "Data should be from 1 to 9999" << "";
        QTest::newRow("hse range") << "hse-b" << "100" << "Data should be from 1 to 99" << "";
        QTest::newRow("hse ok") << "hse-b" << "99" << "Settings were applied successfully" << "99";
        QTest::newRow("both: ast3 wins") << "ast3hse" << "500" << "Settings were applied successfully" << "500";
        QTest::newRow("neither") << "kvm9" << "5" << "" << "";
        QTest::newRow("empty text") << "ast3-a" << "" << "Data should be from 1 to 9999" << "";
    }

    void hwid()
    {
        QFETCH(QString, host);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, sent);
        // The host name comes last on the line, so a value such as "ast3-a" is the whole host=
        // field.
        listed(1, {QStringLiteral("board ip=10.77.0.12 type=RX serial=BRS10012 host=") + host}, 1);
        ModalAnswerer answerer;
        select("10.77.0.12");
        child<QLineEdit>(*w, "lineEdit_Apply_HWID")->setText(text);
        w->on_pushButton_Apply_HWID_clicked();
        QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        sim->settle();
        const QList<DeviceSim::Event> acts = sim->matching(DeviceSim::acted("10.77.0.12", "hwid"));
        // When nothing should be sent, no datagram at all may reach port 1900; otherwise the one
        // HWID action carries the typed text and went to the group.
        if (sent.isEmpty()) {
            QVERIFY(requests(1900).isEmpty());
        } else {
            QCOMPARE(acts.size(), 1);
            QCOMPARE(acts.first()["value"], sent);
            QCOMPARE(requests(1900).first()["to"], QStringLiteral("239.255.255.250"));
        }
        // The field keeps what was typed in every case, whether accepted or refused.
        QCOMPARE(child<QLineEdit>(*w, "lineEdit_Apply_HWID")->text(), text);
    }

    // With no row selected, "x1" still gets the format message, so the format check runs before
    // the selection matters. "12" passes that check but then shows no box and sends nothing.
    void hwidWithoutSelection()
    {
        listed(1, {QStringLiteral("board ip=10.77.0.12 host=ast3 type=RX serial=BRS10012")}, 1);
        ModalAnswerer answerer;
        child<QLineEdit>(*w, "lineEdit_Apply_HWID")->setText("x1");
        w->on_pushButton_Apply_HWID_clicked();
        child<QLineEdit>(*w, "lineEdit_Apply_HWID")->setText("12");
        w->on_pushButton_Apply_HWID_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Data should be in num format"});
        sim->settle();
        QVERIFY(requests(1900).isEmpty());
    }
};

// QTEST_MAIN with QtWidgets included creates the QApplication that the window needs.
QTEST_MAIN(TestBoardCommands)
#include "test_board_commands.moc"
