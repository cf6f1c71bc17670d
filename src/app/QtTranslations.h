// Qt's own texts (the file, print and page-setup dialogs, standard context menus, key names such as
// "Strg+" for "Ctrl+") in the interface language, from the translations Qt installs beside itself.
#pragma once

#include "text/ResourceString.h"

#include <QString>

class QCoreApplication;
class QTranslator;

namespace veldrin {

// "qtbase_de" or "qtbase_ru"; empty for English, which needs none.
QString QtTranslationName(Language language);

// Loads the language's translation of Qt's texts and installs it in the application, which owns it.
// Null for English and when the translation is not installed (Qt's texts then stay English).
QTranslator* InstallQtTranslations(QCoreApplication& application, Language language);

}  // namespace veldrin
