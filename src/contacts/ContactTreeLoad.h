#pragma once

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

class ContactTreeModel;
struct ApiAnswer;

// Fills the tree from the local WeCom copy; the warning to show when it has no department ("").
QString Load_Users_List_Local(ContactTreeModel &model, const QString &corpId);
// The member fields a local load leaves for later (position, e-mail, WeChat id, avatar, attributes).
struct ContactNode;
void LoadMemberDetails(ContactNode &node, const QString &corpId);
// Fills the tree from the corporate server's copy, through the link.
void Load_Users_List(ContactTreeModel &model, const QString &corpId);

// Fills the tree from the WeCom API: the department list, then one member list per department, each
// request waiting the adaptive delay and 100 ms after the previous one's start. The delay grows by
// 100 ms with every member list that fails in transport, and lasts for the session.
class ContactTreeApiLoad : public QObject
{
    Q_OBJECT
public:
    explicit ContactTreeApiLoad(ContactTreeModel &model, QObject *parent = nullptr);
    static int &adaptiveDelay(); // ms, set by the request-delay menu
    void start();
    bool running() const { return m_running; }
    // Departments whose member list did not arrive in the last load (the rest was loaded).
    const QStringList &failedDepartments() const { return m_failed; }

signals:
    void progress(const QString &text);
    void warning(const QString &text);
    void debugText(const QString &text);
    void finished(); // the busy state ends (complete or not)

private:
    void requestDepartments(bool retried);
    void departmentsAnswered(const ApiAnswer &answer, const QString &token, bool retried);
    void tokenFailed(const QString &error);
    void requestMembers(int index);
    void membersAnswered(int index, const ApiAnswer &answer);
    void end();

    ContactTreeModel &m_model;
    QNetworkAccessManager m_manager;
    QStringList m_departmentIds;
    QStringList m_departmentNames;
    QStringList m_failed;
    int m_pending = 0;
    bool m_running = false;
    int m_generation = 0;
};
