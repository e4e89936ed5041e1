// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/secrets.h"

#include <QCoreApplication>
#include <QFile>

#include <termios.h>
#include <unistd.h>

namespace {
// Gives tr a translation context for the messages here.
struct Secrets
{
    Q_DECLARE_TR_FUNCTIONS(Secrets)
};

// The first line of the file, without its line end.
SecretResult fromFile(const SecretSource &source)
{
    SecretResult result;
    QFile file(source.file);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = Secrets::tr("cannot read %1 (%2): %3").arg(source.what, source.file, file.errorString());
        return result;
    }
    // Only the first line is used; a trailing LF and then CR are removed, so a file with CRLF line
    // ends gives the same secret.
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    result.secret = QString::fromUtf8(line);
    return result;
}

void writeToStderr(const QByteArray &text)
{
    const char *data = text.constData();
    qsizetype left = text.size();
    // Loops because write may take only part of the text; an error or zero write stops silently.
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, size_t(left));
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

// Reads one line with echo and signals off, byte by byte, so that Ctrl-C
// gives up instead of killing the program with the echo still off.
std::optional<QByteArray> readHidden()
{
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0)
        return std::nullopt;
    termios quiet = saved;
    // ICANON off with VMIN 1 and VTIME 0 hands over each byte as typed; ISIG off turns Ctrl-C into
    // a 0x03 byte rather than a signal, so the saved settings are always restored.
    quiet.c_lflag &= ~tcflag_t(ECHO | ICANON | ISIG);
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    // TCSAFLUSH drops anything typed ahead before the prompt.
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0)
        return std::nullopt;
    QByteArray line;
    std::optional<QByteArray> result;
    for (;;) {
        char c = 0;
        // End of input or a read error gives up with no result.
        if (::read(STDIN_FILENO, &c, 1) != 1)
            break;
        if (c == '\n' || c == '\r') {
            result = line;
            break;
        }
        // Ctrl-D on a line already begun is ignored, as are the other control bytes below 0x20.
        if (c == 0x03 || (c == 0x04 && line.isEmpty())) // Ctrl-C, Ctrl-D
            break;
        // For "é", stored as C3 A9, the continuation byte A9 goes in the loop and C3 in the chop
        // after it.
        if (c == 0x7f || c == 0x08) {
            // One character back, however many bytes it took in UTF-8.
            while (!line.isEmpty() && (quint8(line.back()) & 0xc0) == 0x80)
                line.chop(1);
            line.chop(1);
        } else if (c == 0x15) { // Ctrl-U
            line.clear();
        } else if (quint8(c) >= 0x20) {
            line += c;
        }
    }
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    writeToStderr("\n");
    return result;
}
}

SecretResult obtainSecret(const SecretSource &source, const QProcessEnvironment &environment,
                          const TerminalPrompt &prompt)
{
    // A file wins over the variable, and its read error is returned with no fallback.
    if (!source.file.isEmpty())
        return fromFile(source);
    SecretResult result;
    // A variable that is present is used as it stands; only its absence falls through to the
    // prompt.
    if (environment.contains(source.variable)) {
        result.secret = environment.value(source.variable);
        return result;
    }
    // A null prompt is treated like no terminal.
    const std::optional<QString> first = prompt ? prompt(source.prompt) : std::nullopt;
    if (!first) {
        result.error = Secrets::tr("no %1: set %2, give %3 FILE, or type it on a terminal")
                           .arg(source.what, source.variable, source.fileOption);
        return result;
    }
    if (!source.confirmation.isEmpty()) {
        const std::optional<QString> again = prompt(source.confirmation);
        // Giving up on the second prompt and a mismatch give the same error.
        if (!again || *again != *first) {
            result.error = Secrets::tr("the %1 was not typed the same twice").arg(source.what);
            return result;
        }
    }
    result.secret = first;
    return result;
}

std::optional<QString> promptOnTerminal(const QString &prompt)
{
    // Without a terminal no prompt is written, and obtainSecret reports the other ways to give the
    // secret.
    if (!::isatty(STDIN_FILENO))
        return std::nullopt;
    // The prompt goes to stderr, keeping stdout for data.
    writeToStderr(prompt.toLocal8Bit());
    const std::optional<QByteArray> line = readHidden();
    if (!line)
        return std::nullopt;
    return QString::fromUtf8(*line);
}
