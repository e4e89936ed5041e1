#pragma once

#include <QByteArray>

// Four dot-separated groups of one to three ASCII digits, nothing around
// them. Values are deliberately not range-checked here.
bool isValidIpv4Text(const QByteArray &text);
