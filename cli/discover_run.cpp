// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/discover_run.h"

#include <QTimer>

#include "cli/output.h"
#include "cli/unit_steps.h"
#include "frontend/failure_text.h"

namespace {
// How often a family waiting for its port tries it again.
constexpr int kPortRetryMs = 500;
// How long a board waits to be printed for its partner to answer.
constexpr int kPartnerGraceMs = 1000;
}

// One Listing per family, each with its own DeviceList reset to that family's traits. `listings`
// is filled only here, so the Listing references that the lambdas in start and onFound capture
// stay valid.
DiscoverRun::DiscoverRun(const QList<DeviceFamily *> &families, OutputFormat outputFormat, Console &io,
                         int portWaitLimitMs, QObject *parent)
    : QObject(parent)
    , format(outputFormat)
    , console(io)
    , portWaitMs(portWaitLimitMs)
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
    // The header goes out before any search starts, so it precedes every device line. JSON's
    // header is an empty text, which Console writes as nothing.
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
    QList<int> paired;
    // A device that arrives after its family has ended, or one the list does not add, is neither
    // counted nor printed.
    if (listing.ended || !listing.listed->add(device, &paired))
        return;
    ++devices;
    // The device just added is the last row of its family's list.
    const int row = listing.listed->size() - 1;
    const auto partnerSerial = listing.family->traits().partnerSerial;
    // A board is held only when its family pairs boards, its serial names a partner, and no
    // partner has been matched yet. Any other device is printed at once.
    if (partnerSerial && !partnerSerial(device.serialId).isEmpty() && listing.listed->pairedAddress(row).isEmpty()) {
        // Both boards of a pair answer the same request: a partner comes
        // within moments, or is not there.
        listing.held << row;
        // After kPartnerGraceMs the row is printed only if removeOne still finds it. If it is
        // gone, a partner's arrival or the end of the search already printed it, so each held row
        // is printed exactly once.
        QTimer::singleShot(kPartnerGraceMs, this, [this, &listing, row] {
            if (listing.held.removeOne(row))
                print(listing, row);
        });
    } else
        print(listing, row);
    // Rows the new device was paired with are printed now, if still held, because their paired
    // address is now known.
    for (const int partner : std::as_const(paired)) {
        if (listing.held.removeOne(partner))
            print(listing, partner);
    }
}

void DiscoverRun::print(const Listing &listing, int row)
{
    const DeviceRecord &device = listing.listed->at(row);
    output::Fields fields = output::deviceFields(listing.family->key(), device);
    if (listing.family->traits().partnerSerial)
        output::addBoardFields(fields, device, listing.listed->pairedAddress(row));
    console.data(output::deviceLine(format, fields));
}

// Only a bind failure on a port already in use is waited out. The clock starts at the first such
// failure of any family and is shared by all of them: with portWaitMs 3000, a family first blocked
// at 2000 ms has 1000 ms left. Once the time is spent this returns false, and the failure ends the
// listing.
bool DiscoverRun::waitsForPort(Listing &listing, const Failure &failure)
{
    if (failure.code != FailureCode::BindFailed || !failure.portInUse)
        return false;
    if (!portWait.isValid())
        portWait.start();
    const qint64 left = portWaitMs - portWait.elapsed();
    if (left <= 0)
        return false;
    if (!listing.waiting) {
        listing.waiting = true;
        // `waiting` makes this note appear once per family, however many retries follow.
        console.note(tr("%1: port %2 is in use, by another run or program: waiting up to %3 s for it")
                         .arg(listing.family->key())
                         .arg(failure.port)
                         .arg(QString::number(portWaitMs / 1000.0, 'g', 4)));
    }
    DeviceFamily *family = listing.family;
    // The next try comes after kPortRetryMs, or sooner when less time is left: with 300 ms left,
    // the search is repeated in 300 ms.
    QTimer::singleShot(int(qMin<qint64>(left, kPortRetryMs)), this, [family] { family->search(); });
    return true;
}

void DiscoverRun::onEnded(Listing &listing, const SearchSummary &summary)
{
    // A summary for a listing that has already ended, or one whose port is being retried, has no
    // further effect.
    if (listing.ended || waitsForPort(listing, summary.failure))
        return;
    listing.ended = true;
    // Boards still held are printed now, with whatever partner address they have by this point.
    for (const int row : std::as_const(listing.held))
        print(listing, row);
    listing.held.clear();
    if (summary.failure.failed()) {
        failed = true;
        console.note(tr("%1: %2").arg(listing.family->key(), describe(summary.failure)));
    }
    for (const QString &note : searchNotes(summary))
        console.note(tr("%1: %2").arg(listing.family->key(), note));
    // The count note and `finished` come only once every family has ended. The exit code is a
    // failure if any family failed.
    for (const Listing &other : listings) {
        if (!other.ended)
            return;
    }
    console.note(devices == 1 ? tr("1 device found") : tr("%1 devices found").arg(devices));
    emit finished(failed ? kExitFailed : kExitSuccess);
}
