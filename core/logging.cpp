#include "core/logging.h"

Q_LOGGING_CATEGORY(lcNet, "darura.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcText, "darura.text", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHex, "darura.hex", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDiscovery, "darura.discovery", QtInfoMsg)
