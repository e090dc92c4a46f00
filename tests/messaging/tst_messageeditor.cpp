// The message editor of the project view, driven through its widgets: writing, saving, leaving,
// deleting, the preview per recipient, and what the user sees of each page.
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "messaging/MessageEditor.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientCommands.h"
#include "messaging/SendEngine.h"
#include "messaging/ui/TfrmSendSMS.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTreeView>
#include <QtTest>

namespace {
// Pairs a ProjectSession on the test database with a shown TfrmSendSMS built from it, and finds
// the view's widgets by their object names.
struct View
{
    // The session must be loaded before the view is built, because the view is constructed from
    // the session and reads from it.
    explicit View(TestDatabase &t)
        : session(t.db())
    {
        session.load();
        view = std::make_unique<TfrmSendSMS>(session);
        view->resize(1100, 700);
        view->show();
        // Focus events reach an active window only.
        QApplication::setActiveWindow(view.get());
        // The view reads its message and lists once it is on screen.
        QTRY_VERIFY(!view->findChild<QLabel *>("_Loading")->isVisible());
    }
    // Looks a widget up by object name. A missing name calls qFatal, which ends the whole test run
    // instead of failing only the current test.
    template<typename T> T *field(const char *name) const
    {
        T *w = view->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no field %s", name);
        return w;
    }
    QAction *action(const char *name) const { return field<QAction>(name); }
    // Unlike field(), this dereferences the lookup directly, so it assumes the view always has a
    // "_PageTitle" label.
    QString page() const { return view->findChild<QLabel *>("_PageTitle")->text(); }
    // Tries a line edit of that name first and falls back to a plain-text edit, which aborts
    // through field() if neither exists. Focus is given before the text is set, so the view's
    // record of the focused field points here. QLineEdit::setText leaves the caret at the end, but
    // setPlainText does not, hence the moveCursor. A keyword button pressed next therefore
    // appends, as in "工资通知 " becoming "工资通知 {收信人名称}".
    void type(const char *name, const QString &text) const
    {
        if (auto *l = view->findChild<QLineEdit *>(QString::fromLatin1(name))) {
            l->setFocus();
            l->setText(text);
        } else {
            auto *e = field<QPlainTextEdit>(name);
            e->setFocus();
            e->setPlainText(text);
            e->moveCursor(QTextCursor::End);
        }
    }
    // Clears the selection before selecting, so exactly one whole row of the waiting list is
    // selected. The preview follows this selection.
    void selectRecipient(int row) const
    {
        auto *list = field<QTreeView>("_ListWaiting");
        list->selectionModel()->clearSelection();
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Declared before view, so the session is constructed first and destroyed after the view that
    // was built from it.
    ProjectSession session;
    std::unique_ptr<TfrmSendSMS> view;
};

// Adds a named recipient, stores its extra content under the returned id, then reloads so the
// session's lists include the new row.
int AddRecipient(ProjectSession &s, const QString &name, const QString &extra)
{
    const int id = s.recipients().AddListItem(name);
    s.recipients().saveExtraContent(id, extra);
    s.reloadRecipients();
    return id;
}

// Writes a 320×160 image filled with one colour. QImage::save picks the format from the file
// extension, and its result is not checked.
QString MakePicture(const QString &folder, const QString &name, QColor colour)
{
    QImage img(320, 160, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = folder + QLatin1Char('/') + name;
    img.save(path);
    return path;
}
} // namespace

// Each test creates its own TestDatabase, so no state carries over between tests.
class TestMessageEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newsWithPictureAndKeywordsSurvivesARestart();
    void editWithoutMessageCreatesOneOfTheVisibleKind();
    void returnAfterNewMessage_data();
    void returnAfterNewMessage();
    void deletingTheLastMessageLeavesAnEmptyTextPage();
    void personalModeListsTextsOnly();
    void previewShowsEachRecipientsCopy();
    void keywordsInsertAtTheCaretAndLeaveTheClipboard();
    void pagesAndPreviews();
    void missingPictureIsKeptAndShown();
    void startAsksAboutUnusedExtraContent();

private:
    // Scripted answers for every dialog the view raises. Tests queue expectations on it, and
    // done() reports whether all of them were used.
    ScriptedPrompt *m_prompt = nullptr;
};

void TestMessageEditor::init()
{
    // A fresh script is installed as the global Prompt instance before each test, so dialogs are
    // answered from it instead of blocking.
    m_prompt = new ScriptedPrompt;
    Prompt::setInstance(m_prompt);
}

void TestMessageEditor::cleanup()
{
    // The instance is uninstalled before deletion, so no code can reach a deleted prompt.
    Prompt::setInstance(nullptr);
    delete m_prompt;
}

void TestMessageEditor::newsWithPictureAndKeywordsSurvivesARestart()
{
    TestDatabase t;
    const QString picture = MakePicture(t.folder().path(), "news.png", QColor(40, 120, 200));
    {
        View v(t);
        v.view->NewSMSClick(1);
        QCOMPARE(v.page(), QString("消息内容(图文消息)"));
        QVERIFY(v.action("_Cancel")->isVisible());
        v.type("_title", "工资通知 ");
        // The keyword lands at the caret of the field that had the focus.
        v.view->RzToolButton10Click();
        v.type("_body", "您好：");
        // This button inserts {附加消息内容} into the body, giving "您好：{附加消息内容}".
        v.view->RzToolButton9Click();
        v.field<QCheckBox>("chkdescription")->setChecked(true);
        v.type("_description", "摘要 {收信人名称}");
        // The [%s] markers are kept verbatim, as the comparison after the restart shows.
        v.type("_url", "http://example.org/a?t=[%s]&d=[%s]");
        // The first push button on the picture panel opens a file dialog, which the script answers
        // with the path of the generated picture.
        m_prompt->expect(ScriptedPrompt::Kind::OpenFile, QString(), picture);
        const auto buttons = v.view->findChild<QWidget *>("_picPanel")->findChildren<QPushButton *>();
        buttons.first()->click();
        QVERIFY(m_prompt->done());
        QVERIFY(v.session.config().messageModified);
        // Pressing edit while already editing saves, clears messageModified and keeps the editor
        // open, as the next checks show.
        v.view->EditSMSClick(); // saves, stays editing
        QVERIFY(!v.session.config().messageModified);
        QVERIFY(v.view->editor().isEditing());
        QVERIFY(v.session.currentMessageId() > 0);
        v.view->CancelClick();
        QVERIFY(!v.view->editor().isEditing());
    }
    View v(t);
    const MessageFields f = v.view->pageFields();
    QCOMPARE(f.msgType, 1);
    QCOMPARE(f.title, QString("工资通知 {收信人名称}"));
    QCOMPARE(f.content, QString("您好：{附加消息内容}"));
    QCOMPARE(f.description, QString("摘要 {收信人名称}"));
    QCOMPARE(f.isdescription, 1);
    QCOMPARE(f.url, QString("http://example.org/a?t=[%s]&d=[%s]"));
    QCOMPARE(f.picurl, picture);
    QVERIFY(!v.field<QLabel>("_pic")->pixmap().isNull());
    QCOMPARE(v.session.messages().size(), 1);
    // The menu caption is the "[图文]-" prefix, then the title, then "...".
    QCOMPARE(v.session.messages().first().caption, QString("[图文]-工资通知 {收信人名称}..."));
}

void TestMessageEditor::editWithoutMessageCreatesOneOfTheVisibleKind()
{
    TestDatabase t;
    View v(t);
    QCOMPARE(v.session.currentMessageId(), 0);
    QCOMPARE(v.page(), QString("消息内容(文本消息)"));
    // With no current message, edit inserts an empty row of the kind whose page is visible
    // (msgtype 0 here) and makes it the current message.
    v.view->EditSMSClick();
    QVERIFY(v.view->editor().isEditing());
    QCOMPARE(t.count("select * from SendSMS_Content where msgtype=0 and ContentText=''"), 1);
    QCOMPARE(v.session.currentMessageId(), t.scalar("select Uniqid from SendSMS_Content").toInt());
    QVERIFY(!v.field<QPlainTextEdit>("_SMSText")->isReadOnly());
    // The send panel is hidden while the editor is open.
    QVERIFY(!v.field<QWidget>("_SendPanel")->isVisible());
}

void TestMessageEditor::returnAfterNewMessage_data()
{
    // The answer to the save question, and whether the unsaved new message should then remain
    // current.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("newStaysCurrent");
    QTest::newRow("yes saves") << int(Prompt::Answer::Yes) << true;
    QTest::newRow("no restores") << int(Prompt::Answer::No) << false;
}

void TestMessageEditor::returnAfterNewMessage()
{
    QFETCH(int, answer);
    QFETCH(bool, newStaysCurrent);
    TestDatabase t;
    View v(t);
    // Saves a plain text message first, so there is an old current message to return to.
    v.view->NewSMSClick(0);
    v.type("_SMSText", "旧消息");
    v.view->EditSMSClick();
    v.view->CancelClick();
    const int old = v.session.currentMessageId();
    QVERIFY(old > 0);

    // Kind 3 is the image page. Its picture-text field must be filled before leaving, so the
    // message counts as modified.
    v.view->NewSMSClick(3);
    v.field<QComboBox>("cmbImageType")->setCurrentIndex(0);
    v.type("_pictureText", "新的图片文字");
    // Cancel first: the editor stays as it is.
    m_prompt->expectYesNoCancel("当前消息内容已修改，是否保存？", Prompt::Answer::Cancel);
    v.view->CancelClick();
    QVERIFY(v.view->editor().isEditing());
    m_prompt->expectYesNoCancel("当前消息内容已修改，是否保存？", Prompt::Answer(answer));
    v.view->CancelClick();
    QVERIFY(m_prompt->done());
    QVERIFY(!v.view->editor().isEditing());
    QVERIFY(!v.session.config().messageModified);
    // Yes saves the new message as a second row and shows it on page 3. No discards it, reopens
    // the old message on page 0 and leaves one row.
    if (newStaysCurrent) {
        QVERIFY(v.session.currentMessageId() != old);
        QCOMPARE(v.view->currentPage(), 3);
        QCOMPARE(v.view->pageFields().content, QString("新的图片文字"));
        QCOMPARE(t.count("select * from SendSMS_Content"), 2);
    } else {
        QCOMPARE(v.session.currentMessageId(), old);
        QCOMPARE(v.view->currentPage(), 0);
        QCOMPARE(v.view->pageFields().content, QString("旧消息"));
        QCOMPARE(t.count("select * from SendSMS_Content"), 1);
    }
    // In both cases, the current configuration row records whichever message ended up current.
    QCOMPARE(t.scalar("select uCurrentSendSMS_Content from _SMSConfig where IsCurrent=1").toInt(),
             v.session.currentMessageId());
}

void TestMessageEditor::deletingTheLastMessageLeavesAnEmptyTextPage()
{
    TestDatabase t;
    View v(t);
    v.view->NewSMSClick(4);
    v.type("_AttachmentsText", "附件说明");
    v.view->EditSMSClick();
    v.view->CancelClick();
    QCOMPARE(v.view->currentPage(), 4);
    // The delete confirmation is answered yes.
    m_prompt->expectQuestion("是否删除当前消息内容?", true);
    v.view->DeleteSMSClick();
    QVERIFY(m_prompt->done());
    // Deleting the only message resets the view: no current id, the text page, empty content, no
    // rows and an empty open menu.
    QCOMPARE(v.session.currentMessageId(), 0);
    QCOMPARE(v.view->currentPage(), 0);
    QCOMPARE(v.page(), QString("消息内容(文本消息)"));
    QVERIFY(v.view->pageFields().content.isEmpty());
    QCOMPARE(t.count("select * from SendSMS_Content"), 0);
    QVERIFY(v.field<QMenu>("_PopupMenuOpen_SMS")->actions().isEmpty());
}

void TestMessageEditor::personalModeListsTextsOnly()
{
    TestDatabase t;
    View v(t);
    // Creates one message of kinds 0, 1 and 3, each typed into the field that its page uses for
    // its main text.
    for (int kind : {0, 1, 3}) {
        v.view->NewSMSClick(kind);
        v.type(kind == 0       ? "_SMSText"
                   : kind == 1 ? "_title"
                               : "_pictureText",
               "消息" + QString::number(kind));
        v.view->EditSMSClick();
        v.view->CancelClick();
    }
    auto *open = v.field<QMenu>("_PopupMenuOpen_SMS");
    QCOMPARE(open->actions().size(), 3);
    m_prompt->expectQuestion("微信已关闭网页版微信支持", true);
    // Switching to mode 0 asks for confirmation, returns true on yes, and narrows the open menu to
    // the single text message.
    QVERIFY(v.view->editor().changeMode(0, *m_prompt));
    QCOMPARE(open->actions().size(), 1);
    QVERIFY(open->actions().first()->text().startsWith("[文本]-"));
    // In the new-message menu, only actions whose data is kind 0 stay visible. Separators carry no
    // kind, so they are skipped.
    for (QAction *a : v.field<QMenu>("_PopupMenuNew")->actions())
        if (!a->isSeparator())
            QCOMPARE(a->isVisible(), a->data().toInt() == 0);
    // Answering No keeps the mode.
    QVERIFY(v.view->editor().changeMode(1, *m_prompt));
    m_prompt->expectQuestion("微信已关闭网页版微信支持", false);
    QVERIFY(!v.view->editor().changeMode(0, *m_prompt));
    // After a refused switch, the session stays in WeCom mode and all three messages are still
    // listed.
    QCOMPARE(v.session.mode(), OperatingMode::WeCom);
    QCOMPARE(open->actions().size(), 3);
}

void TestMessageEditor::previewShowsEachRecipientsCopy()
{
    TestDatabase t;
    View v(t);
    v.view->NewSMSClick(0);
    v.type("_SMSText", "{收信人名称}您好：{附加消息内容}");
    v.view->EditSMSClick();
    v.view->CancelClick();
    AddRecipient(v.session, "张三", "请于周五前提交");
    // Extra content in the {部门}…{/} form adds nothing to {附加消息内容}, so this recipient's copy ends
    // right after "您好：".
    AddRecipient(v.session, "李四", "{部门}销售部{/}{工号}A01");
    v.selectRecipient(0);
    // Enters the preview, whose title gets a "预览 - " prefix. For 张三, the template renders as
    // "张三您好：请于周五前提交".
    v.view->PrevClick();
    QCOMPARE(v.page(), QString("预览 - 消息内容(文本消息)"));
    auto *text = v.field<QPlainTextEdit>("_SMSText");
    QCOMPARE(text->toPlainText(), QString("张三您好：请于周五前提交"));
    v.selectRecipient(1);
    QCOMPARE(text->toPlainText(), QString("李四您好："));
    // Rendering the preview does not mark the message as modified.
    QVERIFY(!v.session.config().messageModified);
    // The command line prints the same copies.
    for (const QString &who : {QString("张三"), QString("李四")}) {
        v.selectRecipient(who == "张三" ? 0 : 1);
        // The CLI runs with the current project, message id and recipient name. Its stdout must
        // equal the preview text plus a newline, and it is given 20 seconds to finish.
        QProcess cli;
        cli.start(CORVANE_CLI,
                  {"message", "show", "--project", v.session.currentProjectName(), "--id",
                   QString::number(v.session.currentMessageId()), "--for", who});
        QVERIFY(cli.waitForFinished(20000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), text->toPlainText() + "\n");
    }
    // Pressing the preview button again leaves the preview and restores the raw template and the
    // plain page title.
    v.view->PrevClick();
    QCOMPARE(text->toPlainText(), QString("{收信人名称}您好：{附加消息内容}"));
    QCOMPARE(v.page(), QString("消息内容(文本消息)"));
    // The preview ends by itself when the list empties.
    v.view->PrevClick();
    // Re-enters the preview, then empties the pending list after a confirmation. The preview must
    // end without another click.
    m_prompt->expectQuestion(QString(), true);
    v.session.recipients().clearList(RecipientCommands::Kind::Pending, *m_prompt);
    QVERIFY(!v.view->editor().isPreview());
}

void TestMessageEditor::keywordsInsertAtTheCaretAndLeaveTheClipboard()
{
    TestDatabase t;
    View v(t);
    QApplication::clipboard()->setText("用户复制的内容");
    // Nothing recorded yet (a new image message focuses no field): nothing inserted.
    v.view->NewSMSClick(3);
    // A new image page focuses no field, so the keyword button has no target and changes neither
    // title nor content.
    v.view->RzToolButton10Click();
    QVERIFY(v.view->pageFields().title.isEmpty());
    QVERIFY(v.view->pageFields().content.isEmpty());
    // Leaving asks whether to save, and No discards the new message before the next one is opened.
    m_prompt->expectYesNoCancel(QString(), Prompt::Answer::No);
    v.view->CancelClick();
    v.view->NewSMSClick(2);
    auto *title = v.field<QLineEdit>("_mpTitle");
    title->setFocus();
    title->setText("致辞");
    // With the caret at 0, the keyword goes in front: "致辞" becomes "{收信人名称}致辞".
    title->setCursorPosition(0);
    v.view->RzToolButton10Click();
    QCOMPARE(title->text(), QString("{收信人名称}致辞"));
    // The user's clipboard text is unchanged after the insertion.
    QCOMPARE(QApplication::clipboard()->text(), QString("用户复制的内容"));
    // On the news page the extra-content keyword goes only into its text fields.
    m_prompt->expectYesNoCancel(QString(), Prompt::Answer::No);
    v.view->CancelClick();
    v.view->NewSMSClick(1);
    // With focus on the URL length spin box, the extra-content keyword is not inserted into the
    // body either.
    v.field<QSpinBox>("_urlMaxLen")->setFocus();
    v.view->RzToolButton9Click();
    QVERIFY(v.view->pageFields().content.isEmpty());
    m_prompt->expectYesNoCancel(QString(), Prompt::Answer::No);
    v.view->CancelClick();
}

void TestMessageEditor::pagesAndPreviews()
{
    TestDatabase t;
    View v(t);
    const QString bg = MakePicture(t.folder().path(), "bg.png", QColor(250, 240, 220));
    const QString cover = MakePicture(t.folder().path(), "cover.png", QColor(90, 160, 90));
    // Lines of key:value pairs separated by \r\n. The HTML news preview turns them into a table,
    // with 4800 in a right-aligned cell.
    AddRecipient(v.session, "王五", "姓名:王五\r\n部门:销售部\r\n基本工资:5000\r\n实发工资:4800");

    v.view->NewSMSClick(0);
    v.type("_SMSText", "各位同事：\n本周五下午三点在三楼会议室开会，请{收信人名称}准时参加。");
    // Each message kind, 0 to 4, is saved as a screenshot in the editor, and most of them again in
    // preview.
    SaveScreenshot(v.view.get(), "editor_text");
    v.view->EditSMSClick();
    v.view->CancelClick();

    v.view->NewSMSClick(1);
    v.type("_title", "{收信人名称}的十二月工资单");
    v.type("_body", "{附加消息内容}");
    v.type("_url", "http://127.0.0.1/article/show.php?appkey=000000");
    m_prompt->expect(ScriptedPrompt::Kind::OpenFile, QString(), cover);
    v.view->findChild<QWidget *>("_picPanel")->findChildren<QPushButton *>().first()->click();
    SaveScreenshot(v.view.get(), "editor_news");
    v.view->EditSMSClick();
    v.view->CancelClick();
    v.selectRecipient(0);
    v.view->PrevClick();
    QCOMPARE(v.field<QLineEdit>("_title")->text(), QString("王五的十二月工资单"));
    SaveScreenshot(v.view.get(), "preview_news");
    v.view->PrevClick();

    v.view->NewSMSClick(2);
    v.type("_mpTitle", "{收信人名称}的工资条");
    v.type("_mpAuthor", "人事部");
    v.type("_mpDigest", "十二月工资明细");
    // Picks the second entry of the HTML news template list.
    v.field<QComboBox>("_mpTPL")->setCurrentIndex(1);
    v.type("_mpContent", "{附加消息内容}");
    SaveScreenshot(v.view.get(), "editor_mpnews");
    v.view->EditSMSClick();
    v.view->CancelClick();
    v.selectRecipient(0);
    v.view->PrevClick();
    QCOMPARE(v.page(), QString("预览 - 消息内容(图文消息(HTML))"));
    QVERIFY(v.field<QPlainTextEdit>("_mpContent")
                ->toPlainText()
                .contains("<td width=45%><div style=text-align:right>4800</div></td>"));
    SaveScreenshot(v.view.get(), "preview_mpnews_list");
    v.view->PrevClick();

    v.view->NewSMSClick(3);
    v.field<QComboBox>("cmbImageType")->setCurrentIndex(0);
    v.type("_imageTitle", "{收信人名称}工资条");
    m_prompt->expect(ScriptedPrompt::Kind::OpenFile, QString(), bg);
    // The first button on the background panel takes the picture chosen through the scripted file
    // dialog.
    v.view->findChild<QWidget *>("ImageBGPanel")->findChildren<QPushButton *>().first()->click();
    SaveScreenshot(v.view.get(), "editor_image");
    v.view->EditSMSClick();
    v.view->CancelClick();
    v.selectRecipient(0);
    v.view->PrevClick();
    QVERIFY(!v.field<QLabel>("imageResult")->pixmap().isNull());
    // The image preview writes its rendered picture to TMP/PICTURE.JPG under the test folder.
    QVERIFY(QFileInfo::exists(t.folder().path() + "/TMP/PICTURE.JPG"));
    SaveScreenshot(v.view.get(), "preview_image");
    v.view->PrevClick();

    v.view->NewSMSClick(4);
    v.type("_AttachmentsText", "请查收附件中的年度报告。");
    SaveScreenshot(v.view.get(), "editor_file");
    v.view->EditSMSClick();
    v.view->CancelClick();
    // Confirms that both scripted file-dialog answers were used.
    QVERIFY(m_prompt->done());
}

void TestMessageEditor::missingPictureIsKeptAndShown()
{
    TestDatabase t;
    const QString gone = t.folder().path() + "/moved-away.png";
    {
        View v(t);
        v.view->NewSMSClick(1);
        v.type("_title", "通知");
        v.view->EditSMSClick();
        v.view->CancelClick();
        // Points the saved message at a file that does not exist. The next View then opens it with
        // that path.
        ExecSql(t.db(), "update SendSMS_Content set picurl=?", {gone});
    }
    View v(t);
    // A missing picture is shown as a message text followed by the stored path, instead of an
    // image.
    QCOMPARE(v.field<QLabel>("_pic")->text(), "图片文件不存在:\n" + gone);
    // Saving another change keeps the reference.
    v.view->EditSMSClick();
    v.type("_title", "新通知");
    v.view->EditSMSClick();
    v.view->CancelClick();
    QCOMPARE(t.scalar("select picurl from SendSMS_Content").toString(), gone);
    // A secure address is an address, not a missing file.
    ExecSql(t.db(), "update SendSMS_Content set picurl='https://example.org/p.png'");
    // Reopening the message picks up the https value, which the panel title shows with a
    // "[图片URL]:" prefix.
    v.session.openMessage(v.session.currentMessageId());
    QCOMPARE(v.field<QGroupBox>("_picPanel")->title(), QString("[图片URL]:https://example.org/p.png"));
    QCOMPARE(v.view->pageFields().picurl, QString("https://example.org/p.png"));
}

void TestMessageEditor::startAsksAboutUnusedExtraContent()
{
    TestDatabase t;
    View v(t);
    v.view->NewSMSClick(0);
    v.type("_SMSText", "请查收，{收信人名称}");
    v.view->EditSMSClick();
    v.view->CancelClick();
    // Only 张三 has non-empty extra content. The message lacks {附加消息内容}, so the warning counts 1
    // recipient.
    AddRecipient(v.session, "张三", "基本工资:5000");
    AddRecipient(v.session, "李四", QString());
    // Answered no: nothing starts.
    m_prompt->expectQuestion("1 位收信人的附加内容不会被发送", false);
    v.field<QPushButton>("_Start")->click();
    // On failure, the script's report is printed to show which expectation went unmet.
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    // Refusing the warning leaves the engine idle and both recipients still pending.
    QVERIFY(v.view->engine().state() == SendEngine::State::Idle);
    QCOMPARE(v.session.pendingModel()->rowCount(), 2);
}

// The test class is declared in this .cpp, so its moc output is included here.
QTEST_MAIN(TestMessageEditor)
#include "tst_messageeditor.moc"
