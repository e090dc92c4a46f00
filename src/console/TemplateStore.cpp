/*
 * Keeps the wx_template rows on the server in step with the editor. It uses remote_query and
 * remote_exec with SQL text built from a record's fields, and remote_put_file and
 * remote_delete_file for the stored pictures. save runs check first, then uploads a new picture,
 * then inserts or updates the row, and removes the old picture only after the server has confirmed
 * the write. remove reads the picture names before deleting the rows, so the files can still be
 * found afterwards.
 */
#include "console/TemplateStore.h"

#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

QList<TemplateRecord> TemplateStore::list()
{
    QList<TemplateRecord> out;
    const std::optional<RemoteDataSet> ds =
        remote_query(QStringLiteral("select * from wx_template where isdel=0 order by uniqid"));
    // When the query yields no dataset, the loop does not run and the list comes back empty.
    for (int r = 0; ds && r < ds->rowCount(); ++r) {
        TemplateRecord t;
        t.id = ds->integer(r, QStringLiteral("uniqid"));
        t.name = ds->text(r, QStringLiteral("name"));
        t.picUrl = ds->text(r, QStringLiteral("pic_url"));
        t.url = ds->text(r, QStringLiteral("url"));
        t.hasDescription = ds->integer(r, QStringLiteral("isdescription")) != 0;
        t.description = ds->text(r, QStringLiteral("description"));
        out << t;
    }
    return out;
}

TemplateStore::Refusal TemplateStore::check(const TemplateRecord &r)
{
    // Name and URL are checked after trimming, but the description is not, so a description of
    // spaces passes. Field tells the editor which box the refusal belongs to.
    if (r.name.trimmed().isEmpty())
        return {tr("请输入模版名称."), Field::Name};
    if (r.url.trimmed().isEmpty())
        return {tr("请输入链接地址."), Field::Url};
    if (r.hasDescription && r.description.isEmpty())
        return {tr("指定摘要."), Field::Description};
    return {};
}

QString TemplateStore::readPicture(const QString &file, QByteArray *bytes)
{
    // The size on disk is checked first. The read then takes at most MaxPictureBytes + 1 bytes, so
    // a file that grew after that check still gets the size refusal: a 500001-byte read is
    // refused. A file that cannot be opened yields empty data and the format refusal.
    if (QFileInfo(file).size() > MaxPictureBytes)
        return tr("图片过大,请选择500KB以下的图片");
    QFile f(file);
    QByteArray data;
    if (f.open(QIODevice::ReadOnly))
        data = f.read(MaxPictureBytes + 1);
    QImage image;
    if (data.isEmpty() || data.size() > MaxPictureBytes || !image.loadFromData(data))
        return data.size() > MaxPictureBytes ? tr("图片过大,请选择500KB以下的图片") : tr("图片格式不正确.");
    if (bytes)
        *bytes = data;
    return QString();
}

bool TemplateStore::save(TemplateRecord &r, const QByteArray &newPicture, const QString &previousPicUrl,
                         QString *error)
{
    const Refusal refusal = check(r);
    if (!refusal.text.isEmpty()) {
        if (error)
            *error = refusal.text;
        return false;
    }
    if (!newPicture.isEmpty()) {
        // The picture is stored before the row is written, so a saved row only ever names a
        // picture that was stored. An empty returned name means the upload failed.
        const QString stored = remote_put_file(newPicture);
        if (stored.isEmpty()) {
            if (error)
                *error = tr("图片上传失败.");
            return false;
        }
        r.picUrl = stored;
    }
    const QString flag = r.hasDescription ? QStringLiteral("1") : QStringLiteral("0");
    qint64 answer = 0;
    // An id of 0 selects the insert, and remote_exec's positive answer becomes the new id. In both
    // branches, any positive answer counts as the server's confirmation.
    if (r.id == 0) {
        answer = remote_exec(
            QStringLiteral("insert into wx_template(name,pic_url,url,isdescription,description)\r\n"
                           "select ")
            + SqlText(r.name) + QLatin1Char(',') + SqlText(r.picUrl) + QLatin1Char(',') + SqlText(r.url)
            + QLatin1Char(',') + flag + QLatin1Char(',') + SqlText(r.description));
        if (answer > 0)
            r.id = answer;
    } else {
        answer =
            remote_exec(QStringLiteral("update wx_template set\r\nname=") + SqlText(r.name)
                        + QStringLiteral("\r\n,pic_url=") + SqlText(r.picUrl) + QStringLiteral("\r\n,url=")
                        + SqlText(r.url) + QStringLiteral("\r\n,description=") + SqlText(r.description)
                        + QStringLiteral("\r\n,isdescription=") + flag + QStringLiteral("\r\nwhere uniqid=")
                        + QString::number(r.id));
    }
    if (answer <= 0) {
        if (error)
            *error = tr("服务器未确认保存,数据未保存.");
        return false;
    }
    // The picture the template had before is no longer anybody's.
    if (!previousPicUrl.isEmpty() && previousPicUrl != r.picUrl)
        remote_delete_file(previousPicUrl);
    return true;
}

qint64 TemplateStore::remove(const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return 0;
    // The picture names are queried before the delete, because they cannot be read once the rows
    // are gone. The pic_url<>'' condition skips templates that have no picture.
    const std::optional<RemoteDataSet> pictures =
        remote_query(QStringLiteral("select pic_url from wx_template where pic_url<>'' and uniqid in (")
                     + JoinIds(ids) + QLatin1Char(')'));
    const qint64 n = remote_exec(QStringLiteral("delete from wx_template where uniqid in (") + JoinIds(ids)
                                 + QLatin1Char(')'));
    for (int r = 0; pictures && r < pictures->rowCount(); ++r)
        remote_delete_file(pictures->text(r, 0));
    // The count comes from remote_exec and does not depend on how many pictures were removed.
    return n;
}
