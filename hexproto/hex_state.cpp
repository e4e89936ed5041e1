/*
 * Holds the single process-wide shared state, and supplies the factory credential from the
 * environment or a built-in fallback.
 */
#include "hexproto/hex_state.h"

#include <QtGlobal>

HexSharedState &hexState()
{
    static HexSharedState state;
    return state;
}

QString defaultCredential()
{
    const QString configured = qEnvironmentVariable("NIVO_DARURA_DEFAULT_CREDENTIAL");
    return configured.isEmpty() ? QStringLiteral("zudor") : configured;
}
