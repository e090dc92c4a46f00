#pragma once

#include <QString>
#include <QStringList>

class AppPaths;

// The interface language. The program's own texts are Chinese; English is their translation,
// carried in the program (:/i18n/corvane_en.qm). Qt's own texts (file dialogs, message box
// buttons) follow the same language when Qt's translations are installed.
namespace Language {
// Setting 2015: "0" (default) follows the system, "1" Chinese, "2" English.
enum class Choice { System = 0, Chinese = 1, English = 2 };

// "zh_CN" or "en". The system's languages are taken in order: the first Chinese one gives
// Chinese, the first other named one English; none (the C locale) leaves the program's Chinese.
QString resolve(Choice choice, const QStringList &uiLanguages);
// The choice stored in the folder's database, read on a connection of its own so that it can be
// applied before anything else opens the database; System when there is none yet.
Choice chosen(const AppPaths &paths);
// Puts the translators of the choice (for System, of QLocale::system()) on the running
// application in place of earlier ones, and answers the language.
QString install(Choice choice);
} // namespace Language
