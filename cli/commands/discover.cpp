// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// discover: lists the devices of the families that answer a search.
#include "cli/commands/commands.h"

#include <QCoreApplication>

#include "cli/discover_run.h"
#include "cli/runner.h"

namespace {
class DiscoverCommand : public CliCommand
{
    Q_DECLARE_TR_FUNCTIONS(DiscoverCommand)

public:
    DiscoverCommand()
        : CliCommand({"discover", 0, 0, "", "discover [--family F|all]    ",
                      QT_TRANSLATE_NOOP("CliCommand", "list the devices that answer")})
    {
    }

    // Discovery logs into nothing. By default it searches every family in the table, and it
    // accepts all in place of a family name.
    bool logsIn() const override { return false; }
    QStringList defaultFamilies(const FamilyTable &families) const override { return families.keys(); }
    bool takesAllFamilies() const override { return true; }

    void begin(Runner &runner) const override
    {
        QStringList names;
        for (const DeviceFamily *family : runner.families())
            names << family->key();
        // The wait is shown in seconds with at most four significant digits, so waitMs 2500 reads
        // "2.5 s" and 60000 reads "60 s".
        runner.console().note(tr("searching %1 for %2")
                                  .arg(names.join(QStringLiteral(", ")),
                                       tr("%1 s").arg(QString::number(runner.options().waitMs / 1000.0, 'g', 4))));
        // The run is given the runner as parent, so it goes when the runner goes. Connecting
        // before start means a finish reported straight away still reaches Runner::finish.
        auto *run = new DiscoverRun(runner.families(), runner.options().format, runner.console(),
                                    runner.options().portWaitMs, &runner);
        QObject::connect(run, &DiscoverRun::finished, &runner, &Runner::finish);
        run->start();
    }
};
}

std::unique_ptr<CliCommand> makeDiscoverCommand()
{
    return std::make_unique<DiscoverCommand>();
}
