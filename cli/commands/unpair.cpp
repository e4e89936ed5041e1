// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// unpair: splits a board from the partner its listing names.
#include "cli/commands/commands.h"

#include <QCoreApplication>

#include "cli/runner.h"
#include "cli/unit_search.h"
#include "cli/unit_steps.h"
#include "frontend/failure_code.h"
#include "frontend/failure_text.h"

namespace {
class UnpairCommand : public CliCommand
{
    Q_DECLARE_TR_FUNCTIONS(UnpairCommand)

public:
    UnpairCommand()
        : CliCommand({"unpair", 1, 1, QT_TRANSLATE_NOOP("CliCommand", "a board"), "unpair MAIN                  ",
                      QT_TRANSLATE_NOOP("CliCommand", "split a board from its partner")})
    {
    }

    bool logsIn() const override { return false; }
    QStringList defaultFamilies(const FamilyTable &families) const override { return pairingFamily(families); }
    // planned below takes the main head's partner from the search results.
    bool needsPartners() const override { return true; }

    QList<Need> needs(const CliOptions &, const RunInputs &) const override
    {
        return {{Command::HeadPairing, QStringLiteral("unpair")}};
    }

    // Only the first unit name is used, and it labels the single entry. That entry is added
    // whether or not planned returns a job.
    void plan(Runner &runner) const override
    {
        Runner::Entry entry;
        entry.unit = runner.options().units.first();
        runner.addEntry(entry, planned(runner, entry));
    }

private:
    // The job, or none with `entry.error` saying why.
    UnitJob *planned(Runner &runner, Runner::Entry &entry) const
    {
        // The board is resolved from the first unit name, and its error and code are copied even
        // on success; an empty error means it resolved.
        const Runner::Resolved main = runner.resolve(units(runner.options(), runner.inputs()).first());
        entry.error = main.error;
        entry.errorCode = main.errorCode;
        if (!main.device)
            return nullptr;
        entry.device = *main.device;
        // The partner is the one the search's listing names for this board. A board with none is
        // refused as not paired, and the error code is left as resolve set it.
        const std::optional<DeviceRecord> partner = runner.search().partnerOf(*main.device);
        if (!partner) {
            entry.error = Message::translated("UnpairCommand", QT_TRANSLATE_NOOP("UnpairCommand", "%1 is not paired"))
                              .arg(output::named(*main.device));
            return nullptr;
        }
        // Both boards must pass refusalFor. The first refusal stops the plan with its message and
        // its error code.
        for (const DeviceRecord &board : {*main.device, *partner}) {
            const Failure refused = runner.refusalFor(board, Command::HeadPairing);
            if (refused.failed()) {
                entry.error = Message::translated("UnpairCommand", QT_TRANSLATE_NOOP("UnpairCommand", "%1: %2"))
                                  .arg(Message::same(output::named(board)), Message::of(refused));
                entry.errorCode = errorcode::of(refused);
                return nullptr;
            }
        }
        runner.console().note(tr("unpairing %1 and %2").arg(output::named(*main.device), output::named(*partner)));
        DeviceFamily *family = &runner.family();
        // The job captures the family by pointer and both records by value, because it runs after
        // this method returns.
        return singleCommand([family, mainHead = *main.device, partnerHead = *partner] {
            return family->headPairing()->unpairHeads(mainHead, partnerHead);
        });
    }
};
}

std::unique_ptr<CliCommand> makeUnpairCommand()
{
    return std::make_unique<UnpairCommand>();
}
