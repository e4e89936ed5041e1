// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/failure_text.h"

#include "gui/message_box.h"

// Only failures to bind, to join or to find an interface count as network failures.
bool isNetworkFailure(const Failure &failure)
{
    return failure.code == FailureCode::BindFailed || failure.code == FailureCode::JoinFailed
        || failure.code == FailureCode::NoInterface;
}

void reportFailure(QWidget *owner, const Failure &failure)
{
    // A result without a failure shows nothing, so callers can pass any operation's result
    // straight in.
    if (!failure.failed())
        return;
    // Network failures also get failureDetails in their box; other failures show only the text.
    if (isNetworkFailure(failure))
        messages::showNetworkError(owner, failureText(failure), failureDetails(failure));
    else
        messages::showMessage(owner, failureText(failure), QMessageBox::Warning);
}
