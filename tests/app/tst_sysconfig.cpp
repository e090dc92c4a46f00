// The settings window shows the settings a user fills in and stores them only when all are valid.
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "app/ui/TfrmSysConfig.h"
#include "data/Settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

using K = ScriptedPrompt::Kind;

// init and cleanup run around every test, so each test gets a new database with WeComApiBase and
// PaceMs stored, a ScriptedPrompt installed as the Prompt instance, and a new shown window.
class TestSysConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheStoredValues();
    void refusesAValueAndKeepsIt_data();
    void refusesAValueAndKeepsIt();
    void storesEveryValue();

private:
    QString stored(int nm) const
    {
        // Reads the stored text of setting nm straight from _parameter.
        return m_db->scalar(QStringLiteral("select ParaValue from _parameter where NM=%1").arg(nm))
            .toString();
    }
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<TfrmSysConfig> m_window;
};

void TestSysConfig::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    m_prompt = std::make_unique<ScriptedPrompt>();
    Prompt::setInstance(m_prompt.get());
    QSqlQuery q(m_db->db());
    SetParameter(q, SettingNo::WeComApiBase, "http://127.0.0.1:18080");
    SetParameter(q, SettingNo::PaceMs, "250");
    // The window is made after the parameters are written, so it shows them, and after
    // setInstance, so its warnings go to the scripted prompt.
    m_window = std::make_unique<TfrmSysConfig>();
    m_window->show();
}

void TestSysConfig::cleanup()
{
    // The window goes first, then the prompt is checked, and the instance is cleared before the
    // prompt is freed so the Prompt instance never points at a freed object; the database goes
    // last.
    m_window.reset();
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    Prompt::setInstance(nullptr);
    m_prompt.reset();
    m_db.reset();
}

void TestSysConfig::showsTheStoredValues()
{
    for (int nm : {2007, 2008, 2009, 2011, 2012, 2013, 64, 65, 66, 67, 68})
        QVERIFY2(m_window->findChild<QWidget *>(QStringLiteral("setting%1").arg(nm))->isVisible(),
                 qPrintable(QString::number(nm)));
    QCOMPARE(m_window->findChild<QLineEdit *>("setting2007")->text(), QString("http://127.0.0.1:18080"));
    QCOMPARE(m_window->findChild<QSpinBox *>("setting64")->value(), 250);
    // With no stored value, setting66 shows 1800 and is disabled while setting65 is unchecked.
    QCOMPARE(m_window->findChild<QSpinBox *>("setting66")->value(), 1800);
    QVERIFY(!m_window->findChild<QSpinBox *>("setting66")->isEnabled());
    // A seat limit of 0 shows the spin box's special text instead of a number.
    QCOMPARE(m_window->findChild<QSpinBox *>("setting67")->text(), QString("不检查"));
    QVERIFY(m_window->findChild<QCheckBox *>("setting68")->isChecked());
    QVERIFY(!m_window->findChild<QCheckBox *>("setting65")->isChecked());
    SaveScreenshot(m_window.get(), "TfrmSysConfig");
}

// Each row puts a bad value in one field; refusal is text the expected warning must have.
void TestSysConfig::refusesAValueAndKeepsIt_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("address without a scheme") << "setting2013"
                                              << "greetings.example.org"
                                              << "祝福语来源地址(空:不下载)";
    QTest::newRow("ftp address") << "setting2008"
                                 << "ftp://pictures.example.org"
                                 << "http:// 或 https://";
    QTest::newRow("missing CA file") << "setting2009"
                                     << "/nonexistent/ca.pem"
                                     << "文件不存在或不能读取";
}

void TestSysConfig::refusesAValueAndKeepsIt()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    auto *edit = m_window->findChild<QLineEdit *>(field);
    edit->setText(value);
    // A valid value is also changed, to show that one refused field stops the whole form from
    // being stored.
    m_window->findChild<QSpinBox *>("setting64")->setValue(900);
    m_prompt->expect(K::Warning, refusal);
    m_window->_OKClick();
    QVERIFY(m_window->isVisible());
    QCOMPARE(edit->text(), value);
    // Focus goes back to the refused field, unless no widget has focus at all.
    QVERIFY(edit->hasFocus() || !QApplication::focusWidget());
    // Nothing of the form was stored, the valid values neither.
    QCOMPARE(stored(SettingNo::PaceMs), QString("250"));
    // field.mid(7) drops "setting", leaving the setting number.
    QCOMPARE(m_db->count(QStringLiteral("select * from _parameter where NM=%1").arg(field.mid(7))), 0);
}

void TestSysConfig::storesEveryValue()
{
    // The temporary file exists and can be read, so the CA file passes the check.
    QTemporaryFile ca;
    QVERIFY(ca.open());
    m_window->findChild<QLineEdit *>("setting2009")->setText(ca.fileName());
    m_window->findChild<QLineEdit *>("setting2011")->setText("http://articles.example.org/show");
    m_window->findChild<QLineEdit *>("setting2012")
        ->setText("http://articles.example.org/save?appkey=123456");
    m_window->findChild<QLineEdit *>("setting2013")->setText("http://greetings.example.org/api");
    m_window->findChild<QCheckBox *>("setting65")->setChecked(true);
    m_window->findChild<QSpinBox *>("setting66")->setValue(600);
    m_window->findChild<QSpinBox *>("setting67")->setValue(3);
    m_window->findChild<QCheckBox *>("setting68")->setChecked(false);
    m_window->_OKClick();
    QVERIFY(!m_window->isVisible());
    QCOMPARE(stored(SettingNo::ApiCaFile), ca.fileName());
    QCOMPARE(stored(SettingNo::ArticleDisplayAddress), QString("http://articles.example.org/show"));
    QCOMPARE(stored(SettingNo::ArticleHostAddress),
             QString("http://articles.example.org/save?appkey=123456"));
    QCOMPARE(stored(SettingNo::GreetingSourceAddress), QString("http://greetings.example.org/api"));
    // Checked boxes are stored as "1" and unchecked as "0".
    QCOMPARE(stored(SettingNo::DuplicateCheck), QString("1"));
    QCOMPARE(stored(SettingNo::DuplicateInterval), QString("600"));
    QCOMPARE(stored(SettingNo::SeatLimit), QString("3"));
    QCOMPARE(stored(SettingNo::BatchSend), QString("0"));
    // Values the form did not change are stored unchanged.
    QCOMPARE(stored(SettingNo::WeComApiBase), QString("http://127.0.0.1:18080"));
    QCOMPARE(stored(SettingNo::PaceMs), QString("250"));

    // Opened again, the seat limit emptied is stored empty: no check.
    m_window->show();
    // 0 is the spin box's lowest value, which is stored as an empty value.
    m_window->findChild<QSpinBox *>("setting67")->setValue(0);
    m_window->_OKClick();
    QCOMPARE(stored(SettingNo::SeatLimit), QString());
}

QTEST_MAIN(TestSysConfig)
#include "tst_sysconfig.moc"
