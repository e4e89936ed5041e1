// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// pair: pairs two boards as heads, as the window's Pair view would offer
// them: free main heads of the main head's type.
#include "cli/commands/commands.h"

#include <QCoreApplication>

#include "cli/runner.h"
#include "cli/unit_search.h"
#include "cli/unit_steps.h"
#include "core/devices/head_pairing.h"
#include "frontend/failure_code.h"
#include "frontend/failure_text.h"

namespace {
class PairCommand : public CliCommand
{
    Q_DECLARE_TR_FUNCTIONS(PairCommand)

public:
    PairCommand()
        : CliCommand({"pair", 2, 2, QT_TRANSLATE_NOOP("CliCommand", "two boards"), "pair MAIN SECONDARY          ",
                      QT_TRANSLATE_NOOP("CliCommand", "pair two boards as heads")})
    {
    }

    // Pairing needs no login. Families default to the one pairingFamily picks from the table.
    bool logsIn() const override { return false; }
    QStringList defaultFamilies(const FamilyTable &families) const override { return pairingFamily(families); }

    QList<Need> needs(const CliOptions &, const RunInputs &) const override
    {
        return {{Command::HeadPairing, QStringLiteral("pair")}};
    }

    // Both boards go into a single entry under the first name given. planned fills the entry's
    // device and error, and the entry is added even when no job results.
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
        // The first unit is the main head and the second the secondary, in command-line order.
        const QList<UnitAddress> wanted = units(runner.options(), runner.inputs());
        const Runner::Resolved main = runner.resolve(wanted.first());
        // The main head's error and code are copied even on success, so an empty error here means
        // resolving went well; later checks overwrite them.
        entry.error = main.error;
        entry.errorCode = main.errorCode;
        if (!main.device)
            return nullptr;
        entry.device = *main.device;
        const Runner::Resolved secondary = runner.resolve(wanted.at(1));
        if (!secondary.device) {
            // The reason is prefixed with the secondary's name as typed, as in "NAME: reason",
            // since the entry itself is named after the main head.
            entry.error = Message::translated("PairCommand", QT_TRANSLATE_NOOP("PairCommand", "%1: %2"))
                              .arg(Message::same(output::printable(wanted.at(1).text)), secondary.error);
            entry.errorCode = secondary.errorCode;
            return nullptr;
        }
        // The same board given twice, even under two names, is refused by comparing resolved
        // addresses; the error code stays as main's resolve left it.
        if (secondary.device->address == main.device->address) {
            entry.error = Message::translated("PairCommand",
                                              QT_TRANSLATE_NOOP("PairCommand", "a board cannot be paired with itself"));
            return nullptr;
        }
        // Every board the search listed, each with the partner its listing names, goes to
        // headItems. headItems returns the heads the Pair view offers for the main head's type,
        // and `free` keeps their main addresses.
        QList<headmode::Board> boards;
        const DeviceList &listed = runner.search().devices();
        for (int row = 0; row < listed.size(); ++row)
            boards << headmode::Board{listed.at(row), listed.pairedAddress(row)};
        QList<QHostAddress> free;
        for (const headmode::HeadItem &item : headmode::headItems(boards, headmode::View::Pair, main.device->type))
            free << item.main;
        const QList<DeviceRecord> both{*main.device, *secondary.device};
        // The main and secondary are both checked against `free`, and the first one missing stops
        // the pairing and is named in the error.
        for (const DeviceRecord &board : both) {
            if (!free.contains(board.address)) {
                entry.error
                    = Message::translated("PairCommand",
                                          QT_TRANSLATE_NOOP("PairCommand", "%1 is not a free main head of type %2"))
                          .arg(output::named(board), output::printable(main.device->type));
                return nullptr;
            }
        }
        // Only after both pass is each board asked of refusalFor. The first refusal stops the plan
        // with its message and its error code.
        for (const DeviceRecord &board : both) {
            const Failure refused = runner.refusalFor(board, Command::HeadPairing);
            if (refused.failed()) {
                entry.error = Message::translated("PairCommand", QT_TRANSLATE_NOOP("PairCommand", "%1: %2"))
                                  .arg(Message::same(output::named(board)), Message::of(refused));
                entry.errorCode = errorcode::of(refused);
                return nullptr;
            }
        }
        runner.console().note(
            tr("pairing %1 with %2").arg(output::named(*main.device), output::named(*secondary.device)));
        DeviceFamily *family = &runner.family();
        // The job captures the family by pointer and both records by value, because it runs after
        // this method returns.
        return singleCommand([family, mainHead = *main.device, secondaryHead = *secondary.device] {
            return family->headPairing()->pairHeads(mainHead, secondaryHead);
        });
    }
};
}

std::unique_ptr<CliCommand> makePairCommand()
{
    return std::make_unique<PairCommand>();
}
