#include "gui/failure_text.h"

#include "gui/message_box.h"

QString failureText(const Failure &failure)
{
    switch (failure.code) {
    case FailureCode::None: return QString();
    case FailureCode::NoSelection: return QStringLiteral("Select device");
    case FailureCode::NoHostname: return QStringLiteral("Hostname is empty");
    case FailureCode::NoIpMode: return QStringLiteral("Select IP allocation");
    case FailureCode::InvalidAddress: return QStringLiteral("Error in applying IP");
    case FailureCode::NotNumeric: return QStringLiteral("Data should be in num format");
    case FailureCode::OutOfRange: return QStringLiteral("Data should be from 1 to %1").arg(failure.limit);
    case FailureCode::NoHwidOnBoard: return QStringLiteral("A HWID can only be set on ast3 and hse boards");
    case FailureCode::EmptyName: return QStringLiteral("Enter name");
    case FailureCode::NoWorkMode: return QStringLiteral("Select work mode");
    case FailureCode::UsernameTooLong: return QStringLiteral("Username is too long");
    case FailureCode::PasswordTooLong: return QStringLiteral("Password is too long");
    case FailureCode::UsernameEmpty: return QStringLiteral("Enter username");
    case FailureCode::PasswordEmpty: return QStringLiteral("Enter password");
    case FailureCode::NameTooLong: return QStringLiteral("Name is too long");
    case FailureCode::NoIpv4Address: return QStringLiteral("Heads without an IPv4 address cannot be paired or unpaired");
    case FailureCode::Refused: return QStringLiteral("Bad credentials");
    case FailureCode::NoAnswer: return QStringLiteral("The device did not answer");
    case FailureCode::BindFailed: return QStringLiteral("Error binding to port: %1").arg(failure.port);
    case FailureCode::JoinFailed: return QStringLiteral("Error joining multicast group: 239.255.255.250");
    case FailureCode::NoInterface: return QStringLiteral("No usable network interface was found");
    case FailureCode::SendFailed: return QStringLiteral("The request could not be sent");
    }
    return QString();
}

QString failureDetails(const Failure &failure)
{
    switch (failure.code) {
    case FailureCode::BindFailed:
        if (failure.portInUse)
            return QStringLiteral("Another program, or another copy of NIVO Darura, is using port %1. "
                                  "Close it and search again.")
                .arg(failure.port);
        return failure.detail;
    case FailureCode::JoinFailed:
        return failure.detail;
    case FailureCode::NoInterface:
        return QStringLiteral("Connect this computer to the devices' network and search again.");
    default:
        return QString();
    }
}

bool isNetworkFailure(const Failure &failure)
{
    return failure.code == FailureCode::BindFailed || failure.code == FailureCode::JoinFailed
        || failure.code == FailureCode::NoInterface;
}

void reportFailure(QWidget *owner, const Failure &failure)
{
    if (!failure.failed())
        return;
    if (isNetworkFailure(failure))
        messages::showNetworkError(owner, failureText(failure), failureDetails(failure));
    else
        messages::showMessage(owner, failureText(failure), QMessageBox::Warning);
}
