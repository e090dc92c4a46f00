#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

// A rich-article template (wx_template).
struct TemplateRecord
{
    qint64 id = 0; // 0 for a new one
    QString name;
    QString picUrl; // the stored picture's name on the server, "" for none
    QString url;
    bool hasDescription = false;
    QString description;
};

// The templates on the server: listing, the editor's checks, saving with the picture upload, and
// deleting with their pictures.
class TemplateStore
{
    Q_DECLARE_TR_FUNCTIONS(TemplateStore)
public:
    static constexpr qint64 MaxPictureBytes = 500 * 1000;

    static QList<TemplateRecord> list(); // throws RemoteError

    enum class Field { None, Name, Url, Description };
    struct Refusal
    {
        QString text;
        Field field = Field::None;
    };
    static Refusal check(const TemplateRecord &record);

    // A picture file for a template: its bytes, or the refusal shown ("" when it may be used).
    static QString readPicture(const QString &file, QByteArray *bytes);

    // Saves the record; newPicture (when not empty) is stored first and becomes its picture, and a
    // picture the template no longer uses is removed. False with the reason when the server did
    // not confirm; link errors are thrown.
    static bool save(TemplateRecord &record, const QByteArray &newPicture, const QString &previousPicUrl,
                     QString *error);
    // Deletes the templates and their stored pictures; the count deleted.
    static qint64 remove(const QList<qint64> &ids);
};
