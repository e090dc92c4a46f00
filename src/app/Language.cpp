/*
 * Picks the interface language and puts matching Qt translators on the application. chosen reads
 * the stored setting from the folder's SQLite file, resolve turns it and the system languages into
 * "zh_CN" or "en", and install loads translators for that result. Translators from an earlier
 * install are kept in a static list, then removed and deleted first, so repeated calls never stack
 * them.
 */
#include "app/Language.h"

#include "data/AppPaths.h"
#include "data/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTranslator>
#include <QVariant>

#include <memory>

Q_LOGGING_CATEGORY(lcLanguage, "corvane.language")

namespace {
const QString kChinese = QStringLiteral("zh_CN");
const QString kEnglish = QStringLiteral("en");

// Owns every translator this file installed, until the next install removes and deletes them.
QList<QTranslator *> &Installed()
{
    static QList<QTranslator *> translators;
    return translators;
}

void Add(std::unique_ptr<QTranslator> translator)
{
    // Installed before ownership is released into the list, so each pointer in the list is also
    // registered with the application.
    QCoreApplication::installTranslator(translator.get());
    Installed().append(translator.release());
}
} // namespace

QString Language::resolve(Choice choice, const QStringList &uiLanguages)
{
    if (choice == Choice::Chinese)
        return kChinese;
    if (choice == Choice::English)
        return kEnglish;
    // Order matters: ["de_DE","zh_CN"] gives English because the first named non-Chinese entry
    // wins; ["C","zh_TW"] gives Chinese; an empty list falls through to Chinese.
    for (const QString &language : uiLanguages) {
        if (language.startsWith(QLatin1String("zh"), Qt::CaseInsensitive))
            return kChinese;
        if (language.compare(QLatin1String("C"), Qt::CaseInsensitive) != 0
            && language.compare(QLatin1String("POSIX"), Qt::CaseInsensitive) != 0 && !language.isEmpty())
            return kEnglish;
    }
    return kChinese;
}

Language::Choice Language::chosen(const AppPaths &paths)
{
    const QString file = paths.databaseFile();
    if (!QFileInfo::exists(file))
        return Choice::System;
    int value = 0;
    const QString name = QStringLiteral("corvane-language");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // Read-only, and waits up to 1000 ms when another connection holds a lock instead of
        // failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select ParaValue from _parameter where NM=?"));
            q.addBindValue(int(SettingNo::Language));
            if (q.exec() && q.next())
                value = q.value(0).toString().trimmed().toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // A missing row, a failed open or query, or text that is not 1 or 2 leaves value at 0 and so
    // System.
    return value == 1 ? Choice::Chinese : value == 2 ? Choice::English : Choice::System;
}

QString Language::install(Choice choice)
{
    for (QTranslator *t : Installed()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    Installed().clear();

    const QString language = resolve(choice, QLocale::system().uiLanguages());
    // English loads only the program's own translation; Chinese needs none of its own, only Qt's.
    if (language == kEnglish) {
        auto ours = std::make_unique<QTranslator>();
        if (ours->load(QStringLiteral(":/i18n/corvane_en.qm")))
            Add(std::move(ours));
        else
            qCWarning(lcLanguage) << "the English translation is missing from the program";
        // Qt's own texts are English already.
        return language;
    }
    // Without Qt's translations (qt6-translations-l10n) its dialogs stay English; nothing else is lost.
    auto qt = std::make_unique<QTranslator>();
    // Looks for qtbase_zh_CN and its fallbacks in Qt's installed translations folder.
    if (qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        Add(std::move(qt));
    else
        qCInfo(lcLanguage) << "Qt's Chinese translations are not installed";
    return language;
}
