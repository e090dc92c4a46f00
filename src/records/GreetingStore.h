#pragma once

#include <QCoreApplication>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>

struct GreetingRow
{
    int id = 0;
    QString type;
    QString content;
};

// Greeting phrases by occasion (_BaseType, _Blessing): the list a page at a time, storing what a
// download found without repeating a phrase, and one answer of the greeting source read.
class GreetingStore
{
    Q_DECLARE_TR_FUNCTIONS(GreetingStore)
public:
    static constexpr int kPageSize = 50;
    static constexpr int kPhraseLength = 800; // characters a phrase keeps
    explicit GreetingStore(const QSqlDatabase &db);

    static QString allTypes() { return tr("全部"); }
    // Setting 2013; "" when not set.
    QString sourceAddress() const;
    // "全部" and every occasion, trimmed, in table order.
    QStringList types() const;
    int count(const QString &type, const QString &keyword) const;
    QList<GreetingRow> page(const QString &type, const QString &keyword, int page) const;
    // Stores new phrases (a phrase already stored is skipped; its occasion is added when missing).
    // Answers how many phrases were new.
    int store(const QList<QPair<QString, QString>> &items);

    struct Answer
    {
        bool readable = false;
        bool end = false; // no more items
        QList<QPair<QString, QString>> items; // occasion, phrase
    };
    static Answer readAnswer(const QByteArray &json);

private:
    QString where(const QString &type, const QString &keyword, QVariantList &values) const;
    QSqlDatabase m_db;
};

// The download of greetings from the source (setting 2013), page after page on the event loop
// until it has no more, the user cancels, or an error.
class GreetingDownload : public QObject
{
    Q_OBJECT
public:
    GreetingDownload(const QSqlDatabase &db, const QString &address, QObject *parent = nullptr);
    void start();
    void cancel() { m_cancelled = true; }
    int requests() const { return m_requests; }
    int added() const { return m_added; }

signals:
    void progress(int requests, int added);
    // error empty: ended by the source or by cancel.
    void finished(const QString &error);

private:
    void request(bool retry);

    GreetingStore m_store;
    QString m_address;
    QNetworkAccessManager m_net;
    int m_page = 0;
    int m_requests = 0;
    int m_added = 0;
    bool m_cancelled = false;
};
