// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/unit_search.h"

#include <QTimer>

UnitSearch::UnitSearch(DeviceFamily &searched, QObject *parent)
    : QObject(parent)
    , family(searched)
{
    // The list takes the family's traits before any device can be added.
    listed.reset(family.traits());
}

UnitSearch::~UnitSearch() = default;

void UnitSearch::start(std::function<bool()> isComplete)
{
    complete = std::move(isComplete);
    // Connected before `search` so that no early report is lost.
    connect(&family, &DeviceFamily::deviceFound, this, &UnitSearch::onDeviceFound);
    connect(&family, &DeviceFamily::searchFinished, this, &UnitSearch::end);
    family.search();
}

void UnitSearch::onDeviceFound(const DeviceRecord &device)
{
    // A device the list does not add, or a search without a `complete` test, never ends the search
    // early.
    if (ended || !listed.add(device) || !complete || !complete())
        return;
    // Everything asked for is here: no need to listen out the window. Not
    // from inside the family's own report, which may go on listing.
    QTimer::singleShot(0, this, [this] {
        // The family's `searchFinished` may have ended the search before this timer fired.
        if (ended)
            return;
        if (family.isSearching())
            family.cancelSearch();
        SearchSummary summary;
        // The early end reports only the count; its failure stays unset.
        summary.devices = listed.size();
        end(summary);
    });
}

void UnitSearch::end(const SearchSummary &summary)
{
    if (ended)
        return;
    ended = true;
    // Later reports from the family no longer reach this search, so `finished` is emitted once.
    disconnect(&family, nullptr, this, nullptr);
    emit finished(summary);
}

QList<DeviceRecord> UnitSearch::matching(const UnitAddress &unit) const
{
    QList<DeviceRecord> found;
    for (const DeviceRecord &device : listed.records()) {
        if (unit.matches(device))
            found << device;
    }
    return found;
}

std::optional<DeviceRecord> UnitSearch::partnerOf(const DeviceRecord &board) const
{
    // The partner is found through the board's row and the address in its paired column. A board
    // not listed, with no pairing, or whose partner never answered gives nothing.
    const int row = listed.rowOf(board.address);
    if (row < 0 || listed.pairedAddress(row).isEmpty())
        return std::nullopt;
    const int partner = listed.rowOf(QHostAddress(listed.pairedAddress(row)));
    if (partner < 0)
        return std::nullopt;
    return listed.at(partner);
}
