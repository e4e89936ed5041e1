// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/discover_run.h"

#include "cli/output.h"
#include "cli/unit_steps.h"
#include "frontend/failure_text.h"

DiscoverRun::DiscoverRun(const QList<DeviceFamily *> &families, OutputFormat outputFormat, Console &io,
                         QObject *parent)
    : QObject(parent)
    , format(outputFormat)
    , console(io)
{
    for (DeviceFamily *family : families) {
        Listing listing;
        listing.family = family;
        listing.listed = std::make_unique<DeviceList>();
        listing.listed->reset(family->traits());
        listings.push_back(std::move(listing));
    }
}

DiscoverRun::~DiscoverRun() = default;

void DiscoverRun::start()
{
    console.data(output::deviceHeader(format));
    for (Listing &listing : listings) {
        DeviceFamily *family = listing.family;
        connect(family, &DeviceFamily::deviceFound, this,
                [this, &listing](const DeviceRecord &device) { onFound(listing, device); });
        connect(family, &DeviceFamily::searchFinished, this,
                [this, &listing](const SearchSummary &summary) { onEnded(listing, summary); });
        family->search();
    }
}

void DiscoverRun::onFound(Listing &listing, const DeviceRecord &device)
{
    if (listing.ended || !listing.listed->add(device))
        return;
    ++devices;
    console.data(output::deviceLine(format, output::deviceFields(listing.family->key(), device)));
}

void DiscoverRun::onEnded(Listing &listing, const SearchSummary &summary)
{
    if (listing.ended)
        return;
    listing.ended = true;
    if (summary.failure.failed()) {
        failed = true;
        console.note(QStringLiteral("%1: %2").arg(listing.family->key(), describe(summary.failure)));
    }
    for (const QString &note : searchNotes(summary))
        console.note(QStringLiteral("%1: %2").arg(listing.family->key(), note));
    for (const Listing &other : listings) {
        if (!other.ended)
            return;
    }
    console.note(devices == 1 ? QStringLiteral("1 device found") : QStringLiteral("%1 devices found").arg(devices));
    emit finished(failed ? kExitFailed : kExitSuccess);
}
