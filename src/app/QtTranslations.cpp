/*
 * Picks the name of Qt's translation for the interface language, loads it from the folder Qt
 * reports and installs it. An empty name ends the work before a translator is created.
 */
#include "app/QtTranslations.h"

#include "model/Log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace veldrin {

QString QtTranslationName(Language language) {
    switch (language) {
    case Language::German: return QStringLiteral("qtbase_de");
    case Language::Russian: return QStringLiteral("qtbase_ru");
    case Language::English: break;
    }
    return {};
}

QTranslator* InstallQtTranslations(QCoreApplication& application, Language language) {
    const QString name = QtTranslationName(language);
    if (name.isEmpty()) return nullptr;
    auto* translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The tests run in this order so that only a loaded translator is installed. After either
    // failure the object is deleted here instead of staying with its parent, the application.
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
        LogError("Qt translation $0 not found in $1", name.toStdString(), folder.toStdString());
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace veldrin
