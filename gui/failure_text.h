#pragma once

#include <QString>

#include "core/devices/failure.h"

class QWidget;

// The words a user reads for a failure of the device layer.
QString failureText(const Failure &failure);

// A second line for network failures: what the user can do about it.
QString failureDetails(const Failure &failure);

bool isNetworkFailure(const Failure &failure);

// Shows a failure in the box that suits it: network failures in the
// "Error" box, everything else as a warning.
void reportFailure(QWidget *owner, const Failure &failure);
