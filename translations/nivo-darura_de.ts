<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AddressingCheck</name>
    <message>
        <location filename="../cli/addressing_check.cpp" line="+48"/>
        <source>it</source>
        <translation>der Wert</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> (%1 is kept as the unit holds it; give it)</source>
        <translation> (%1 bleibt, wie im Gerät gespeichert; geben Sie einen Wert an)</translation>
    </message>
</context>
<context>
    <name>AddressingFields</name>
    <message>
        <location filename="../gui/addressing_fields.cpp" line="+134"/>
        <source>IP address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Subnet mask</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 %2: %3.
Nothing was sent.</source>
        <translation>%1 %2: %3.
Es wurde nichts gesendet.</translation>
    </message>
</context>
<context>
    <name>ApplyCommand</name>
    <message>
        <location filename="../cli/commands/apply.cpp" line="+42"/>
        <source>apply: show what would change, write nothing.</source>
        <translation>apply: zeigen, was sich ändern würde, nichts schreiben.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>apply: list every error of the plan, send nothing.</source>
        <translation>apply: alle Fehler des Plans auflisten, nichts senden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>apply takes --dry-run or --check, not both</source>
        <translation>apply akzeptiert --dry-run oder --check, nicht beides</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>apply takes --watch or --check, not both</source>
        <translation>apply akzeptiert --watch oder --check, nicht beides</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+154"/>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <location line="-150"/>
        <source>cannot read the plan %1: %2</source>
        <translation>der Plan %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> (and %1 more; apply --check lists them all)</source>
        <translation> (und %1 weitere; apply --check listet alle auf)</translation>
    </message>
    <message>
        <location line="+129"/>
        <source>%1 planned, %2 unchanged, %3 failed</source>
        <translation>%1 geplant, %2 unverändert, %3 fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 done, %2 unchanged, %3 failed</source>
        <translation>%1 erledigt, %2 unverändert, %3 fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1: %2 units, no errors</source>
        <translation>%1: %2 Geräte, keine Fehler</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: %2 errors</source>
        <translation>%1: %2 Fehler</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <location filename="../gui/batch_run.cpp" line="+84"/>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
</context>
<context>
    <name>Change_credentials_Dialog</name>
    <message>
        <location filename="../gui/change_credentials_dialog.ui" line="+17"/>
        <source>Dialog</source>
        <translation>Zugangsdaten ändern</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Update Access Credentials</source>
        <translation>Zugangsdaten ändern</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Current username:</source>
        <translation>Aktueller Benutzername:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Current username</source>
        <translation>Aktueller Benutzername</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Current password:</source>
        <translation>Aktuelles Passwort:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Current password</source>
        <translation>Aktuelles Passwort</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>New username:</source>
        <translation>Neuer Benutzername:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>New username</source>
        <translation>Neuer Benutzername</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>New password:</source>
        <translation>Neues Passwort:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <location filename="../gui/change_credentials_dialog.cpp" line="+52"/>
        <location line="+16"/>
        <source>Bad cradentials</source>
        <translation>Falsche Anmeldedaten</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+14"/>
        <source>Username or password is too long</source>
        <translation>Benutzername oder Passwort ist zu lang</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Credentials updated successfully</source>
        <translation>Zugangsdaten erfolgreich geändert</translation>
    </message>
</context>
<context>
    <name>CliCommand</name>
    <message>
        <location filename="../cli/cli_command.cpp" line="+62"/>
        <source>%1: not supported by %2</source>
        <translation>%1: von %2 nicht unterstützt</translation>
    </message>
    <message>
        <location filename="../cli/commands/apply.cpp" line="-207"/>
        <source>a plan</source>
        <translation>einen Plan</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>provision the units a plan names</source>
        <translation>die Geräte eines Plans einrichten</translation>
    </message>
    <message>
        <location filename="../cli/commands/credentials.cpp" line="+20"/>
        <location filename="../cli/commands/factory_reset.cpp" line="+19"/>
        <location filename="../cli/commands/restart.cpp" line="+17"/>
        <location filename="../cli/commands/set.cpp" line="+21"/>
        <source>a unit</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>new user name and password</source>
        <translation>neuer Benutzername und neues Passwort</translation>
    </message>
    <message>
        <location filename="../cli/commands/discover.cpp" line="+19"/>
        <source>list the devices that answer</source>
        <translation>die antwortenden Geräte auflisten</translation>
    </message>
    <message>
        <location filename="../cli/commands/factory_reset.cpp" line="+2"/>
        <source>reset each unit to factory settings</source>
        <translation>jedes Gerät auf Werkseinstellungen zurücksetzen</translation>
    </message>
    <message>
        <location filename="../cli/commands/pair.cpp" line="+23"/>
        <source>two boards</source>
        <translation>zwei Boards</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pair two boards as heads</source>
        <translation>zwei Boards als Köpfe koppeln</translation>
    </message>
    <message>
        <location filename="../cli/commands/restart.cpp" line="+1"/>
        <source>restart each unit</source>
        <translation>jedes Gerät neu starten</translation>
    </message>
    <message>
        <location filename="../cli/commands/set.cpp" line="+1"/>
        <source>change what the options name</source>
        <translation>ändern, was die Optionen angeben</translation>
    </message>
    <message>
        <location filename="../cli/commands/show.cpp" line="+26"/>
        <source>a unit or --all</source>
        <translation>ein Gerät oder --all</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>units&apos; settings</source>
        <translation>Einstellungen der Geräte</translation>
    </message>
    <message>
        <location filename="../cli/commands/unpair.cpp" line="+21"/>
        <source>a board</source>
        <translation>ein Board</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>split a board from its partner</source>
        <translation>ein Board von seinem Partner trennen</translation>
    </message>
</context>
<context>
    <name>CliOutput</name>
    <message>
        <location filename="../cli/output.cpp" line="+72"/>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>FAMILY</source>
        <translation>FAMILIE</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+15"/>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+14"/>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>TYPE</source>
        <translation>TYP</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SERIAL ID</source>
        <translation>SERIENNUMMER</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ROLE</source>
        <translation>ROLLE</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PAIRED WITH</source>
        <translation>GEKOPPELT MIT</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>UNIT</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RESULT</source>
        <translation>ERGEBNIS</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DETAILS</source>
        <translation>DETAILS</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>MASK</source>
        <translation>MASKE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GATEWAY</source>
        <translation>GATEWAY</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BAUD</source>
        <translation>BAUD</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FLOW</source>
        <translation>FLUSS</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>WORK MODE</source>
        <translation>BETRIEBSART</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> (not one the program writes)</source>
        <translation> (keine, die das Programm schreibt)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>address</source>
        <translation>adresse</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>mac</source>
        <translation>mac</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>dhcp</source>
        <translation>dhcp</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ip</source>
        <translation>ip</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>mask</source>
        <translation>maske</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gateway</source>
        <translation>gateway</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>baud</source>
        <translation>baudrate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flow</source>
        <translation>fluss</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>work_mode</source>
        <translation>betriebsart</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>planned</source>
        <translation>geplant</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>unchanged</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>main</source>
        <translation>Hauptkopf</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>secondary</source>
        <translation>Zweitkopf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/command_line.cpp" line="+42"/>
        <source>
Environment:
  NIVO_DARURA_DEFAULT_CREDENTIAL  The factory user name and password (one
                                  text, at most 6 bytes) a Corvanta unit is
                                  first tried with.
  QT_LOGGING_RULES                Diagnostics on standard error, e.g.
                                  &quot;darura.*.debug=true&quot;. Categories:
                                  darura.net, darura.text, darura.hex,
                                  darura.discovery.
</source>
        <translation>
Umgebung:
  NIVO_DARURA_DEFAULT_CREDENTIAL  Werksbenutzername und -passwort (ein Text,
                                  höchstens 6 Byte), mit dem ein Corvanta-Gerät
                                  zuerst versucht wird.
  QT_LOGGING_RULES                Diagnosemeldungen auf der Standardfehlerausgabe,
                                  z. B. &quot;darura.*.debug=true&quot;. Kategorien:
                                  darura.net, darura.text, darura.hex,
                                  darura.discovery.
</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Finds the Corvanta, VORTELAN and TELVO/QDX devices on the local network and configures them.</source>
        <translation>Findet die Corvanta-, VORTELAN- und TELVO/QDX-Geräte im lokalen Netz und konfiguriert sie.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows this help and exits.</source>
        <translation>Zeigt diese Hilfe und beendet das Programm.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shows the version and exits.</source>
        <translation>Zeigt die Version und beendet das Programm.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
Mehr Informationen mit &apos;%1 --help&apos;.
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: unexpected argument &apos;%2&apos;
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: unerwartetes Argument &apos;%2&apos;
Mehr Informationen mit &apos;%1 --help&apos;.
</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Usage: %1 [options]</source>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
</context>
<context>
    <name>CredentialsCommand</name>
    <message>
        <location filename="../cli/commands/credentials.cpp" line="+6"/>
        <source>credentials: the new user name.</source>
        <translation>credentials: der neue Benutzername.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>credentials: read the new password from FILE.</source>
        <translation>credentials: liest das neue Passwort aus FILE.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>credentials needs --new-user NAME</source>
        <translation>credentials braucht --new-user NAME</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>New password for %1: </source>
        <translation>Neues Passwort für %1: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The new password again: </source>
        <translation>Neues Passwort wiederholen: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>new password</source>
        <translation>neues Passwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>new credentials</source>
        <translation>neue Zugangsdaten</translation>
    </message>
</context>
<context>
    <name>CredentialsFile</name>
    <message>
        <location filename="../cli/credentials_file.cpp" line="+38"/>
        <source>cannot read --credentials %1: %2</source>
        <translation>--credentials %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--credentials %1 is readable by group or others: chmod 600 it first</source>
        <translation>--credentials %1 ist für Gruppe oder andere lesbar: führen Sie zuerst chmod 600 darauf aus</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>--credentials %1, line %2: %3</source>
        <translation>--credentials %1, Zeile %2: %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>not MAC-or-*,user,password</source>
        <translation>nicht im Format MAC-oder-*,user,password</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>a second * line</source>
        <translation>eine zweite *-Zeile</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the first field is neither a MAC nor *</source>
        <translation>das erste Feld ist weder eine MAC noch *</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a second line for %1</source>
        <translation>eine zweite Zeile für %1</translation>
    </message>
</context>
<context>
    <name>CredentialsPanel</name>
    <message>
        <location filename="../gui/credentials_panel.ui" line="+48"/>
        <source>Update 
Access Credentials</source>
        <translation>Zugangsdaten
ändern</translation>
    </message>
    <message>
        <location filename="../gui/credentials_panel.cpp" line="+14"/>
        <source>Changes the user name and password stored in the chosen unit</source>
        <translation>Ändert den im gewählten Gerät gespeicherten Benutzernamen und das Passwort</translation>
    </message>
</context>
<context>
    <name>Credentials_dialog</name>
    <message>
        <location filename="../gui/credentials_dialog.ui" line="+17"/>
        <source>Dialog</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>NIVO-Darura Login</source>
        <translation>NIVO-Darura-Anmeldung</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Enter the login credentials below</source>
        <translation>Geben Sie unten die Anmeldedaten ein</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Username:  </source>
        <translation>Benutzername:  </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <location filename="../gui/credentials_dialog.cpp" line="+24"/>
        <source>Credentials</source>
        <translation>Anmeldedaten</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Bad credentials</source>
        <translation>Falsche Anmeldedaten</translation>
    </message>
</context>
<context>
    <name>DeviceFamily</name>
    <message>
        <location filename="../core/devices/corvanta_family.cpp" line="+61"/>
        <source>Corvanta Devices</source>
        <translation>Corvanta-Geräte</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../core/devices/telvo_family.cpp" line="+27"/>
        <location filename="../core/devices/vortelan_family.cpp" line="+54"/>
        <source>Device IP</source>
        <translation>Geräte-IP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device Name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <location filename="../core/devices/telvo_family.cpp" line="-3"/>
        <source>TELVO/QDX</source>
        <translation>TELVO/QDX</translation>
    </message>
    <message>
        <location filename="../core/devices/vortelan_family.cpp" line="-4"/>
        <source>VORTELAN Devices</source>
        <translation>VORTELAN-Geräte</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serial ID</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paired</source>
        <translation>Gekoppelt</translation>
    </message>
</context>
<context>
    <name>DeviceTableActions</name>
    <message>
        <location filename="../gui/device_table_actions.cpp" line="+70"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export…</source>
        <translation>Exportieren …</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Export devices</source>
        <translation>Geräte exportieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>devices.csv</source>
        <translation>geraete.csv</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>1 device exported to %1</source>
        <translation>1 Gerät nach %1 exportiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 devices exported to %2</source>
        <translation>%1 Geräte nach %2 exportiert</translation>
    </message>
</context>
<context>
    <name>DiscoverCommand</name>
    <message>
        <location filename="../cli/commands/discover.cpp" line="+13"/>
        <source>searching %1 for %2</source>
        <translation>Suche nach %1, %2 lang</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>DiscoverRun</name>
    <message>
        <location filename="../cli/discover_run.cpp" line="+93"/>
        <source>%1: port %2 is in use, by another run or program: waiting up to %3 s for it</source>
        <translation>%1: Port %2 ist von einem anderen Lauf oder Programm belegt: warte bis zu %3 s darauf</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+3"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>1 device found</source>
        <translation>1 Gerät gefunden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 devices found</source>
        <translation>%1 Geräte gefunden</translation>
    </message>
</context>
<context>
    <name>FactoryCredential</name>
    <message>
        <location filename="../frontend/factory_credential.cpp" line="+17"/>
        <source>%1 is longer than %2 bytes and is ignored; using the built-in default.</source>
        <translation>%1 ist länger als %2 Byte und wird ignoriert; es gilt der eingebaute Standardwert.</translation>
    </message>
</context>
<context>
    <name>FactoryResetCommand</name>
    <message>
        <location filename="../cli/commands/factory_reset.cpp" line="+6"/>
        <source>factory-reset: yes, reset them.</source>
        <translation>factory-reset: ja, die Geräte zurücksetzen.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>factory-reset erases the units&apos; settings: give --yes to go ahead</source>
        <translation>factory-reset löscht die Einstellungen der Geräte: geben Sie --yes an, um fortzufahren</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <location filename="../frontend/failure_text.cpp" line="+32"/>
        <source> on </source>
        <translation> auf </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Select device</source>
        <translation>Wählen Sie ein Gerät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hostname is empty</source>
        <translation>Der Hostname ist leer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select IP allocation</source>
        <translation>Wählen Sie die IP-Vergabe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error in applying IP</source>
        <translation>Fehler beim Übernehmen der IP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data should be in num format</source>
        <translation>Die Angabe muss eine Zahl sein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data should be from 1 to %1</source>
        <translation>Die Angabe muss zwischen 1 und %1 liegen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A HWID can only be set on ast3 and hse boards</source>
        <translation>Eine HWID lässt sich nur auf ast3- und hse-Boards setzen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter name</source>
        <translation>Geben Sie einen Namen ein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select work mode</source>
        <translation>Wählen Sie eine Betriebsart</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select baudrate and flow control</source>
        <translation>Wählen Sie Baudrate und Flusssteuerung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Username is too long</source>
        <translation>Der Benutzername ist zu lang</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Password is too long</source>
        <translation>Das Passwort ist zu lang</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter username</source>
        <translation>Geben Sie einen Benutzernamen ein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter password</source>
        <translation>Geben Sie ein Passwort ein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name is too long</source>
        <translation>Der Name ist zu lang</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Heads without an IPv4 address cannot be paired or unpaired</source>
        <translation>Köpfe ohne IPv4-Adresse lassen sich weder koppeln noch entkoppeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The subnet mask is not valid</source>
        <translation>Die Subnetzmaske ist ungültig</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This IP address cannot be given to a device</source>
        <translation>Diese IP-Adresse kann keinem Gerät gegeben werden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The IP address is the network or broadcast address of its subnet</source>
        <translation>Die IP-Adresse ist die Netz- oder Broadcast-Adresse ihres Subnetzes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The gateway is outside the device&apos;s subnet</source>
        <translation>Das Gateway liegt außerhalb des Subnetzes des Geräts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The gateway cannot be the device&apos;s own address</source>
        <translation>Das Gateway kann nicht die eigene Adresse des Geräts sein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The text contains control characters</source>
        <translation>Der Text enthält Steuerzeichen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hostname &quot;all&quot; names every board; give the board a name of its own first</source>
        <translation>Der Hostname &quot;all&quot; benennt alle Boards; geben Sie dem Board zuerst einen eigenen Namen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bad credentials</source>
        <translation>Falsche Anmeldedaten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The device did not answer</source>
        <translation>Das Gerät hat nicht geantwortet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error binding to port: %1</source>
        <translation>Fehler beim Binden an Port %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Error joining multicast group: 239.255.255.250</source>
        <translation>Fehler beim Beitritt zur Multicast-Gruppe 239.255.255.250</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No usable network interface was found</source>
        <translation>Es wurde keine nutzbare Netzwerkschnittstelle gefunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The request could not be sent</source>
        <translation>Die Anfrage konnte nicht gesendet werden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The device does not support this command</source>
        <translation>Das Gerät unterstützt diesen Befehl nicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The command was cancelled</source>
        <translation>Der Befehl wurde abgebrochen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No such device</source>
        <translation>Kein solches Gerät</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The search went on from the other addresses; devices reached only through %1 are not listed. </source>
        <translation>Die Suche lief über die anderen Adressen weiter; Geräte, die nur über %1 erreichbar sind, fehlen in der Liste. </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Another program, or another copy of NIVO Darura, is using port %1%2. </source>
        <translation>Ein anderes Programm oder eine weitere Instanz von NIVO Darura belegt Port %1%2. </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Close it and search again.</source>
        <translation>Schließen Sie es und suchen Sie erneut.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Connect this computer to the devices&apos; network and search again.</source>
        <translation>Verbinden Sie diesen Computer mit dem Netz der Geräte und suchen Sie erneut.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 not searched: port %2 %3</source>
        <translation>%1 nicht durchsucht: Port %2 %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>in use</source>
        <translation>belegt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>could not be bound</source>
        <translation>konnte nicht gebunden werden</translation>
    </message>
    <message>
        <location line="+15"/>
        <source> and %1 other addresses</source>
        <translation> und %1 weiteren Adressen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Too many replies from %1: some were ignored</source>
        <translation>Zu viele Antworten von %1: einige wurden ignoriert</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>More than %1 devices answered: some were ignored</source>
        <translation>Mehr als %1 Geräte haben geantwortet: einige wurden ignoriert</translation>
    </message>
</context>
<context>
    <name>HeadModePanel</name>
    <message>
        <location filename="../gui/head_mode_panel.ui" line="+54"/>
        <source>Pair Mode</source>
        <translation>Koppeln</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Unpair Mode</source>
        <translation>Entkoppeln</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Reciever</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Transmitter</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Main Head:</source>
        <translation>Hauptkopf:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Main Head</source>
        <translation>Hauptkopf</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Secondary Head:</source>
        <translation>Zweitkopf:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Secondary Head</source>
        <translation>Zweitkopf</translation>
    </message>
    <message>
        <location line="+36"/>
        <location filename="../gui/head_mode_panel.cpp" line="+143"/>
        <source>Pair</source>
        <translation>Koppeln</translation>
    </message>
    <message>
        <location filename="../gui/head_mode_panel.cpp" line="-126"/>
        <source>-Select Device-</source>
        <translation>-Gerät wählen-</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Lists the main heads that can be paired</source>
        <translation>Listet die Hauptköpfe, die sich koppeln lassen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lists the pairs that can be unpaired</source>
        <translation>Listet die Paare, die sich entkoppeln lassen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sends both heads their new serial ids through the board group, then searches again</source>
        <translation>Sendet beiden Köpfen über die Board-Gruppe ihre neuen Seriennummern und sucht dann erneut</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Unpair</source>
        <translation>Entkoppeln</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Settings were applied successfully</source>
        <translation>Die Einstellungen wurden übernommen</translation>
    </message>
</context>
<context>
    <name>HwidPanel</name>
    <message>
        <location filename="../gui/hwid_panel.ui" line="+17"/>
        <source>HWID:</source>
        <translation>HWID:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>HWID</source>
        <translation>HWID</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Apply HWID</source>
        <translation>HWID übernehmen</translation>
    </message>
    <message>
        <location filename="../gui/hwid_panel.cpp" line="+14"/>
        <source>Sends the hardware id typed here to the chosen board</source>
        <translation>Sendet die hier eingegebene Hardware-ID an das gewählte Board</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Settings were applied successfully</source>
        <translation>Die Einstellungen wurden übernommen</translation>
    </message>
</context>
<context>
    <name>NIVO_Darura</name>
    <message>
        <location filename="../gui/nivo_darura.ui" line="+10"/>
        <source>NIVO_Darura</source>
        <translation>NIVO_Darura</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <location line="+55"/>
        <location filename="../gui/nivo_darura.cpp" line="+206"/>
        <source>Search Device</source>
        <translation>Geräte suchen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Loading...</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Open Device</source>
        <translation>Gerät öffnen</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Restart Web UI</source>
        <translation>Web-Oberfläche neu starten</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Factory Reset</source>
        <translation>Werksreset</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>IP Settings</source>
        <translation>IP-Einstellungen</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>IP Allocation:</source>
        <translation>IP-Vergabe:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>IP allocation: DHCP</source>
        <translation>IP-Vergabe: DHCP</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>IP allocation: Static</source>
        <translation>IP-Vergabe: statisch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>IPv4 Address:</source>
        <translation>IPv4-Adresse:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>IPv4 Address</source>
        <translation>IPv4-Adresse</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Subnet Mask:</source>
        <translation>Subnetzmaske:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Subnet Mask</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Default Gateway:</source>
        <translation>Standard-Gateway:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Default Gateway</source>
        <translation>Standard-Gateway</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Apply IP</source>
        <translation>IP übernehmen</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Product:</source>
        <translation>Produkt:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message>
        <location filename="../gui/nivo_darura.cpp" line="-174"/>
        <source>device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>interface</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>interfaces</source>
        <translation>Schnittstellen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>NIVO Darura</source>
        <translation>NIVO Darura</translation>
    </message>
    <message>
        <location line="+98"/>
        <location line="+1"/>
        <location line="+34"/>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>Shows only the devices with this text in any column (Ctrl+F; Escape clears it)</source>
        <translation>Zeigt nur die Geräte mit diesem Text in einer Spalte (Strg+F; Escape leert das Feld)</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>Sends the addressing above to the chosen device</source>
        <translation>Sendet die obige Adressierung an das gewählte Gerät</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>opened</source>
        <translation>geöffnet</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>restarted</source>
        <translation>neu gestartet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reset</source>
        <translation>zurückgesetzt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>only new addressing (Apply IP)</source>
        <translation>nur eine neue Adressierung (IP übernehmen)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none of these commands</source>
        <translation>keinen dieser Befehle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 devices take %2; they cannot be %3 from here.</source>
        <translation>%1-Geräte nehmen %2 an; sie können von hier aus nicht %3 werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Opens the chosen device&apos;s web interface in the web browser</source>
        <translation>Öffnet die Web-Oberfläche des gewählten Geräts im Webbrowser</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Restarts the chosen device, or every selected device</source>
        <translation>Startet das gewählte Gerät oder alle markierten Geräte neu</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Resets the chosen device, or every selected device, to factory settings; asks first</source>
        <translation>Setzt das gewählte Gerät oder alle markierten Geräte auf Werkseinstellungen zurück; fragt vorher</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Asks every device of this product on the network to answer (F5)</source>
        <translation>Fordert alle Geräte dieses Produkts im Netz zur Antwort auf (F5)</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Searching for %1 devices...</source>
        <translation>Suche nach %1-Geräten …</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>No device answered</source>
        <translation>Kein Gerät hat geantwortet</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+14"/>
        <source> found</source>
        <translation> gefunden</translation>
    </message>
    <message>
        <location line="-12"/>
        <source> on </source>
        <translation> über </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 of %2 devices shown</source>
        <translation>%1 von %2 Geräten angezeigt</translation>
    </message>
    <message>
        <location line="+132"/>
        <source>Restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+25"/>
        <source>Factory reset</source>
        <translation>Werksreset</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+25"/>
        <source>Factory reset cancelled</source>
        <translation>Werksreset abgebrochen</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Error in applying IP</source>
        <translation>Fehler beim Übernehmen der IP</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Settings were applied successfully</source>
        <translation>Die Einstellungen wurden übernommen</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>No web browser could be started to open %1</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um %1 zu öffnen</translation>
    </message>
</context>
<context>
    <name>PairCommand</name>
    <message>
        <location filename="../cli/commands/pair.cpp" line="+32"/>
        <location line="+30"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>a board cannot be paired with itself</source>
        <translation>ein Board kann nicht mit sich selbst gekoppelt werden</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 is not a free main head of type %2</source>
        <translation>%1 ist kein freier Hauptkopf vom Typ %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>pairing %1 with %2</source>
        <translation>%1 wird mit %2 gekoppelt</translation>
    </message>
</context>
<context>
    <name>Plan</name>
    <message>
        <location filename="../cli/plan.cpp" line="+91"/>
        <source>text after a closing quote</source>
        <translation>Text nach einem schließenden Anführungszeichen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>a quote is never closed</source>
        <translation>ein Anführungszeichen wird nie geschlossen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>line %1, column %2 (%3)</source>
        <translation>Zeile %1, Spalte %2 (%3)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&apos;%1&apos; is not a MAC address</source>
        <translation>&apos;%1&apos; ist keine MAC-Adresse</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&apos;%1&apos; is not an IPv4 address</source>
        <translation>&apos;%1&apos; ist keine IPv4-Adresse</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&apos;%1&apos; is neither yes nor no</source>
        <translation>&apos;%1&apos; ist weder yes noch no</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&apos;%1&apos; is no baud rate (%2)</source>
        <translation>&apos;%1&apos; ist keine Baudrate (%2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&apos;%1&apos; is no flow control (%2)</source>
        <translation>&apos;%1&apos; ist keine Flusssteuerung (%2)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&apos;%1&apos; is no work mode (%2)</source>
        <translation>&apos;%1&apos; ist keine Betriebsart (%2)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>line %1 (ip, mask, gateway)</source>
        <translation>Zeile %1 (ip, mask, gateway)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>line %1 (%2)</source>
        <translation>Zeile %1 (%2)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>line %1, column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>the plan is not UTF-8 text (it looks like UTF-16); save it as CSV in UTF-8</source>
        <translation>der Plan ist kein UTF-8-Text (er sieht nach UTF-16 aus); speichern Sie ihn als CSV in UTF-8</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the plan is empty</source>
        <translation>der Plan ist leer</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>unknown column &apos;%1&apos; (the plan takes %2)</source>
        <translation>unbekannte Spalte &apos;%1&apos; (der Plan kennt %2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>column &apos;%1&apos; is named twice</source>
        <translation>Spalte &apos;%1&apos; ist zweimal genannt</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the header names no &apos;mac&apos; column</source>
        <translation>die Kopfzeile nennt keine Spalte &apos;mac&apos;</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the header names only %1 columns</source>
        <translation>die Kopfzeile nennt nur %1 Spalten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>no MAC</source>
        <translation>keine MAC</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>%1 is planned on line %2 already</source>
        <translation>%1 ist bereits in Zeile %2 geplant</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the plan names no unit</source>
        <translation>der Plan nennt kein Gerät</translation>
    </message>
</context>
<context>
    <name>RunInputs</name>
    <message>
        <location filename="../cli/run_inputs.cpp" line="+26"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Password for %1: </source>
        <translation>Passwort für %1: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>password for --user</source>
        <translation>Passwort für --user</translation>
    </message>
</context>
<context>
    <name>Runner</name>
    <message>
        <location filename="../cli/runner.cpp" line="+26"/>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>searching %1 for up to %2</source>
        <translation>Suche nach %1, bis zu %2 lang</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>port %1 is in use, by another run or program: waiting up to %2 for it</source>
        <translation>Port %1 ist von einem anderen Lauf oder Programm belegt: warte bis zu %2 darauf</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>no such unit: %1 (no %2 device answered as it)</source>
        <translation>kein solches Gerät: %1 (kein antwortendes %2-Gerät passt dazu)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 names %2 devices: %3; name one</source>
        <translation>%1 bezeichnet %2 Geräte: %3; nennen Sie eines</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>%1 is the unit %2 names already: acting on it once</source>
        <translation>%1 ist dasselbe Gerät wie %2: es wird nur einmal bearbeitet</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+69"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>nothing was written</source>
        <translation>es wurde nichts geschrieben</translation>
    </message>
</context>
<context>
    <name>Secrets</name>
    <message>
        <location filename="../cli/secrets.cpp" line="+23"/>
        <source>cannot read %1 (%2): %3</source>
        <translation>%1 kann nicht aus %2 gelesen werden: %3</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>no %1: set %2, give %3 FILE, or type it on a terminal</source>
        <translation>%1 fehlt: setzen Sie %2, geben Sie %3 FILE an oder tippen Sie es an einem Terminal ein</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the %1 was not typed the same twice</source>
        <translation>%1: die beiden Eingaben stimmen nicht überein</translation>
    </message>
</context>
<context>
    <name>SerialPortPanel</name>
    <message>
        <location filename="../gui/serial_port_panel.ui" line="+33"/>
        <source>Baudrate:</source>
        <translation>Baudrate:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Flow Control:</source>
        <translation>Flusssteuerung:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Flow Control</source>
        <translation>Flusssteuerung</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Work Mode:</source>
        <translation>Betriebsart:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Work Mode</source>
        <translation>Betriebsart</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TCP Client</source>
        <translation>TCP-Client</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>UDP Server</source>
        <translation>UDP-Server</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TCP Server</source>
        <translation>TCP-Server</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTPD Client</source>
        <translation>HTTPD-Client</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Save COM</source>
        <translation>COM speichern</translation>
    </message>
    <message>
        <location filename="../gui/serial_port_panel.cpp" line="+34"/>
        <source>Writes this baud rate, flow control and work mode to the chosen unit, or to every selected unit</source>
        <translation>Schreibt Baudrate, Flusssteuerung und Betriebsart in das gewählte Gerät oder in alle markierten Geräte</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Select baudrate and flow control</source>
        <translation>Wählen Sie Baudrate und Flusssteuerung</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+2"/>
        <source>Serial settings</source>
        <translation>Serielle Einstellungen</translation>
    </message>
</context>
<context>
    <name>SetCommand</name>
    <message>
        <location filename="../cli/commands/set.cpp" line="+7"/>
        <source>set: take the address by DHCP.</source>
        <translation>set: Adresse per DHCP beziehen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>set: static address.</source>
        <translation>set: statische Adresse.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>set: subnet mask.</source>
        <translation>set: Subnetzmaske.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>set: default gateway.</source>
        <translation>set: Standard-Gateway.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>set: the unit&apos;s name.</source>
        <translation>set: Name des Geräts.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>set: 9600 or 115200.</source>
        <translation>set: 9600 oder 115200.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>set: none, hardware or rs485.</source>
        <translation>set: none, hardware oder rs485.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>set: 0 to 4.</source>
        <translation>set: 0 bis 4.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>set: a board&apos;s hardware id.</source>
        <translation>set: Hardware-ID eines Boards.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--dhcp and a static address at once</source>
        <translation>--dhcp und eine statische Adresse zugleich</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--%1 takes an IPv4 address, not &apos;%2&apos;</source>
        <translation>--%1 erwartet eine IPv4-Adresse, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>--name: %1</source>
        <translation>--name: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--baud takes %1</source>
        <translation>--baud erwartet %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--flow takes %1</source>
        <translation>--flow erwartet %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--work-mode takes %1</source>
        <translation>--work-mode erwartet %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--hwid takes a number</source>
        <translation>--hwid erwartet eine Zahl</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>set needs something to change (--dhcp, --ip, --name, --baud, --hwid, ...)</source>
        <translation>set erwartet mindestens eine Änderung (--dhcp, --ip, --name, --baud, --hwid, ...)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>set on %1 needs --ip (a board keeps the mask and gateway it reported)</source>
        <translation>set für %1 erwartet --ip (ein Board behält die gemeldete Maske und das gemeldete Gateway)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>set on %1 needs --ip, --mask and --gateway (the device reports none of them)</source>
        <translation>set für %1 erwartet --ip, --mask und --gateway (das Gerät meldet keinen dieser Werte)</translation>
    </message>
</context>
<context>
    <name>ShowCommand</name>
    <message>
        <location filename="../cli/commands/show.cpp" line="+6"/>
        <source>show: every unit that answers.</source>
        <translation>show: jedes Gerät, das antwortet.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>show takes units or --all, not both</source>
        <translation>show nimmt Geräte oder --all, nicht beides</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>show needs a unit or --all</source>
        <translation>show braucht ein Gerät oder --all</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>UnitChanges</name>
    <message>
        <location filename="../cli/unit_changes.cpp" line="+64"/>
        <source>a name cannot be empty</source>
        <translation>ein Name darf nicht leer sein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a name takes at most %1 bytes</source>
        <translation>ein Name hat höchstens %1 Byte</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> (NUL, line breaks, escapes, ...)</source>
        <translation> (NUL, Zeilenumbrüche, Escape-Sequenzen, ...)</translation>
    </message>
</context>
<context>
    <name>UnitNamePanel</name>
    <message>
        <location filename="../gui/unit_name_panel.ui" line="+16"/>
        <source>Enter new name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../gui/unit_name_panel.cpp" line="+48"/>
        <location line="+12"/>
        <source>New name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Apply Name</source>
        <translation>Name übernehmen</translation>
    </message>
    <message>
        <location filename="../gui/unit_name_panel.cpp" line="-44"/>
        <source>Writes the name typed here into the chosen unit</source>
        <translation>Schreibt den hier eingegebenen Namen in das gewählte Gerät</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>New name &quot;%1&quot;</source>
        <translation>Neuer Name &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>UnitSteps</name>
    <message>
        <location filename="../cli/unit_steps.cpp" line="+37"/>
        <source>the unit&apos;s work mode %1 is not one the program writes; give one</source>
        <translation>die Betriebsart %1 des Geräts kann das Programm nicht schreiben; geben Sie eine an</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>work mode %1 is not one the program writes (the unit reports %2)</source>
        <translation>Betriebsart %1 kann das Programm nicht schreiben (das Gerät meldet %2)</translation>
    </message>
</context>
<context>
    <name>UnpairCommand</name>
    <message>
        <location filename="../cli/commands/unpair.cpp" line="+32"/>
        <source>%1 is not paired</source>
        <translation>%1 ist nicht gekoppelt</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>unpairing %1 and %2</source>
        <translation>%1 und %2 werden entkoppelt</translation>
    </message>
</context>
<context>
    <name>WatchRun</name>
    <message>
        <location filename="../cli/watch_run.cpp" line="+40"/>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>watching %1 for %2 units of the plan, probing every %3%4</source>
        <translation>warte auf %2 Geräte des Plans (%1), Abfrage alle %3%4</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> for up to %1</source>
        <translation> für höchstens %1</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>%1 answered from %2 after %3</source>
        <translation>%1 hat nach %3 von %2 geantwortet</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>%1 done after %2 (%3 of %4)</source>
        <translation>%1 erledigt nach %2 (%3 von %4)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 failed: %2; tried again when it answers again</source>
        <translation>%1 fehlgeschlagen: %2; neuer Versuch, sobald es wieder antwortet</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 failed: %2; given up</source>
        <translation>%1 fehlgeschlagen: %2; aufgegeben</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>finishing the %1 units under way (Ctrl+C again to leave them as they are)</source>
        <translation>die %1 laufenden Geräte werden noch fertig bearbeitet (erneut Strg+C, um sie so zu lassen, wie sie sind)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>every unit of the plan answered</source>
        <translation>alle Geräte des Plans haben geantwortet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the timeout came</source>
        <translation>das Zeitlimit ist abgelaufen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the search could not run</source>
        <translation>die Suche konnte nicht ausgeführt werden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 done, %2 failed, %3 never seen</source>
        <translation>%1 erledigt, %2 fehlgeschlagen, %3 nie gesehen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, %1 unfinished</source>
        <translation>, %1 nicht abgeschlossen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>watch ended after %1 (%2): %3</source>
        <translation>Beobachtung nach %1 beendet (%2): %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>never seen: %1</source>
        <translation>nie gesehen: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unfinished: %1</source>
        <translation>nicht abgeschlossen: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>apply: provision each unit as it answers.</source>
        <translation>apply: richtet jedes Gerät ein, sobald es antwortet.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>apply --watch: stop after SECONDS.</source>
        <translation>apply --watch: endet nach SECONDS.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--timeout goes with --watch</source>
        <translation>--timeout gehört zu --watch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--watch writes as units answer; it does not go with --dry-run</source>
        <translation>--watch schreibt, sobald Geräte antworten; es passt nicht zu --dry-run</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--timeout takes seconds, more than 0 and at most 86400</source>
        <translation>--timeout nimmt Sekunden, mehr als 0 und höchstens 86400</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <location filename="../cli/cli_options.cpp" line="+26"/>
        <source>
Commands:
%1

UNIT is an IPv4 address, a MAC (aa:bb:cc:dd:ee:ff, aa-bb-cc-dd-ee-ff,
aabb.ccdd.eeff or aabbccddeeff) or a board&apos;s host name. It is found by a
discovery of the family (--family, %2 unless told; boards for pair
and unpair).

set takes --dhcp, or any of --ip, --mask and --gateway (one left out stays
as the unit holds it); --name; any of --baud, --flow and --work-mode (the
others are read from the unit); --hwid for a board.

A plan is CSV whose header names mac and any of ip, mask, gateway, dhcp,
name, baud, flow and work_mode; an empty cell leaves that setting alone.
apply --watch probes every 1.5 s (--wait, when shorter) and provisions each
unit as it answers, once; it ends when all are done (0), or at --timeout or
on Ctrl+C (1), naming the units never seen.

Environment:
  NIVO_DARURA_PASSWORD            the password for --user
  NIVO_DARURA_NEW_PASSWORD        the new password for credentials
  NIVO_DARURA_DEFAULT_CREDENTIAL  the factory credential tried without --user
  QT_LOGGING_RULES                diagnostics on stderr, e.g. &quot;darura.*.debug=true&quot;
                                  (darura.net, darura.text, darura.hex,
                                  darura.discovery)
--password-file and --new-password-file come before their variable; without
either, the password is asked for on the terminal, without echo. A password
is never an argument. --credentials FILE gives a pair per unit: lines
MAC-or-*,user,password, tried on a unit in turn (its own line, the * line,
the factory pair); the file must not be readable by group or others.

A run that finds port 1888 held by another waits for it up to --port-wait.
&apos;nivo-darura-cli COMMAND --help&apos; shows one command&apos;s usage and options.

A UNIT that fits several devices is refused, naming them; an address or
host name is resolved after the whole --wait, a MAC as soon as it answers.
An addressing that cannot work and a name with control characters are
usage errors, refused before anything is written.

Output: JSON results that failed carry error_code: not_found, ambiguous,
bad_credentials, no_answer, unsupported, invalid or port_busy. discover
gives boards role and paired_with.

Exit status: 0 success, 1 a device failed, refused, was not found or was
not one, 2 a usage error.
</source>
        <translation>
Befehle:
%1

UNIT ist eine IPv4-Adresse, eine MAC (aa:bb:cc:dd:ee:ff, aa-bb-cc-dd-ee-ff,
aabb.ccdd.eeff oder aabbccddeeff) oder der Hostname eines Boards. Das Gerät
wird durch eine Suche in der Familie gefunden (--family, ohne Angabe %2;
bei pair und unpair Boards).

set nimmt --dhcp oder beliebige von --ip, --mask und --gateway (was fehlt,
bleibt, wie es im Gerät steht); --name; beliebige von --baud, --flow und
--work-mode (die übrigen werden aus dem Gerät gelesen); --hwid für ein Board.

Ein Plan ist eine CSV-Datei, deren Kopfzeile mac und beliebige von ip, mask,
gateway, dhcp, name, baud, flow und work_mode nennt; eine leere Zelle lässt
diese Einstellung unverändert. apply --watch fragt alle 1,5 s nach (--wait,
wenn kürzer) und richtet jedes Gerät einmal ein, sobald es antwortet; es
endet, wenn alle erledigt sind (0), oder bei --timeout oder Strg+C (1) und
nennt dann die Geräte, die nie geantwortet haben.

Umgebung:
  NIVO_DARURA_PASSWORD            das Passwort für --user
  NIVO_DARURA_NEW_PASSWORD        das neue Passwort für credentials
  NIVO_DARURA_DEFAULT_CREDENTIAL  die ohne --user versuchten Werkszugangsdaten
  QT_LOGGING_RULES                Diagnose auf stderr, z. B.
                                  &quot;darura.*.debug=true&quot; (darura.net,
                                  darura.text, darura.hex, darura.discovery)
--password-file und --new-password-file haben Vorrang vor ihrer Variablen;
ohne beide wird das Passwort am Terminal ohne Echo abgefragt. Ein Passwort
ist nie ein Argument. --credentials FILE gibt ein Paar je Gerät an: Zeilen
MAC-or-*,user,password, an einem Gerät der Reihe nach versucht (seine eigene
Zeile, die *-Zeile, das Werkspaar); die Datei darf für Gruppe und andere
nicht lesbar sein.

Findet ein Lauf Port 1888 anderweitig belegt, wartet er bis zu --port-wait.
&apos;nivo-darura-cli COMMAND --help&apos; zeigt Aufruf und Optionen eines Befehls.

Eine UNIT-Angabe, die auf mehrere Geräte passt, wird abgelehnt, und die
Geräte werden genannt; eine Adresse oder ein Hostname wird nach der ganzen
--wait-Zeit aufgelöst, eine MAC, sobald sie antwortet. Eine Adressierung,
die nicht funktionieren kann, und ein Name mit Steuerzeichen sind
Aufruffehler und werden abgelehnt, bevor etwas geschrieben wird.

Ausgabe: Fehlgeschlagene JSON-Ergebnisse tragen error_code: not_found,
ambiguous, bad_credentials, no_answer, unsupported, invalid oder port_busy.
discover gibt für Boards role und paired_with aus.

Exit-Status: 0 Erfolg, 1 ein Gerät ist fehlgeschlagen, wurde abgelehnt,
wurde nicht gefunden oder war keines, 2 ein Aufruffehler.
</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Usage: %1 %2 [options]</source>
        <translation>Aufruf: %1 %2 [Optionen]</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
Mehr Informationen mit &apos;%1 --help&apos;.
</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Finds and configures NIVO Corvanta units, VORTELAN boards and TELVO/QDX devices on the local network.</source>
        <translation>Findet und konfiguriert NIVO-Corvanta-Geräte, VORTELAN-Boards und TELVO/QDX-Geräte im lokalen Netz.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (discover: also all).</source>
        <translation>%1 (discover: auch all).</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>table (default), json or csv.</source>
        <translation>table (Standard), json oder csv.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>How long a discovery listens (default 2).</source>
        <translation>Wie lange eine Suche auf Antworten wartet (Standard 2).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Log in as NAME instead of the factory user.</source>
        <translation>Als NAME statt als Werksbenutzer anmelden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Read the password for --user from FILE.</source>
        <translation>Das Passwort für --user aus FILE lesen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>How long to wait for a port another run holds (default 10).</source>
        <translation>Wie lange auf einen von einem anderen Lauf belegten Port gewartet wird (Standard 10).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Log in with the pairs of FILE (lines MAC-or-*,user,password; mode 600).</source>
        <translation>Mit den Paaren aus FILE anmelden (Zeilen MAC-or-*,user,password; Modus 600).</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Usage: %1 COMMAND [ARGUMENTS] [options]</source>
        <translation>Aufruf: %1 COMMAND [ARGUMENTS] [Optionen]</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 needs %2</source>
        <translation>%1 erwartet %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 takes no argument &apos;%2&apos;</source>
        <translation>%1 akzeptiert kein Argument &apos;%2&apos;</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 takes no --%2</source>
        <translation>%1 akzeptiert kein --%2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&apos;%1&apos; is no IPv4 address, MAC or host name</source>
        <translation>&apos;%1&apos; ist weder IPv4-Adresse noch MAC noch Hostname</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: no family has it</source>
        <translation>%1: keine Familie kennt diesen Befehl</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>unknown family &apos;%1&apos; (%2%3)</source>
        <translation>unbekannte Familie &apos;%1&apos; (%2%3)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> or all</source>
        <translation> oder all</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>unknown format &apos;%1&apos; (table, json or csv)</source>
        <translation>unbekanntes Format &apos;%1&apos; (table, json oder csv)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--wait takes seconds, more than 0 and at most 3600</source>
        <translation>--wait erwartet Sekunden, mehr als 0 und höchstens 3600</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--port-wait takes seconds, at least 0 and at most 3600</source>
        <translation>--port-wait erwartet Sekunden, mindestens 0 und höchstens 3600</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--user needs a name</source>
        <translation>--user erwartet einen Namen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--password-file is the password of --user</source>
        <translation>--password-file ist das Passwort für --user</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--credentials needs a file</source>
        <translation>--credentials erwartet eine Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--user and --credentials exclude each other: give the pair a line of the file</source>
        <translation>--user und --credentials schließen sich aus: tragen Sie das Paar als Zeile in die Datei ein</translation>
    </message>
</context>
<context>
    <name>commandtext</name>
    <message>
        <location filename="../gui/command_text.cpp" line="+22"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 sent to %2</source>
        <translation>%1 an %2 gesendet</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 not sent to %2: %3</source>
        <translation>%1 nicht an %2 gesendet: %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reset %1 to factory settings? Its addressing, name and credentials are lost.</source>
        <translation>%1 auf Werkseinstellungen zurücksetzen? Adressierung, Name und Zugangsdaten gehen verloren.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Factory reset not sent: %1 is no longer chosen</source>
        <translation>Werksreset nicht gesendet: %1 ist nicht mehr gewählt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reset %1 devices to factory settings? Their addressing, name and credentials are lost.</source>
        <translation>%1 Geräte auf Werkseinstellungen zurücksetzen? Adressierung, Name und Zugangsdaten gehen verloren.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Factory reset not sent: the selection changed</source>
        <translation>Werksreset nicht gesendet: die Auswahl hat sich geändert</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: %2 of %3 devices done</source>
        <translation>%1: %2 von %3 Geräten erledigt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 sent to %2 of %3 devices</source>
        <translation>%1 an %2 von %3 Geräten gesendet</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: done on %2 of %3 devices</source>
        <translation>%1: erledigt auf %2 von %3 Geräten</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <location filename="../gui/message_box.cpp" line="+142"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+15"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
</TS>
