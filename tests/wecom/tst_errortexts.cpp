/*
 * Table-driven checks of the WeCom text helpers: errcode explanations, error text pulled from JSON
 * or tagged failures, the word-to-code and code-to-word maps, function names, department paths and
 * datetime normalising. Six of the checks take their rows from a _data slot, and QtTest runs the
 * test slot once per row with the row's values fetched by QFETCH.
 */
#include "wecom/WxErrorText.h"

#include <QtTest>

class TestErrorTexts : public QObject
{
    Q_OBJECT
private slots:
    void errcodeText_data();
    void errcodeText();
    void errtext();
    void fieldCode_data();
    void fieldCode();
    void displayMaps_data();
    void displayMaps();
    void yesNoAndAuthKinds();
    void functionNames_data();
    void functionNames();
    void departmentPath_data();
    void departmentPath();
    void formatDatetime_data();
    void formatDatetime();
};

void TestErrorTexts::errcodeText_data()
{
    QTest::addColumn<QString>("errcode");
    QTest::addColumn<QString>("explanation");
    // Even errcode 0 has an explanation, the one about the recipient being outside the
    // application's visible range.
    QTest::newRow("0") << "0"
                       << "接收人不在应用的可见范围内,请登录[企业微信]管理后台配置应用可见范围.\r\n";
    QTest::newRow("40001")
        << "40001"
        << "不合法的Secret参数，需要确认Secret是否填写正确，请登录[企业微信]管理后台查看.\r\n";
    QTest::newRow("40013")
        << "40013"
        << "不合法的CorpID参数，需要确认CorpID是否填写正确，请登录[企业微信]管理后台查看.\r\n";
    QTest::newRow("42001") << "42001"
                           << "企业微信授权AccessToken已过期，请点击软件上的 [企业微信配置] 重新获取.\r\n";
    QTest::newRow("48002") << "48002"
                           << "API接口无权限调用，请登录[企业微信]管理后台授权.\r\n";
    // 60011 gives two CRLF-ended lines before the errcode line.
    QTest::newRow("60011 two lines")
        << "60011"
        << "权限受限。请登录[企业微信]管理后台授权.\r\n指定的成员/部门标签参数无权限\r\n";
    QTest::newRow("82001") << "82001"
                           << "该成员未关注企业微信号，无法向他/她发送消息.\r\n";
    QTest::newRow("84061") << "84061"
                           << "没有外部联系人\r\n";
    QTest::newRow("40056 says where the application is chosen")
        << "40056"
        << "不合法的应用ID(AgentId)：该应用不是此企业的应用或已停用.请在[企业微信配置]的\"发送所用应用\"中"
           "选择发送消息所用的应用.\r\n";
    QTest::newRow("81013 names the recipients")
        << "81013"
        << "收信人无效：成员和部门都不存在或不在应用的可见范围内.请同步通讯录，并在[企业微信]"
           "管理后台检查应用可见范围.\r\n";
    // Codes without an entry, non-numeric text and empty input all give no explanation at all.
    QTest::newRow("40014 has none of its own") << "40014"
                                               << "";
    QTest::newRow("not a number") << "abc"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestErrorTexts::errcodeText()
{
    QFETCH(QString, errcode);
    QFETCH(QString, explanation);
    // For every row the result is the explanation, possibly empty, then "errcode : X errmsg : Y";
    // e.g. 40014 yields just "errcode : 40014 errmsg : some msg".
    QCOMPARE(wxapi_errcode_text(errcode, "some msg"),
             explanation + "errcode : " + errcode + " errmsg : some msg");
}

void TestErrorTexts::errtext()
{
    // A JSON answer gives the same text wxapi_errcode_text builds from its errcode and errmsg,
    // here 40013 with "invalid corpid".
    QCOMPARE(wxapi_errtext("{\"errcode\":40013,\"errmsg\":\"invalid corpid\"}"),
             QString("不合法的CorpID参数，需要确认CorpID是否填写正确，请登录[企业微信]管理后台查看.\r\n"
                     "errcode : 40013 errmsg : invalid corpid"));
    // A failed request says what failed, never with the envelope's markup.
    QCOMPARE(wxapi_errtext("<error_response>timeout</error_response>"), QString("timeout"));
    // Only the error_response content up to its first line break survives; surrounding tags and
    // the "-retry" after CRLF are dropped.
    QCOMPARE(wxapi_errtext("<tag>1001</tag><value></value><response><error_response>Host not found\r\n-retry"
                           "</error_response></response>"),
             QString("Host not found"));
    // Input that is neither JSON nor tagged comes back unchanged.
    QCOMPARE(wxapi_errtext("not json, no tags"), QString("not json, no tags"));
}

void TestErrorTexts::fieldCode_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("code");
    // Words map to codes per field: gender 男 1, 女 2, 未定义 0; status 关注 1, 禁用 2, 未关注 4; anything
    // else -1.
    QTest::newRow("男") << "gender"
                        << "男"
                        << "1";
    QTest::newRow("女") << "gender"
                        << "女"
                        << "2";
    QTest::newRow("未定义") << "gender"
                            << "未定义"
                            << "0";
    QTest::newRow("关注") << "status"
                          << "关注"
                          << "1";
    QTest::newRow("禁用") << "status"
                          << "禁用"
                          << "2";
    QTest::newRow("未关注") << "status"
                            << "未关注"
                            << "4";
    // Matching is by exact word: 已关注 is not 关注, and a gender word under position also gives -1.
    QTest::newRow("long word not recognised") << "status"
                                              << "已关注"
                                              << "-1";
    QTest::newRow("other field") << "position"
                                 << "男"
                                 << "-1";
}

void TestErrorTexts::fieldCode()
{
    QFETCH(QString, field);
    QFETCH(QString, word);
    QFETCH(QString, code);
    QCOMPARE(wx_field_code(field, word), code);
}

void TestErrorTexts::displayMaps_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("word");
    // An empty code counts as the map's default, 0 for gender and follow and 4 for status, while
    // an unmapped code such as 3 gives an empty word.
    QTest::newRow("gender empty -> 0") << "gender"
                                       << ""
                                       << "未定义";
    QTest::newRow("gender 1") << "gender"
                              << "1"
                              << "男";
    QTest::newRow("gender 2") << "gender"
                              << "2"
                              << "女";
    QTest::newRow("gender 3") << "gender"
                              << "3"
                              << "";
    QTest::newRow("status empty -> 4") << "status"
                                       << ""
                                       << "未激活";
    // status and follow read the same codes differently: 1 is 已激活 in one and 已关注 in the other, and
    // an empty status means 未激活.
    QTest::newRow("status 1") << "status"
                              << "1"
                              << "已激活";
    QTest::newRow("status 2") << "status"
                              << "2"
                              << "禁用";
    QTest::newRow("status 3") << "status"
                              << "3"
                              << "";
    QTest::newRow("follow empty -> 0") << "follow"
                                       << ""
                                       << "未关注";
    QTest::newRow("follow 1") << "follow"
                              << "1"
                              << "已关注";
    QTest::newRow("follow 2") << "follow"
                              << "2"
                              << "禁用";
    QTest::newRow("follow 4") << "follow"
                              << "4"
                              << "未关注";
    // The job map gives its idle word for non-numeric x, as the row name's 0 says, and nothing for
    // 2.
    QTest::newRow("job x -> 0") << "job"
                                << "x"
                                << "空闲";
    QTest::newRow("job 1") << "job"
                           << "1"
                           << "正在运行中";
    QTest::newRow("job 2") << "job"
                           << "2"
                           << "";
}

void TestErrorTexts::displayMaps()
{
    QFETCH(QString, map);
    QFETCH(QString, code);
    QFETCH(QString, word);
    QString got;
    // The row's map column picks the function; any name other than gender, status or follow goes
    // to the job map.
    if (map == "gender")
        got = wx_gender_text(code);
    else if (map == "status")
        got = wx_status_text(code);
    else if (map == "follow")
        got = wx_follow_text(code);
    else
        got = wx_job_state_text(code);
    QCOMPARE(got, word);
}

void TestErrorTexts::yesNoAndAuthKinds()
{
    // Unknown kind words give 0 and unknown kind codes 无; the yes/no code is 1 for 是, 0 for 否 and
    // -1 for other words such as 也许.
    QCOMPARE(wx_auth_kind_code("成员验证"), 1);
    QCOMPARE(wx_auth_kind_code("报表授权"), 2);
    QCOMPARE(wx_auth_kind_code("其他"), 0);
    QCOMPARE(wx_auth_kind_text(1), QString("成员验证"));
    QCOMPARE(wx_auth_kind_text(2), QString("报表授权"));
    QCOMPARE(wx_auth_kind_text(7), QString("无"));
    QCOMPARE(wx_yes_no_text(true), QString("是"));
    QCOMPARE(wx_yes_no_text(false), QString("否"));
    QVERIFY(wx_is_yes("是"));
    QVERIFY(!wx_is_yes("否"));
    QCOMPARE(wx_yes_no_code("是"), QString("1"));
    QCOMPARE(wx_yes_no_code("否"), QString("0"));
    QCOMPARE(wx_yes_no_code("也许"), QString("-1"));
}

void TestErrorTexts::functionNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // Both 8890 and 10030 name 系统日志, and a code outside the table such as 1234 gives an empty
    // name.
    const QList<QPair<int, QString>> table = {
        {6810, "内置标准作业"}, {6820, "自定义作业"},   {7810, "公共数据"},     {7820, "个人数据"},
        {7830, "事件数据"},     {8810, "业务数据中心"}, {8830, "微信消息中心"}, {8840, "微信通讯录"},
        {8850, "微信授权配置"}, {8855, "业务报表管理"}, {8856, "业务报表授权"}, {8860, "参数配置"},
        {8870, "权限管理"},     {8880, "作业计划"},     {8890, "系统日志"},     {9810, "用户消息"},
        {9820, "应用消息"},     {10020, "作业日志"},    {10030, "系统日志"},    {1234, ""}};
    for (const auto &[code, name] : table)
        QTest::newRow(qPrintable(QString::number(code))) << code << name;
}

void TestErrorTexts::functionNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(wx_function_name(code), name);
}

void TestErrorTexts::departmentPath_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    // Keys are bracketed lists as the member table stores them; a path joins names from the top
    // down with backslashes.
    QTest::newRow("top level alone") << "[1]"
                                     << "总公司";
    QTest::newRow("two levels") << "[2]"
                                << "总公司\\研发中心";
    QTest::newRow("four levels") << "[4]"
                                 << "总公司\\研发中心\\平台部\\后端组";
    // Five levels deep, the path keeps the four nearest names with the root dropped: [5] runs from
    // 研发中心 to 数据库.
    QTest::newRow("at most four") << "[5]"
                                  << "研发中心\\平台部\\后端组\\数据库";
    QTest::newRow("no match") << "[9]"
                              << "";
    // A bare 2 without brackets matches nothing.
    QTest::newRow("key without brackets") << "2"
                                          << "";
}

void TestErrorTexts::departmentPath()
{
    QFETCH(QString, key);
    QFETCH(QString, path);
    // Each node's third value is the list index of its parent, -1 for the root: 后端组 points to
    // index 2, 平台部, which points to 1, then 0.
    const QList<DepartmentNode> tree = {{"1", "总公司", -1},
                                        {"2", "研发中心", 0},
                                        {"3", "平台部", 1},
                                        {"4", "后端组", 2},
                                        {"5", "数据库", 3}};
    QCOMPARE(wx_department_path(key, tree), path);
}

void TestErrorTexts::formatDatetime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty") << ""
                           << "" << true;
    // Single-digit parts are zero-padded, a bare date gains 00:00:00 and the ISO T becomes a
    // space.
    QTest::newRow("date and time") << "2024-3-5 8:07:09"
                                   << "2024-03-05 08:07:09" << true;
    QTest::newRow("date only") << "2024-03-05"
                               << "2024-03-05 00:00:00" << true;
    QTest::newRow("ISO") << "2024-03-05T10:11:12"
                         << "2024-03-05 10:11:12" << true;
    // Unparseable text gives an empty string with ok false, while empty input gives empty text
    // with ok true.
    QTest::newRow("not a date") << "tomorrow"
                                << "" << false;
}

void TestErrorTexts::formatDatetime()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    QFETCH(bool, ok);
    // converted starts as the opposite of the expected flag, so the check fails unless
    // wx_format_datetime writes it.
    bool converted = !ok;
    QCOMPARE(wx_format_datetime(text, &converted), formatted);
    QCOMPARE(converted, ok);
}

QTEST_GUILESS_MAIN(TestErrorTexts)
#include "tst_errortexts.moc"
