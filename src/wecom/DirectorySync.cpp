/*
 * Runs one directory synchronisation as a chain of asynchronous callbacks on the event loop. start
 * resets the state and asks for the department list. departmentsAnswered parses that list, and on
 * the server merges it, then afterDepartmentsMerged schedules one member request per department.
 * Each member answer ends in memberDone, which calls maybeFinish; that acts only once m_answered
 * reaches the department count and m_merging is zero. Every request goes through get, which
 * fetches a token and caps the answer against the run's byte total. finished is emitted only from
 * finish, and finish ignores every call after the first, so late callbacks cannot end a run twice.
 */
#include "wecom/DirectorySync.h"

#include "data/SqlError.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "data/TextHelpers.h"
#include "link/TextError.h"
#include "wecom/ApiAnswer.h"
#include "wecom/AsyncHttp.h"
#include "wecom/HttpEnvelope.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"
#include "wecom/WxErrorText.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent>

DirectorySync::DirectorySync(Side side, QObject *parent)
    : QObject(parent)
    , m_side(side)
{
}

DirectorySync::DirectorySync(std::shared_ptr<DirectoryServerStore> server, QObject *parent)
    : QObject(parent)
    , m_side(Side::Server)
    , m_server(std::move(server))
{
}

DirectorySync::~DirectorySync() = default;

void DirectorySync::start()
{
    // A second start while a run is going is ignored; the state below belongs to the run in
    // progress.
    if (m_running)
        return;
    m_running = true;
    // Everything is reset because one object may run several times; a stale m_answered or
    // m_merging would end the next run too early or never.
    m_result = SyncResult();
    m_departments.clear();
    m_members.clear();
    m_memberIndex.clear();
    m_answered = 0;
    m_merging = 0;
    m_serverMembers = 0;
    m_totalBytes = 0;
    // The corporation and run id are fixed for the whole run; server merges stamp rows with m_run,
    // and ServerMarkDeletedSql later finds rows by that stamp.
    m_corpId = CurrentCorp().CorpId;
    m_run = QUuid::createUuid().toString(QUuid::WithoutBraces);
    emit busyText(tr("执行同步中...\r\n同步组织架构数据.."));
    requestDepartments(false);
}

void DirectorySync::get(const QString &path, std::function<void(const ApiAnswer &, const QString &)> done)
{
    TokenService::instance().withToken([this, path, done](const QString &token, const QString &error) {
        // Without a token the caller still gets a callback, with a failure answer carrying the
        // error and the empty token.
        if (token.isEmpty()) {
            done(ApiAnswer::failure(error), token);
            return;
        }
        // No answer may take more than what is left of the run's total; one cut there stops the run.
        const qint64 left = qMax<qint64>(1, m_totalLimit - m_totalBytes);
        const bool cutByRun = left < HttpAnswerCap;
        HttpGetAsync(
            m_manager, CurrentCorp().ApiBase + path + token, m_timeoutMs, this,
            [this, done, token, cutByRun](const HttpOutcome &out) {
                // A too-large answer under the run's remainder means the run total is exceeded, so
                // the whole run fails; otherwise the outcome goes to done like any other.
                if (cutByRun && out.tooLarge) {
                    if (m_running)
                        fail(TooLargeText(m_totalLimit));
                    return;
                }
                done(ApiAnswer::fromOutcome(out), token);
            },
            qMin(left, HttpAnswerCap));
    });
}

QString DirectorySync::TooLargeText(qint64 bytes)
{
    // The limit is shown in MB, so 64 * 1024 * 1024 bytes prints as 64.
    return tr("通讯录数据超过%1 MB,同步已中止.").arg(double(bytes) / (1024 * 1024));
}

bool DirectorySync::withinTotal(const ApiAnswer &answer)
{
    // Bodies are counted as they arrive, before parsing, so an answer that later fails to parse
    // still uses up the total.
    m_totalBytes += answer.body.size();
    if (m_totalBytes <= m_totalLimit)
        return true;
    fail(TooLargeText(m_totalLimit));
    return false;
}

void DirectorySync::requestDepartments(bool retried)
{
    get(QStringLiteral("/cgi-bin/department/list?access_token="),
        [this, retried](const ApiAnswer &answer, const QString &token) {
            departmentsAnswered(answer, token, retried);
        });
}

void DirectorySync::departmentsAnswered(const ApiAnswer &answer, const QString &tokenUsed, bool retried)
{
    // retried is true on the second attempt, so a second rejection falls through to the succeeded
    // check instead of renewing again.
    if (!retried && answer.tokenRejected()) {
        TokenService::instance().renewAfterFailure(
            tokenUsed, [this](const QString &token, const QString &error) {
                if (token.isEmpty())
                    fail(tr("无权限访问或微信授权失效，请检查企业微信配置或网络.\r\n")
                         + QStringLiteral("1000.") + error);
                else
                    requestDepartments(true);
            });
        return;
    }
    if (!answer.succeeded()) {
        fail(tr("无权限访问或微信授权失效，请检查企业微信配置或网络.\r\n") + QStringLiteral("1000.")
             + answer.explanation());
        return;
    }
    // A false result has already failed the run, so nothing more is done here.
    if (!withinTotal(answer))
        return;
    emit debugText(HttpEnvelope::MaskSecrets(answer.body));
    QString error;
    // Member requests refer to departments by index into m_departments, so this list must stay as
    // parsed for the rest of the run.
    if (!ParseDepartments(answer.body, m_departments, &error)) {
        fail(QStringLiteral("1000.") + error);
        return;
    }
    if (m_side == Side::Server) {
        const QString sql = ServerDepartmentMergeSql(m_corpId, m_departments, m_run);
        // An empty statement means there was nothing to merge.
        if (sql.isEmpty()) {
            afterDepartmentsMerged();
            return;
        }
        runOnServer(sql, [this](const QString &error) {
            if (!error.isEmpty())
                fail(QStringLiteral("1000.") + error);
            else
                afterDepartmentsMerged();
        });
        return;
    }
    // The local side writes nothing yet; everything goes into one transaction in maybeFinish.
    afterDepartmentsMerged();
}

void DirectorySync::afterDepartmentsMerged()
{
    const int n = int(m_departments.size());
    // With no departments, m_answered (0) already equals the count, so maybeFinish runs at once:
    // locally the corporation's rows are emptied, and on the server the mark-deleted statement
    // runs with nothing stamped.
    if (n == 0) {
        maybeFinish();
        return;
    }
    emit busyText(tr("执行同步中...\r\n同步成员数据(1/%1)..").arg(n));
    // Requests start m_pauseMs apart and overlap, as the workers of the original did.
    for (int i = 0; i < n; ++i) {
        // With the default 100 ms, department i starts at i * 100 ms; 50 departments have their
        // last request sent at 4.9 s. Answers are not awaited, so requests overlap.
        if (m_pauseMs <= 0)
            requestMembers(i, false);
        else
            QTimer::singleShot(i * m_pauseMs, this, [this, i] { requestMembers(i, false); });
    }
}

void DirectorySync::requestMembers(int index, bool retried)
{
    // Timers keep firing after a run has ended; this check makes them do nothing.
    if (!m_running)
        return;
    const QString id = QString::number(m_departments[index].id);
    get(QStringLiteral("/cgi-bin/user/list?department_id=") + id
            + QStringLiteral("&fetch_child=0&status=0&access_token="),
        [this, index, retried](const ApiAnswer &answer, const QString &token) {
            membersAnswered(index, answer, token, retried);
        });
}

void DirectorySync::membersAnswered(int index, const ApiAnswer &answer, const QString &tokenUsed,
                                    bool retried)
{
    // Answers that arrive after the run ended are dropped and not counted.
    if (!m_running)
        return;
    if (!retried && answer.tokenRejected()) {
        // A failed renewal counts as this department's failure only. For the department list, the
        // same failure stops the run.
        TokenService::instance().renewAfterFailure(tokenUsed,
                                                   [this, index](const QString &token, const QString &error) {
                                                       if (token.isEmpty())
                                                           memberDone(index, false, error, 0);
                                                       else
                                                           requestMembers(index, true);
                                                   });
        return;
    }
    if (!answer.succeeded()) {
        memberDone(index, false, answer.explanation(), 0);
        return;
    }
    // Past the total, withinTotal has already ended the whole run, so memberDone is not called.
    if (!withinTotal(answer))
        return;
    emit debugText(HttpEnvelope::MaskSecrets(answer.body));
    QList<WxMember> members;
    QString error;
    if (!ParseMembers(answer.body, members, &error)) {
        memberDone(index, false, error, 0);
        return;
    }
    // A member in several departments comes in several answers. Keyed by userid, a member seen in
    // departments 2 and 5 keeps one row with the data of whichever answer came last.
    if (m_side == Side::Local) {
        for (WxMember &m : members) {
            const auto it = m_memberIndex.constFind(m.userid);
            if (it != m_memberIndex.cend()) {
                m_members[*it] = std::move(m); // the last answer wins; the row stays one
            } else {
                m_memberIndex.insert(m.userid, int(m_members.size()));
                m_members << std::move(m);
            }
        }
        // The count is the size of this answer, not the number of new members; locally it is not
        // used for the totals.
        memberDone(index, true, QString(), int(members.size()));
        return;
    }
    const QString sql = ServerMemberMergeSql(m_corpId, members, m_run);
    if (sql.isEmpty()) {
        memberDone(index, true, QString(), 0);
        return;
    }
    // The count is taken now because members does not outlive this call.
    const int count = int(members.size());
    runOnServer(sql, [this, index, count](const QString &error) {
        memberDone(index, error.isEmpty(), error, count);
    });
}

void DirectorySync::memberDone(int index, bool ok, const QString &error, int count)
{
    // Failed and successful departments both count, so maybeFinish sees every department exactly
    // once.
    ++m_answered;
    const qint64 id = m_departments[index].id;
    if (!ok)
        m_result.failures << QStringLiteral("1001.%1.%2").arg(id).arg(error);
    else if (m_side == Side::Server)
        m_serverMembers += count;
    const int n = int(m_departments.size());
    emit departmentDone(m_answered, n, id, ok, error);
    emit busyText(tr("执行同步中...\r\n同步成员数据(%1/%2)..").arg(m_answered).arg(n));
    maybeFinish();
}

void DirectorySync::maybeFinish()
{
    if (!m_running || m_answered < m_departments.size() || m_merging > 0)
        return;
    // Any failed department leaves the local database untouched. On the server, answers already
    // merged stay, but nothing is marked deleted.
    if (!m_result.failures.isEmpty()) {
        m_result.complete = false;
        m_result.error =
            tr("同步未完成: %1 个部门的成员未能获取，通讯录未作更改.").arg(m_result.failures.size());
        finish();
        return;
    }
    if (m_side == Side::Local) {
        // The corporation's rows are deleted and rewritten inside InTransaction. An error thrown
        // inside is caught as TextError and ends the run with its text and complete still false.
        try {
            const QSqlDatabase db = TADOMain::connection();
            InTransaction(db, [&] {
                ExecSql(db, QStringLiteral("delete from wx_department where corpid=?"), {m_corpId});
                ExecSql(db, QStringLiteral("delete from wx_userlist where corpid=?"), {m_corpId});
                QSqlQuery dq(db);
                dq.prepare(
                    QStringLiteral("Insert Into wx_department(corpid,id,name,parentid,\"order\",orderStr) "
                                   "values (?,?,?,?,?,?)"));
                for (const WxDepartment &d : std::as_const(m_departments)) {
                    dq.addBindValue(m_corpId);
                    dq.addBindValue(d.id);
                    // Null strings are bound as empty text so the row gets "" instead of NULL.
                    dq.addBindValue(d.name.isNull() ? QStringLiteral("") : d.name);
                    dq.addBindValue(d.parentId);
                    dq.addBindValue(d.order);
                    // orderStr holds the same order as text.
                    dq.addBindValue(QString::number(d.order));
                    if (!dq.exec())
                        throw SqlError(SqlErrorText(dq));
                }
                QSqlQuery mq(db);
                mq.prepare(QStringLiteral(
                    "Insert Into "
                    "wx_userlist(corpid,userid,name,alias,department,position,mobile,gender,email,"
                    "weixinid,avatar,status,wxplugin_status,extattr,rspdata) "
                    "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
                for (const WxMember &m : std::as_const(m_members)) {
                    // The pointer list must follow the 15 columns of the insert in order.
                    for (const QString *v : std::initializer_list<const QString *> {
                             &m_corpId, &m.userid, &m.name, &m.alias, &m.department, &m.position, &m.mobile,
                             &m.gender, &m.email, &m.weixinid, &m.avatar, &m.status, &m.wxpluginStatus,
                             &m.extattr, &m.rspdata})
                        mq.addBindValue(v->isNull() ? QStringLiteral("") : *v);
                    if (!mq.exec())
                        throw SqlError(SqlErrorText(mq));
                }
            });
        } catch (const TextError &e) {
            m_result.error = e.text();
            finish();
            return;
        }
        m_result.departments = int(m_departments.size());
        m_result.members = int(m_members.size());
        m_result.complete = true;
        finish();
        return;
    }
    // This is reached only after a complete run with no merge pending, so every stamp of this run
    // is already written when unseen rows are marked deleted.
    runOnServer(ServerMarkDeletedSql(m_corpId, m_run), [this](const QString &error) {
        if (!error.isEmpty()) {
            m_result.error = error;
        } else {
            m_result.departments = int(m_departments.size());
            m_result.members = m_serverMembers;
            m_result.complete = true;
        }
        finish();
    });
}

void DirectorySync::fail(const QString &error)
{
    m_result.error = error;
    m_result.complete = false;
    finish();
}

void DirectorySync::finish()
{
    // finish may be called from several callbacks; only the first emits finished.
    if (!m_running)
        return;
    m_running = false;
    // m_departments is kept because server merge callbacks that finish after the run still call
    // memberDone, which reads it by index.
    m_members.clear();
    m_memberIndex.clear();
    emit finished(m_result);
}

void DirectorySync::runOnServer(const QString &sql, std::function<void(const QString &)> done)
{
    // Counted before the work starts, so maybeFinish waits for this merge.
    ++m_merging;
    auto *watcher = new QFutureWatcher<QString>(this);
    // The watcher belongs to this object, so the callback runs on its thread. The watcher is
    // deleted later, after result() has been read.
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, done] {
        watcher->deleteLater();
        --m_merging;
        done(watcher->result());
    });
    // The link is blocking; each merge runs on a pool thread with its own server connection.
    watcher->setFuture(QtConcurrent::run([sql, server = m_server]() -> QString {
        // A run built without a store gets an error text here instead of a call.
        if (!server)
            return DirectorySync::tr("没有服务器端的写入对象");
        try {
            server->exec(sql);
            return QString();
        } catch (const TextError &e) {
            return e.text();
        } catch (const std::exception &e) {
            // Other standard exceptions are turned into text too, so the pool thread never lets
            // one escape and the callback always gets a string.
            return QString::fromLocal8Bit(e.what());
        }
    }));
}
