// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

#include "core/devices/capabilities.h"
#include "core/devices/device_family.h"
#include "core/hex/settings_record.h"

class QWidget;

// What the window's panels act on: the current family, the device chosen
// in the list and the rows selected there, and where they say what
// happened (the status bar, the report boxes). The window keeps it current;
// a panel reaches devices only through it, never through the window's
// widgets.
class DeviceContext : public QObject
{
    Q_OBJECT

public:
    // A command given to one device of the family.
    using Action = std::function<Operation *(DeviceFamily &, const DeviceRecord &)>;

    // Report boxes belong to `window`: one queue, read in the order posted.
    explicit DeviceContext(QWidget *window);
    ~DeviceContext() override;

    QWidget *window() const { return owner; }
    DeviceFamily *family() const { return currentFamily; }
    bool supports(Command command) const { return currentFamily && currentFamily->supports(command); }
    // The current family's capabilities, for the panels that act on them;
    // null when it has none.
    UnitSettingsCapability *unitSettings() const { return currentFamily ? currentFamily->unitSettings() : nullptr; }
    HeadPairingCapability *headPairing() const { return currentFamily ? currentFamily->headPairing() : nullptr; }

    // The device chosen in the list: the one selected row, clicked or
    // rested on with the arrow keys. Empty while none or several are
    // selected.
    const std::optional<DeviceRecord> &chosen() const { return chosenDevice; }
    // Whether `device` is the chosen one, as its family tells devices apart.
    bool isChosen(const DeviceRecord &device) const;
    // The chosen device's name as it holds it now, and as the status bar
    // names it: "SER-1 (10.77.0.30)".
    QString chosenName() const { return name; }
    QString chosenLabel() const;
    // `device` took a new name: the chosen device goes by it from now on,
    // and the list shows it (`renamed`).
    void deviceRenamed(const DeviceRecord &device, const QString &newName);
    // The rows selected in the list, in the order shown.
    QList<DeviceRecord> selected() const { return selection ? selection() : QList<DeviceRecord>(); }

    // Runs `then` once `operation` ends, unless the family changed in the
    // meantime. "Loading..." covers the window while any runs.
    void follow(Operation *operation, std::function<void(const Operation &)> then);
    bool isBusy() const { return !running.isEmpty(); }

    // Gives `action` to the chosen device and says in the status bar what
    // went out ("Restart sent to SER-1 (10.77.0.30)") or why it did not.
    void sendToChosen(const QString &what, const Action &action);
    void say(const QString &text) { emit statusMessage(text); }
    void report(const Failure &failure);
    void showMessage(const QString &text, QMessageBox::Icon icon);

    // For the window.
    void setFamily(DeviceFamily *family);
    void setChosen(const std::optional<DeviceRecord> &device);
    void setSelection(std::function<QList<DeviceRecord>()> rows) { selection = std::move(rows); }
    // A unit's settings as read from it, for the panels that show them.
    void showSettings(const hexproto::UnitSettings &settings);

signals:
    void familyChanged();
    // Another device was chosen, or none is.
    void chosenChanged();
    void settingsRead(const hexproto::UnitSettings &settings);
    void busyChanged(bool busy);
    void statusMessage(const QString &text);
    void renamed(const DeviceRecord &device, const QString &newName);

private:
    void finished(Operation *operation);

    QWidget *owner;
    QPointer<DeviceFamily> currentFamily;
    std::optional<DeviceRecord> chosenDevice;
    QString name;
    std::function<QList<DeviceRecord>()> selection;
    // Reports of operations given to the family before the last switch
    // are not wanted: their connections live as long as this.
    std::unique_ptr<QObject> epoch;
    QSet<Operation *> running;
};
