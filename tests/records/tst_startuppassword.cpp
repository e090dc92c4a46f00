/*
 * Tests the startup password kept in the _Login table and the two dialogs built on it.
 * StartupPassword stores a salted hash and reports whether a password is required. It takes a
 * plain value found in the table, replacing it with a hash on the first correct match, and puts
 * the row back when it was deleted. confirmNewPassword applies the rules for a new password
 * through the prompt passed in. TfrmLogin and TfrmPassword are driven with simulated keys and
 * clicks while ScriptedPrompt checks each message in the order expected.
 */
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "records/StartupPassword.h"
#include "records/ui/TfrmLogin.h"
#include "records/ui/TfrmPassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestStartupPassword : public QObject
{
    Q_OBJECT
private slots:
    void storedAsSaltedHash_data();
    void storedAsSaltedHash();
    void plainValueAcceptedOnceThenHashed();
    void missingRowIsPutBack();
    void settingRules();
    void loginDialogRetriesUntilRight();
    void passwordDialogClearsAndUsesItsCaptionSet();
};

void TestStartupPassword::storedAsSaltedHash_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "secret";
    // A quote checks that the value is bound to the query rather than spliced into the SQL text.
    QTest::newRow("quote") << "it's";
    // An emoji outside the basic plane checks characters stored as surrogate pairs.
    QTest::newRow("chinese and emoji") << QString::fromUtf8("密码😀");
}

void TestStartupPassword::storedAsSaltedHash()
{
    QFETCH(QString, password);
    TestDatabase t;
    StartupPassword pw(t.db());
    QVERIFY(!pw.isRequired());
    pw.set(password);
    QVERIFY(pw.isRequired());
    const QString stored = pw.stored();
    QVERIFY(StartupPassword::isHash(stored));
    // The stored text must not contain the password itself.
    QVERIFY(!stored.contains(password));
    QVERIFY(pw.matches(password));
    // If changing case leaves the password the same, as with the Chinese row, "x" is appended so
    // the candidate always differs: "secret" tries "SECRET", and "密码😀" tries "密码😀x".
    QVERIFY(!pw.matches(password.toUpper() == password ? password.toLower() + "x" : password.toUpper()));
    QVERIFY(!pw.matches(QString()));
    // The same password hashes differently each time (salted).
    pw.set(password);
    // Setting the same password again gives a new stored value through a fresh salt, still in one
    // row.
    QVERIFY(pw.stored() != stored);
    QCOMPARE(t.count("select * from _Login"), 1);
}

void TestStartupPassword::plainValueAcceptedOnceThenHashed()
{
    TestDatabase t;
    ExecSql(t.db(), "update _Login set Password=?", {"o'ld"});
    StartupPassword pw(t.db());
    QVERIFY(pw.isRequired());
    // A wrong attempt leaves the plain value untouched.
    QVERIFY(!pw.matches("wrong"));
    QCOMPARE(pw.stored(), QString("o'ld"));
    QVERIFY(pw.matches("o'ld"));
    // The first correct match replaces the plain value with a hash, which keeps matching
    // afterwards.
    QVERIFY(StartupPassword::isHash(pw.stored()));
    QVERIFY(pw.matches("o'ld"));
}

void TestStartupPassword::missingRowIsPutBack()
{
    TestDatabase t;
    ExecSql(t.db(), "delete from _Login");
    StartupPassword pw(t.db());
    // With the row gone no password is required, and set inserts exactly one row again.
    QVERIFY(!pw.isRequired());
    pw.set("x");
    QCOMPARE(t.count("select * from _Login"), 1);
    QVERIFY(pw.matches("x"));
}

void TestStartupPassword::settingRules()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    StartupPassword pw(t.db());
    pw.set("keep");
    const QString before = pw.stored();

    prompt.expect(ScriptedPrompt::Kind::Warning, "新密码与确认密码不一致,请重新设置.");
    // On a mismatch nothing is saved.
    QCOMPARE(pw.confirmNewPassword("a", "b", prompt), StartupPassword::SetOutcome::Mismatch);
    QCOMPARE(pw.stored(), before);

    // An empty password asks for confirmation, and answering No keeps the old value.
    prompt.expectQuestion("你的密码设置为空，登录将不需要输入密码，是否确定?", false);
    QCOMPARE(pw.confirmNewPassword("", "", prompt), StartupPassword::SetOutcome::Declined);
    QCOMPARE(pw.stored(), before);

    prompt.expectQuestion("你的密码设置为空", true);
    prompt.expect(ScriptedPrompt::Kind::Information, "完成本地登录密码设置,请确认.");
    // Confirming saves an empty stored value, not a hash of empty text, so no password is
    // required.
    QCOMPARE(pw.confirmNewPassword("", "", prompt), StartupPassword::SetOutcome::Saved);
    QVERIFY(!pw.isRequired());
    QCOMPARE(pw.stored(), QString());

    prompt.expect(ScriptedPrompt::Kind::Information, "完成本地登录密码设置");
    QCOMPARE(pw.confirmNewPassword("a'b", "a'b", prompt), StartupPassword::SetOutcome::Saved);
    QVERIFY(pw.matches("a'b"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    QCOMPARE(prompt.shown().at(0).caption, QString("提示"));
}

void TestStartupPassword::loginDialogRetriesUntilRight()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    StartupPassword pw(t.db());
    pw.set("right'1");
    TfrmLogin dialog(pw);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QString("登录"));
    QCOMPARE(dialog.findChild<QLabel *>("_Label")->text(), QString("请输入登录密码:"));
    auto *box = dialog.findChild<QLineEdit *>("_Password");
    QCOMPARE(box->echoMode(), QLineEdit::Password);
    QCOMPARE(box->maxLength(), 254);
    // The login dialog offers no close button, leaving OK and Cancel as its only exits.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));

    QTest::keyClicks(box, "wrong");
    SaveScreenshot(&dialog, "TfrmLogin");
    prompt.expect(ScriptedPrompt::Kind::Error, "密码错误，请重新输入");
    // A wrong password shows an error captioned with the dialog's title and keeps the dialog open.
    QTest::mouseClick(dialog.findChild<QPushButton *>("_OK"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompt.shown().last().caption, QString("登录"));

    prompt.expect(ScriptedPrompt::Kind::Error, "密码错误");
    // Return in the box acts like OK.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(dialog.isVisible());

    // keyClicks appends, so the box is cleared before the right password is typed.
    box->clear();
    QTest::keyClicks(box, "right'1");
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));

    TfrmLogin again(pw);
    again.show();
    // Cancel ends a fresh dialog with Rejected.
    QTest::mouseClick(again.findChild<QPushButton *>("_Cancel"), Qt::LeftButton);
    QCOMPARE(again.result(), int(QDialog::Rejected));
}

void TestStartupPassword::passwordDialogClearsAndUsesItsCaptionSet()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    StartupPassword pw(t.db());
    TfrmPassword dialog(pw);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The Chinese interface shows the Chinese caption set (English is its translation).
    QCOMPARE(dialog.windowTitle(), QString("设置登录密码"));
    QCOMPARE(dialog.findChild<QLabel *>("_Title")->text(), QString("请输入新的登录密码:"));
    QCOMPARE(dialog.findChild<QPushButton *>("_OK")->text(), QString("确认"));
    auto *first = dialog.findChild<QLineEdit *>("_NewPassword");
    auto *second = dialog.findChild<QLineEdit *>("_ConfirmPassword");

    QTest::keyClicks(first, "abc");
    QTest::keyClicks(second, "abd");
    SaveScreenshot(&dialog, "TfrmPassword");
    prompt.expect(ScriptedPrompt::Kind::Warning, "新密码与确认密码不一致");
    // Return in the confirm box submits; a mismatch warns, stores nothing and keeps the dialog
    // open.
    QTest::keyClick(second, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(!pw.isRequired());

    second->clear();
    QTest::keyClicks(second, "abc");
    prompt.expect(ScriptedPrompt::Kind::Information, "完成本地登录密码设置");
    QTest::mouseClick(dialog.findChild<QPushButton *>("_OK"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(pw.matches("abc"));

    // Each show starts with empty boxes.
    dialog.show();
    QCOMPARE(first->text(), QString());
    QCOMPARE(second->text(), QString());
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

QTEST_MAIN(TestStartupPassword)
#include "tst_startuppassword.moc"
