// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "frontend/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace {
Q_LOGGING_CATEGORY(lcTranslations, "darura.translations", QtWarningMsg)

void install(QCoreApplication &app, const QLocale &locale, const QString &name, const QString &folder)
{
    // Parented to app so it lives as long as the application; a failed load deletes it at once.
    auto *translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
        qCDebug(lcTranslations) << "loaded" << translator->filePath();
    } else {
        qCDebug(lcTranslations) << "no" << name << "translation for" << locale.uiLanguages() << "in" << folder;
        delete translator;
    }
}
}

void installTranslations(QCoreApplication &app, const QLocale &locale)
{
    // Installed first, so Qt consults it last: translators are searched newest first, letting the
    // program's own translation win.
    install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The :/i18n folder is a Qt resource path, so this translation comes from inside the
    // executable.
    install(app, locale, QStringLiteral("nivo-darura"), QStringLiteral(":/i18n"));
}
