// The seeded corporation: its applications, departments, members and external contacts.
#include "WeComSimImpl.h"

#include <QJsonArray>
#include <QRegularExpression>

using SimJson::Error;

namespace {

const char *const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                 "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗",
                                 "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹"};
const char *const kGiven[] = {"伟", "芳", "娜",   "秀英", "敏",   "静", "丽", "强", "磊",   "军",
                              "洋", "勇", "艳",   "杰",   "娟",   "涛", "明", "超", "秀兰", "霞",
                              "平", "刚", "桂英", "华",   "玉兰", "萍", "鑫", "红", "建华", "文",
                              "斌", "宇", "浩",   "凯",   "婷",   "雪", "琳", "晨", "欣",   "悦"};
const char *const kDepartments[] = {"研发中心", "市场部", "财务部",     "人力资源部", "行政部",
                                    "销售部",   "客服部", "采购部",     "法务部",     "生产部",
                                    "质量部",   "物流部", "信息技术部", "品牌部",     "运营部"};

// Element counts of the tables above; seed() indexes them with modulo, so any number of
// departments or members reuses the names.
constexpr int kSurnameCount = int(sizeof(kSurnames) / sizeof(kSurnames[0]));
constexpr int kGivenCount = int(sizeof(kGiven) / sizeof(kGiven[0]));
constexpr int kDepartmentNames = int(sizeof(kDepartments) / sizeof(kDepartments[0]));

} // namespace

// Builds departments 1..d and members 1..options.members in order, filling the lookups userList
// and sendMessage rely on: childrenOf (parent id to child ids), memberIndex (userid to position in
// members) and membersOfDepartment (department id to member positions). At least one department is
// always made, even when options.departments is 0 or less.
void WeComSim::Impl::seed()
{
    const int d = qMax(1, options.departments);
    for (int id = 1; id <= d; ++id) {
        Department dep;
        dep.id = id;
        if (id == 1) {
            dep.name = QStringLiteral("总公司");
        } else {
            // Department 2 takes the first table name, and once the table runs out the names
            // repeat with a number: with 15 names, department 17 (k = 15) gets the first name
            // followed by 2.
            const int k = id - 2;
            dep.name = QString::fromUtf8(kDepartments[k % kDepartmentNames]);
            if (k >= kDepartmentNames)
                dep.name += QString::number(k / kDepartmentNames + 1);
        }
        // A binary tree: four departments already nest three levels deep.
        dep.parentId = id == 1 ? 0 : id / 2;
        // Later ids sort lower: department 1 gets 99999000, department 2 gets 99998000.
        dep.order = 100000000 - id * 1000;
        departments << dep;
        if (dep.parentId)
            childrenOf[dep.parentId] << id;
    }
    for (int k = 1; k <= options.members; ++k) {
        Member m;
        // Zero-padded to five digits, so member 7 becomes user00007.
        m.userId = QStringLiteral("user%1").arg(k, 5, 10, QLatin1Char('0'));
        const int n = k == 2 ? 1 : k; // the first two members share a name
        m.name = QString::fromUtf8(kSurnames[(n - 1) % kSurnameCount])
            + QString::fromUtf8(kGiven[((n - 1) / kSurnameCount + n * 7) % kGivenCount]);
        // Members are dealt round-robin over the departments: with 4 departments, member 5 lands
        // in department 1.
        m.departments << ((k - 1) % d) + 1;
        if (k == 1 && d >= 2)
            m.departments << 2; // one member in two departments
        m.gender = k % 2 ? 1 : 2;
        // Eight-digit padding gives member 7 the number 13800000007.
        m.mobile = QStringLiteral("138%1").arg(k, 8, 10, QLatin1Char('0'));
        m.position = k == 1 ? QStringLiteral("总经理") : QStringLiteral("职员");
        // With six or more members, the last member gets status 4 and the one before it gets
        // status 2; memberJson reports status 2 as enable 0.
        if (options.members >= 6 && k == options.members)
            m.status = 4;
        else if (options.members >= 6 && k == options.members - 1)
            m.status = 2;
        // The position is read before the append, so it is the index the member will have.
        memberIndex.insert(m.userId, int(members.size()));
        for (int dep : m.departments)
            membersOfDepartment[dep] << int(members.size());
        members << m;
    }
}

// Pages over members by position. cursor is the decimal index to resume at, and anything
// unparsable starts at 0. limit defaults to 1000 and must be 1 to 10000. Each member yields one
// entry per department, and the limit is tested only between members, so a member in two
// departments can take the list one entry past it. next_cursor is empty once the last member is
// listed; with 3 members in one department each and a limit of 2, the first page returns "2".
QJsonObject WeComSim::Impl::listIds(const Request &r) const
{
    const QJsonObject body = QJsonDocument::fromJson(r.body).object();
    bool ok = false;
    qsizetype start = body.value("cursor").toString().toLongLong(&ok);
    if (!ok)
        start = 0;
    const int limit = body.contains("limit") ? body.value("limit").toInt() : 1000;
    if (limit < 1 || limit > 10000)
        return Error(40058, QStringLiteral("invalid limit"));
    QJsonArray list;
    qsizetype i = start;
    for (; i < members.size() && list.size() < limit; ++i)
        for (int d : members[i].departments)
            list << QJsonObject {{"userid", members[i].userId}, {"department", d}};
    return QJsonObject {{"errcode", 0},
                        {"errmsg", "ok"},
                        {"next_cursor", i < members.size() ? QString::number(i) : QString()},
                        {"dept_user", list}};
}

// With omitPrivateFields, only id, name, departments, position, status and enable are given;
// otherwise mobile, email, avatar and the empty fields are added, with email and avatar built from
// the userid and base(). enable is 0 only for status 2.
QJsonObject WeComSim::Impl::memberJson(const Member &m) const
{
    QJsonArray deps;
    for (int d : m.departments)
        deps << d;
    if (options.omitPrivateFields)
        return QJsonObject {{"userid", m.userId}, {"name", m.name},
                            {"department", deps}, {"position", m.position},
                            {"status", m.status}, {"enable", m.status == 2 ? 0 : 1}};
    return QJsonObject {{"userid", m.userId},
                        {"name", m.name},
                        {"department", deps},
                        {"position", m.position},
                        {"mobile", m.mobile},
                        {"gender", QString::number(m.gender)},
                        {"email", m.userId + QStringLiteral("@example.com")},
                        {"weixinid", QString()},
                        {"avatar", base() + QStringLiteral("/avatar/") + m.userId + QStringLiteral(".png")},
                        {"status", m.status},
                        {"alias", QString()},
                        {"enable", m.status == 2 ? 0 : 1},
                        {"extattr", QJsonObject {{"attrs", QJsonArray()}}}};
}

// Two fixed applications, options.agentId and the id after it, with logo URLs under base().
QJsonObject WeComSim::Impl::agentList(const Request &) const
{
    QJsonArray list;
    list << QJsonObject {{"agentid", options.agentId},
                         {"name", QStringLiteral("企业通知")},
                         {"square_logo_url", base() + "/logo/1.png"},
                         {"round_logo_url", base() + "/logo/1r.png"}};
    list << QJsonObject {{"agentid", options.agentId + 1},
                         {"name", QStringLiteral("工资条助手")},
                         {"square_logo_url", base() + "/logo/2.png"},
                         {"round_logo_url", base() + "/logo/2r.png"}};
    return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"agentlist", list}};
}

// All departments in id order, with the root included under parentid 0.
QJsonObject WeComSim::Impl::departmentList(const Request &) const
{
    QJsonArray list;
    for (const Department &d : departments)
        list << QJsonObject {{"id", d.id}, {"name", d.name}, {"parentid", d.parentId}, {"order", d.order}};
    return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"department", list}};
}

// user/list and user/simplelist.
QJsonObject WeComSim::Impl::userList(const Request &r) const
{
    // One handler serves both paths, and the simple form is chosen by how the path ends.
    const bool simple = r.path.endsWith(QLatin1String("simplelist"));
    bool ok = false;
    const int dep = r.query.value("department_id").toInt(&ok);
    // Department ids run 1..size with no gaps, so this range test is the existence check; an
    // absent or non-numeric id also gives 60003.
    if (!ok || dep < 1 || dep > departments.size())
        return Error(60003, QStringLiteral("department not found"));
    QList<int> deps {dep};
    // With fetch_child=1, the list grows while it is walked, so every descendant is added breadth
    // first: from department 2 with 7 departments, the list becomes 2, 4, 5.
    if (r.query.value("fetch_child") == QLatin1String("1"))
        for (int i = 0; i < deps.size(); ++i)
            deps += childrenOf.value(deps[i]);
    QJsonArray list;
    // seen lists a member only once, even when it belongs to several of the departments walked.
    QSet<int> seen;
    for (int d : deps)
        for (int idx : membersOfDepartment.value(d))
            if (!seen.contains(idx)) {
                seen.insert(idx);
                QJsonObject m = memberJson(members[idx]);
                if (simple)
                    m = QJsonObject {{"userid", m.value("userid")},
                                     {"name", m.value("name")},
                                     {"department", m.value("department")},
                                     {"open_userid", QStringLiteral("wo") + members[idx].userId}};
                list << m;
            }
    return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"userlist", list}};
}

// The first three members, or fewer when there are fewer, are the ones externalContacts gives
// contacts to.
QJsonObject WeComSim::Impl::followUsers(const Request &) const
{
    QJsonArray list;
    for (int i = 0; i < qMin(3, int(members.size())); ++i)
        list << members[i].userId;
    return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"follow_user", list}};
}

QJsonObject WeComSim::Impl::externalContacts(const Request &r) const
{
    const int idx = memberIndex.value(r.query.value("userid"), -1);
    // Only members at positions 0 to 2 have contacts. Each gets two ids, so the first member's are
    // wmsim1a and wmsim1b.
    if (idx < 0 || idx >= 3)
        return Error(84061, QStringLiteral("not external contact"));
    return QJsonObject {
        {"errcode", 0},
        {"errmsg", "ok"},
        {"external_userid",
         QJsonArray {QStringLiteral("wmsim%1a").arg(idx + 1), QStringLiteral("wmsim%1b").arg(idx + 1)}}};
}

QJsonObject WeComSim::Impl::externalContact(const Request &r) const
{
    const QString id = r.query.value("external_userid");
    static const QRegularExpression re(QStringLiteral("^wmsim(\\d+)([ab])$"));
    const QRegularExpressionMatch m = re.match(id);
    // The number in the id is the owner's position plus one, so wmsim2b belongs to members[1]; an
    // id that doesn't match gives -1 and is refused below.
    const int owner = m.hasMatch() ? m.captured(1).toInt() - 1 : -1;
    if (owner < 0 || owner >= qMin(3, int(members.size())))
        return Error(40096, QStringLiteral("invalid external userid"));
    // The a/b letter picks one of two names and the gender: a is gender 1 and b is gender 2.
    const bool a = m.captured(2) == QLatin1String("a");
    return QJsonObject {
        {"errcode", 0},
        {"errmsg", "ok"},
        {"external_contact",
         QJsonObject {
             {"external_userid", id},
             {"name", (a ? QStringLiteral("客户甲") : QStringLiteral("客户乙")) + QString::number(owner + 1)},
             {"type", 1},
             {"avatar", base() + "/avatar/" + id + ".png"},
             {"gender", a ? 1 : 2}}},
        {"follow_user",
         QJsonArray {
             QJsonObject {{"userid", members[owner].userId}, {"remark", ""}, {"createtime", 1700000000}}}}};
}
