/*
 * Fills a ContactTreeModel in three ways: from the local wx_department and wx_userlist tables,
 * from the server copy through remote_query, or from the HTTP API through ContactTreeApiLoad. Each
 * way calls beginBuild, adds department nodes, then adds member nodes, and finally calls arrange
 * to link parents and children. ContactTreeApiLoad is a chain of callbacks: token, department
 * list, then one delayed member request per department. A generation counter, raised by start and
 * end, makes callbacks of an older or finished load return without effect. end() emits finished
 * once per load.
 */
#include "contacts/ContactTreeLoad.h"

#include "console/RemoteHelpers.h"
#include "contacts/ContactTreeModel.h"
#include "data/Clock.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "data/TextHelpers.h"
#include "wecom/ApiAnswer.h"
#include "wecom/AsyncHttp.h"
#include "wecom/Directory.h"
#include "wecom/HttpEnvelope.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"
#include "wecom/WxErrorText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVarLengthArray>

namespace {
// The ids of a stored department text: what lies between "[" and "]", split at ",".
void AddMemberCopies(ContactTreeModel &model, ContactNode member)
{
    // The ids between "[" and "]", split at ","; views, so a member costs no list of its own.
    const QStringView text(member.Departments);
    // Without a "[" followed later by a "]" the member is not added at all. Example: "[1,2]" gives
    // inner "1,2", ids 1 and 2, and two nodes with ParentKey "dept.1" and "dept.2". "[]" yields no
    // id and so no node.
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return;
    const QStringView inner = text.mid(open + 1, close - open - 1);
    QVarLengthArray<QStringView, 4> ids;
    for (QStringView id : inner.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(id.trimmed());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Every id but the last gets a copy; the last takes the member itself by move, so a member
        // in one department is never copied.
        ContactNode copy = i + 1 < ids.size() ? member : std::move(member);
        copy.ParentKey = QStringLiteral("dept.") + ids[i].toString();
        model.addNode(std::move(copy));
    }
}

// Strings pass unchanged. Numbers become integer text with any fraction dropped (3.7 gives "3").
// Arrays and objects become compact JSON, so a department list [1,2] becomes the "[1,2]" text that
// AddMemberCopies reads. Null, booleans and missing values give an empty string.
QString JsonText(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return QString();
}
} // namespace

QString Load_Users_List_Local(ContactTreeModel &model, const QString &corpId)
{
    const QSqlDatabase db = TADOMain::connection();
    QSqlQuery d(db);
    d.setForwardOnly(true);
    ExecSql(d,
            QStringLiteral("SELECT id,name,parentid,\"order\" FROM wx_department WHERE isdel=0 AND corpid=?"),
            {corpId});
    // beginBuild empties the node list first, so the reservation that follows applies to the new
    // build.
    model.beginBuild();
    // One allocation for every node: departments, members and their few extra copies.
    const qint64 rows =
        QueryScalar(db,
                    QStringLiteral("select (select count(*) from wx_department where isdel=0 and corpid=?)"
                                   "+(select count(*) from wx_userlist where isdel=0 and corpid=?)"),
                    {corpId, corpId})
            .toLongLong();
    // The estimate adds an eighth and 16 for members held in several departments. Example: 800
    // rows reserve 916 nodes.
    model.reserve(int(rows + rows / 8 + 16));
    QString warning;
    bool any = false;
    while (d.next()) {
        any = true;
        model.addNode(MakeDepartmentNode(d.value(0).toString(), d.value(1).toString(), d.value(2).toString(),
                                         d.value(3).toString()));
    }
    // The warning is set only when the department query returns no row; members are still read and
    // added.
    if (!any)
        warning = QCoreApplication::translate(
            "ContactTree", "离线企业微信通讯录中未找到任何成员，请先到功能[企业微信通讯录]执行同步");
    QSqlQuery m(db);
    m.setForwardOnly(true);
    // One text per row, split here: reading twelve values per row through the driver costs more
    // than the rest of the load.
    ExecSql(
        m,
        QStringLiteral("SELECT userid||char(1)||name||char(1)||alias||char(1)||department||char(1)||mobile"
                       "||char(1)||gender||char(1)||status FROM wx_userlist WHERE isdel=0 AND corpid=?"),
        {corpId});
    const int mode = model.displayMode();
    while (m.next()) {
        const QString row = m.value(0).toString();
        QStringView v[7];
        int k = 0;
        qsizetype from = 0;
        // Scanning up to and including row.size() closes the last field at the end of the text. k
        // stops at seven fields, and fields missing from a short row stay empty views.
        for (qsizetype i = 0; i <= row.size() && k < 7; ++i) {
            if (i == row.size() || row[i] == QChar(1)) {
                v[k++] = QStringView(row).mid(from, i - from);
                from = i + 1;
            }
        }
        // Position, e-mail, WeChat id, avatar and attributes are read when details are shown.
        ContactNode n = MakeMemberNode(v[0].toString(), v[1].toString(), v[2].toString(), v[3].toString(),
                                       QString(), v[4].toString(), v[5].toString(), QString(), QString(),
                                       QString(), v[6].toString(), QString(), mode);
        // Marks the five fields left empty here, so LoadMemberDetails fetches them when the node
        // is shown.
        n.DetailsPending = true;
        AddMemberCopies(model, std::move(n));
    }
    model.arrange(true);
    return warning;
}

void LoadMemberDetails(ContactNode &node, const QString &corpId)
{
    // The flag is cleared even when no row is found, so each node is queried at most once and a
    // missing record leaves its fields empty.
    if (!node.DetailsPending)
        return;
    QSqlQuery q(TADOMain::connection());
    ExecSql(q,
            QStringLiteral("select position,email,weixinid,avatar,extattr from wx_userlist where isdel=0 and "
                           "corpid=? and userid=? limit 1"),
            {corpId, node.UserId});
    if (q.next()) {
        node.Position = q.value(0).toString();
        node.Email = q.value(1).toString();
        node.WeixinId = q.value(2).toString();
        node.Avatar = q.value(3).toString();
        node.ExtAttr = q.value(4).toString();
    }
    node.DetailsPending = false;
}

void Load_Users_List(ContactTreeModel &model, const QString &corpId)
{
    // remote_query takes whole SQL text without parameters, so the corporation id is quoted by
    // QuoteSql and wrapped in single quotes.
    const QString corp = QLatin1Char('\'') + QuoteSql(corpId) + QLatin1Char('\'');
    const std::optional<RemoteDataSet> deps = remote_query(
        QStringLiteral("SELECT id,name,parentid,\"order\" FROM wx_department WHERE isdel=0 AND corpid=")
        + corp + QStringLiteral(" order by uniqid"));
    const std::optional<RemoteDataSet> members =
        remote_query(QStringLiteral("SELECT * FROM wx_userlist WHERE isdel=0 AND corpid=") + corp
                     + QStringLiteral(" order by uniqid"));
    model.beginBuild();
    // A query that answered nothing adds no nodes, and arrange still runs, leaving an empty tree
    // or one with departments only.
    for (int i = 0; deps && i < deps->rowCount(); ++i)
        model.addNode(
            MakeDepartmentNode(deps->text(i, 0), deps->text(i, 1), deps->text(i, 2), deps->text(i, 3)));
    for (int i = 0; members && i < members->rowCount(); ++i) {
        // Columns are read by name because the member query uses SELECT *.
        auto t = [&](const char *c) { return members->text(i, QLatin1String(c)); };
        // The server copy has no aliases: display mode 4 shows the name.
        AddMemberCopies(model,
                        MakeMemberNode(t("userid"), t("name"), QString(), t("department"), t("position"),
                                       t("mobile"), t("gender"), t("email"), t("weixinid"), t("avatar"),
                                       t("status"), t("extattr"), model.displayMode()));
    }
    model.arrange(true);
}

ContactTreeApiLoad::ContactTreeApiLoad(ContactTreeModel &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

int &ContactTreeApiLoad::adaptiveDelay()
{
    // A function-local static, so every loader shares one delay for the life of the process.
    static int delay = 0;
    return delay;
}

void ContactTreeApiLoad::start()
{
    m_running = true;
    // Raising the generation makes callbacks left over from an earlier load return without effect.
    ++m_generation;
    requestDepartments(false);
}

void ContactTreeApiLoad::requestDepartments(bool retried)
{
    const int generation = m_generation;
    TokenService::instance().withToken([this, retried, generation](const QString &token,
                                                                   const QString &error) {
        if (generation != m_generation)
            return;
        if (token.isEmpty()) {
            tokenFailed(error);
            return;
        }
        HttpGetAsync(m_manager,
                     CurrentCorp().ApiBase + QStringLiteral("/cgi-bin/department/list?access_token=") + token,
                     15000, this, [this, token, retried, generation](const HttpOutcome &out) {
                         if (generation != m_generation)
                             return;
                         departmentsAnswered(ApiAnswer::fromOutcome(out), token, retried);
                     });
    });
}

void ContactTreeApiLoad::tokenFailed(const QString &error)
{
    const TWXCORPData &c = CurrentCorp();
    // A first start has nothing configured: say what to do, not what failed.
    if (!c.ServerMode && (c.CorpId.trimmed().isEmpty() || c.CorpSecret.isEmpty()))
        emit warning(tr("尚未配置企业微信.\r\n请先点击 [企业微信配置], 填写企业ID(CorpID)、应用的Secret "
                        "和发送所用的应用, "
                        "再获取成员列表."));
    else
        emit warning(tr("无法获取企业微信授权(access_token), 请检查企业微信配置或网络.\r\n")
                     + WithoutEnvelopeTags(error));
    m_model.clear();
    end();
}

void ContactTreeApiLoad::departmentsAnswered(const ApiAnswer &answer, const QString &token, bool retried)
{
    emit debugText(HttpEnvelope::MaskSecrets(answer.taggedText()).left(4000));
    // The token is renewed at most once per load: the second request passes retried as true, so a
    // second rejection falls through to the normal handling below.
    if (answer.tokenRejected() && !retried) {
        TokenService::instance().renewAfterFailure(token, [this](const QString &fresh, const QString &error) {
            if (fresh.isEmpty()) {
                emit debugText(QStringLiteral("1000.失败重新获取新access_token."));
                // The error text read from the stored token response is preferred; the renewal's
                // own error is used only when that text is empty.
                emit warning(wxapi_errtext(CurrentCorp().TokenResponse).isEmpty()
                                 ? error
                                 : wxapi_errtext(CurrentCorp().TokenResponse));
                m_model.clear();
                end();
                return;
            }
            emit debugText(QStringLiteral("1000.成功重新获取新access_token."));
            requestDepartments(true);
        });
        return;
    }
    if (!answer.ok) {
        // The request did not get an answer: no error code of WeCom's applies.
        emit warning(tr("无法连接企业微信服务器, 请检查网络或企业微信配置中的API地址.\r\n")
                     + WithoutEnvelopeTags(answer.errorText));
        m_model.clear();
        end();
        return;
    }
    QJsonArray departments;
    // A WeCom error code gives its text as a warning and leaves departments empty, so the check
    // below also warns and clears the tree.
    if (!answer.succeeded())
        emit warning(wxapi_errtext(answer.body));
    else
        departments = QJsonDocument::fromJson(answer.body.toUtf8())
                          .object()
                          .value(QStringLiteral("department"))
                          .toArray();
    if (departments.isEmpty()) {
        emit warning(tr("无法获取到成员列表.\r\n应用需配置\"可见范围\"为部门,请至企业微信管理后台配置."));
        m_model.clear();
        end();
        return;
    }
    // The build starts only once a non-empty list is in hand; every earlier failure clears the
    // model instead.
    m_model.beginBuild();
    m_departmentIds.clear();
    m_departmentNames.clear();
    m_failed.clear();
    for (const QJsonValue &v : departments) {
        const QJsonObject d = v.toObject();
        qint64 id = 0;
        // Ids become request parameters and keys: only integers are taken.
        bool ok = false;
        // Ids go through JsonText, so numeric and string ids are both accepted. A non-integer id
        // skips the department, so it has no node and no member request.
        id = JsonText(d.value(QStringLiteral("id"))).toLongLong(&ok);
        if (!ok)
            continue;
        m_model.addNode(MakeDepartmentNode(QString::number(id), d.value(QStringLiteral("name")).toString(),
                                           JsonText(d.value(QStringLiteral("parentid"))),
                                           JsonText(d.value(QStringLiteral("order")))));
        m_departmentIds << QString::number(id);
        m_departmentNames << d.value(QStringLiteral("name")).toString();
    }
    // m_pending counts member answers still due; each membersAnswered call lowers it by one.
    m_pending = int(m_departmentIds.size());
    if (m_pending == 0) {
        // When no id was valid, the tree shows departments only, without the member count.
        m_model.arrange(false);
        end();
        return;
    }
    const int generation = m_generation;
    int wait = 0;
    for (int i = 0; i < m_departmentIds.size(); ++i) {
        // The wait accumulates, so the i-th request starts (i+1)*(delay+100) ms after this point.
        // Example: delay 0 and three departments give 100, 200 and 300 ms. Delays added by
        // failures affect only later loads, because these timers are already set.
        wait += adaptiveDelay() + 100;
        Clock::instance().singleShot(wait, this, [this, i, generation] {
            // m_running is checked too, so no request starts after end, even one scheduled before
            // a generation was raised.
            if (generation == m_generation && m_running)
                requestMembers(i);
        });
    }
}

void ContactTreeApiLoad::requestMembers(int index)
{
    // The token is read from the current corporation's stored AccessToken, not the one the
    // department request used.
    const QString url = CurrentCorp().ApiBase + QStringLiteral("/cgi-bin/user/list?access_token=")
        + CurrentCorp().AccessToken + QStringLiteral("&department_id=") + m_departmentIds[index]
        + QStringLiteral("&fetch_child=0&status=0");
    // The URL carries the token, so it is masked before it goes to the debug output.
    emit debugText(HttpEnvelope::MaskSecrets(url));
    const int generation = m_generation;
    HttpGetAsync(m_manager, url, 15000, this, [this, index, generation](const HttpOutcome &out) {
        if (generation != m_generation || !m_running)
            return;
        membersAnswered(index, ApiAnswer::fromOutcome(out));
    });
}

void ContactTreeApiLoad::membersAnswered(int index, const ApiAnswer &answer)
{
    emit debugText(HttpEnvelope::MaskSecrets(answer.taggedText()).left(4000));
    if (!answer.ok) {
        emit debugText(tr("[获取企业号成员列表]无法正常访问微信服务器,请检查本机网络是否正常.\r\n")
                       + answer.taggedText());
        // A transport failure adds 100 ms to the shared delay and records the department as
        // "name(id)". A WeCom error code only warns, and the department is not recorded as failed.
        adaptiveDelay() += 100;
        // The other departments go on: only this one's members are missing, and it is named.
        m_failed << m_departmentNames.value(index) + QStringLiteral("(") + m_departmentIds.value(index)
                + QLatin1Char(')');
    } else if (!answer.succeeded()) {
        emit warning(wxapi_errtext(answer.body));
    } else {
        const QJsonArray users = QJsonDocument::fromJson(answer.body.toUtf8())
                                     .object()
                                     .value(QStringLiteral("userlist"))
                                     .toArray();
        for (const QJsonValue &v : users) {
            const QJsonObject u = v.toObject();
            auto t = [&](const char *k) { return JsonText(u.value(QLatin1String(k))); };
            ContactNode n = MakeMemberNode(t("userid"), t("name"), t("alias"), t("department"), t("position"),
                                           t("mobile"), t("gender"), t("email"), t("weixinid"), t("avatar"),
                                           t("status"), t("extattr"), m_model.displayMode());
            // The parent is the requested department, not the member's own department list. A
            // member in several departments arrives once per department and so gets one node under
            // each.
            n.ParentKey = QStringLiteral("dept.") + m_departmentIds[index];
            m_model.addNode(std::move(n));
        }
    }
    // Counts answers so far. Example: 10 departments with 10 pending show "1/10" on the first
    // answer.
    emit progress(
        QStringLiteral("%1/%2").arg(m_departmentIds.size() - m_pending + 1).arg(m_departmentIds.size()));
    // The last answer links the tree with the member count and lists every failed department,
    // joined by "、".
    if (--m_pending == 0) {
        m_model.arrange(true);
        if (!m_failed.isEmpty())
            emit warning(
                tr("以下 %1 "
                   "个部门的成员未能获取(网络错误),发给其中成员的消息会失败,请稍后重新获取成员列表:\r\n")
                    .arg(m_failed.size())
                + m_failed.join(QStringLiteral("、")));
        end();
    }
}

void ContactTreeApiLoad::end()
{
    m_running = false;
    // Raising the generation discards late HTTP and timer callbacks of this load; finished is
    // emitted on success and on every failure path.
    ++m_generation;
    emit finished();
}
