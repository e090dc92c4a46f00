/*
 * Edits one business data record. setRecord fills the three combo boxes from the lookups and the
 * fields from the record. OK then goes through accept, save and collect before
 * CorpDataStore::save. The member field carries its own state: m_confirmedMember is the id whose
 * name _Tagname currently shows. memberLeft, pickMember and chooseMember keep the id, the shown
 * name and that confirmation in step, and they open TfrmSelectFrom when a typed text matches
 * several members. Times are shown in slash form and parsed back to seconds, with 0 meaning an
 * empty field. collect starts from a copy of m_record, so record fields the form does not set keep
 * their loaded values.
 */
#include "console/ui/TfrmEditData.h"

#include "console/ConsoleKinds.h"
#include "console/RemoteSql.h"
#include "contacts/ui/TfrmSelectFrom.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The display format; ParseTime also accepts the dashed layout, with or without a time.
const QString kTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// "" is no time (0); a text that is no time gives -1.
qint64 ParseTime(const QString &text, bool endOfDay)
{
    // Full date-times are tried first with slashes and then with dashes, and bare dates after
    // that. A bare date gets 00:00:00 when it is a start and 23:59:59 when endOfDay is set, so a
    // bare expiry date covers that whole day. Seconds come from LocalSeconds.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    for (const QString &f : {kTimeFormat, QStringLiteral("yyyy-MM-dd HH:mm:ss")}) {
        const QDateTime dt = QDateTime::fromString(t, f);
        if (dt.isValid())
            return LocalSeconds(dt);
    }
    for (const QString &f : {QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return LocalSeconds(QDateTime(d, endOfDay ? QTime(23, 59, 59) : QTime(0, 0, 0)));
    }
    return -1;
}

// 0 gives an empty field. Other values are turned into text by SecondsText, re-read with the
// dashed pattern and printed in slash form. If that text does not match the pattern, the QDateTime
// is invalid and the result is empty.
QString TimeText(qint64 seconds)
{
    return seconds == 0 ? QString()
                        : QDateTime::fromString(SecondsText(seconds), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                              .toString(kTimeFormat);
}

// Clears first so that repeated setRecord calls do not duplicate entries. Each item's data is the
// lookup value, which setRecord later matches with findData.
void Fill(QComboBox *box, const QList<LookupEntry> &entries)
{
    box->clear();
    for (const LookupEntry &e : entries)
        box->addItem(e.caption, e.value);
}
} // namespace

TfrmEditData::TfrmEditData(const CorpDataLookups &lookups, QWidget *parent)
    : QDialog(parent)
    , m_lookups(lookups)
{
    setModal(true);
    buildForm();
    resize(720, 560);
}

void TfrmEditData::buildForm()
{
    auto *root = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    _DataTag = new QComboBox(this);
    _DataTag->setObjectName(QStringLiteral("_DataTag"));
    _Keyword = new QLineEdit(this);
    _Keyword->setObjectName(QStringLiteral("_Keyword"));
    // Tag limited to 24 characters, title to 254 and member id to 128.
    _Keyword->setMaxLength(24);
    _Agentid = new QComboBox(this);
    _Agentid->setObjectName(QStringLiteral("_Agentid"));
    _title = new QLineEdit(this);
    _title->setObjectName(QStringLiteral("_title"));
    _title->setMaxLength(254);
    _PanelUserID = new QWidget(this);
    _PanelUserID->setObjectName(QStringLiteral("_PanelUserID"));
    auto *userRow = new QHBoxLayout(_PanelUserID);
    userRow->setContentsMargins(0, 0, 0, 0);
    userRow->addWidget(new QLabel(tr("数据归属:"), _PanelUserID));
    _CodeID = new QLineEdit(_PanelUserID);
    _CodeID->setObjectName(QStringLiteral("_CodeID"));
    _CodeID->setMaxLength(128);
    auto *pick = new QToolButton(_PanelUserID);
    pick->setObjectName(QStringLiteral("btnPickMember"));
    pick->setText(QStringLiteral("..."));
    // Read-only: it shows the name of the confirmed member, set only by setRecord, memberLeft and
    // chooseMember.
    _Tagname = new QLineEdit(_PanelUserID);
    _Tagname->setObjectName(QStringLiteral("_Tagname"));
    _Tagname->setReadOnly(true);
    userRow->addWidget(_CodeID, 1);
    userRow->addWidget(pick);
    userRow->addWidget(_Tagname, 1);
    _StartTime = new QLineEdit(this);
    _StartTime->setObjectName(QStringLiteral("_StartTime"));
    _StartTime->setPlaceholderText(QStringLiteral("YYYY/MM/DD HH:NN:SS"));
    _ExpireTime = new QLineEdit(this);
    _ExpireTime->setObjectName(QStringLiteral("_ExpireTime"));
    _ExpireTime->setPlaceholderText(QStringLiteral("YYYY/MM/DD HH:NN:SS"));
    _Template = new QComboBox(this);
    _Template->setObjectName(QStringLiteral("_Template"));
    _Content = new QPlainTextEdit(this);
    _Content->setObjectName(QStringLiteral("_Content"));

    form->addRow(tr("数据类型:"), _DataTag);
    form->addRow(tr("交互标签:"), _Keyword);
    form->addRow(tr("应用ID:"), _Agentid);
    form->addRow(tr("标题:"), _title);
    form->addRow(_PanelUserID);
    auto *times = new QHBoxLayout;
    times->addWidget(_StartTime, 1);
    times->addWidget(new QLabel(tr("有效结束时间:"), this));
    times->addWidget(_ExpireTime, 1);
    form->addRow(tr("有效开始时间:"), times);
    form->addRow(tr("图文模版:"), _Template);
    root->addLayout(form);

    auto *snippets = new QHBoxLayout;
    // Each button captures its own snippet text by value. snippets is captured by reference, which
    // holds only because the lambda is called within buildForm.
    const auto addSnippet = [&](const QString &caption, const QString &text) {
        auto *b = new QToolButton(this);
        b->setText(caption);
        connect(b, &QToolButton::clicked, this, [this, text] { insertSnippet(text); });
        snippets->addWidget(b);
        return b;
    };
    addSnippet(QStringLiteral("{日期}"), QStringLiteral("{日期}"));
    addSnippet(QStringLiteral("{时间}"), QStringLiteral("{时间}"));
    // With MenuButtonPopup, a click on this button inserts the name placeholder, and its arrow
    // opens the alternatives below.
    QToolButton *name = addSnippet(QStringLiteral("{姓名}"), QStringLiteral("{姓名}"));
    auto *nameMenu = new QMenu(name);
    for (const QString &s : {QStringLiteral("{姓名}"), QStringLiteral("{手机号}"), QStringLiteral("{帐号}")})
        nameMenu->addAction(s, this, [this, s] { insertSnippet(s); });
    name->setMenu(nameMenu);
    name->setPopupMode(QToolButton::MenuButtonPopup);
    addSnippet(QStringLiteral("{交互标签}"), QStringLiteral("{交互标签}"));
    addSnippet(QStringLiteral("{标题}"), QStringLiteral("{标题}"));
    addSnippet(QStringLiteral("<FUNCTION>"), QStringLiteral("<FUNCTION></FUNCTION>"));
    addSnippet(QStringLiteral("<JSON_URL>"), QStringLiteral("<JSON_URL></JSON_URL>"));
    auto *params = new QToolButton(this);
    params->setObjectName(QStringLiteral("btnTemplateParams"));
    params->setText(tr("模版参数"));
    params->setPopupMode(QToolButton::InstantPopup);
    auto *paramMenu = new QMenu(params);
    // Inserted whole as sample template parameters. Like every entry in this menu, its caption is
    // cut to the first 40 characters by left(40), while the action inserts the full text.
    const QString sampleJson =
        QStringLiteral("{\"result\":[{\"姓名\":\"张三\",\"民族\":\"汉族\",\"出生日期\":\"1990-01-01\"},"
                       "{\"姓名\":\"李四\",\"民族\":\"回族\",\"出生日期\":\"1991-02-02\"},"
                       "{\"姓名\":\"王五\",\"民族\":\"汉族\",\"出生日期\":\"1992-03-03\"}]}");
    for (const QString &s : {QStringLiteral("<GET_FUNCTION>dbo.函数名</GET_FUNCTION>"),
                             QStringLiteral("<GET_JSON_URL>URL地址</GET_JSON_URL>"), sampleJson,
                             QStringLiteral("<FIELDS_CAPTION>标题1,标题2,标题3</FIELDS_CAPTION>"),
                             QStringLiteral("<GET_NO_DATA_MSG>未找到任何数据</GET_NO_DATA_MSG>")})
        paramMenu->addAction(s.left(40), this, [this, s] { insertSnippet(s); });
    params->setMenu(paramMenu);
    snippets->addWidget(params);
    snippets->addStretch();
    root->addWidget(new QLabel(tr("消息内容:"), this));
    root->addLayout(snippets);
    root->addWidget(_Content, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    root->addWidget(buttons);
    // OK goes to the overridden accept, so the lookup, checks and server save run before the
    // dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmEditData::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // editingFinished fires on Enter or when focus leaves the field, so a typed id is looked up as
    // soon as the user moves on.
    connect(_CodeID, &QLineEdit::editingFinished, this, Guarded([this] { memberLeft(); }));
    connect(pick, &QToolButton::clicked, this, Guarded([this] { pickMember(); }));
    connect(_DataTag, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
}

// The combos are refilled on every call. findData gives -1 when the kind or application is not
// among the lookups, leaving that combo with no selection. The template falls back to the first
// entry through qMax(0, …). Setting m_confirmedMember to the loaded id means leaving the field
// unchanged triggers no lookup.
void TfrmEditData::setRecord(const CorpDataRecord &r, bool kindLocked)
{
    Fill(_DataTag, m_lookups.kinds);
    Fill(_Agentid, m_lookups.applications);
    Fill(_Template, m_lookups.templates);
    m_record = r;
    _DataTag->setCurrentIndex(_DataTag->findData(QString::number(r.kind)));
    _DataTag->setEnabled(!kindLocked);
    _Keyword->setText(r.tag);
    _Agentid->setCurrentIndex(_Agentid->findData(r.agentId));
    _title->setText(r.title);
    _CodeID->setText(r.userId);
    _Tagname->setText(CorpDataLookups::captionOf(m_lookups.members, r.userId));
    m_confirmedMember = r.userId;
    _StartTime->setText(TimeText(r.startTime));
    _ExpireTime->setText(TimeText(r.expireTime));
    _Template->setCurrentIndex(qMax(0, _Template->findData(QString::number(r.templateId))));
    _Content->setPlainText(r.content);
    // Called explicitly so the member row's visibility matches the final kind even when no index
    // change was signalled.
    kindChanged();
}

// Only hides the row; any id in _CodeID is still collected, and save skips the member lookup for
// this kind.
void TfrmEditData::kindChanged()
{
    // Public data belongs to nobody.
    _PanelUserID->setVisible(_DataTag->currentData().toInt() != ConsoleKind::PublicData);
}

void TfrmEditData::insertSnippet(const QString &snippet)
{
    _Content->insertPlainText(snippet);
    _Content->setFocus();
}

// The cases are handled in order. Empty text clears the id, the name and the confirmation. Text
// equal to the confirmed id does nothing. No match clears the name and confirmation but leaves the
// typed text and returns focus. Exactly one match replaces the text with that member's id and
// shows its name. Several matches open the list filtered by the typed text.
void TfrmEditData::memberLeft()
{
    const QString typed = _CodeID->text().trimmed();
    if (typed.isEmpty()) {
        _CodeID->clear();
        _Tagname->clear();
        m_confirmedMember.clear();
        return;
    }
    if (typed == m_confirmedMember)
        return;
    const QList<LookupEntry> found = CorpDataLookups::findMembers(typed);
    if (found.isEmpty()) {
        // The name shown must never belong to another member than the id that would be saved.
        _Tagname->clear();
        m_confirmedMember.clear();
        Prompt::instance().warning(tr("提示"), tr("没有符合条件的数据"));
        _CodeID->setFocus();
        return;
    }
    if (found.size() == 1) {
        _CodeID->setText(found.first().value);
        _Tagname->setText(found.first().caption);
        m_confirmedMember = _CodeID->text();
        return;
    }
    chooseMember(CorpDataLookups::memberLookupStatement(typed));
}

void TfrmEditData::pickMember()
{
    // Cancelling the list from the button leaves the field empty.
    m_confirmedMember.clear();
    // Offers the full member list, unlike memberLeft, which filters by the typed text.
    chooseMember(CorpDataLookups::memberStatement());
}

// The selection dialog is created on first use with this dialog as its parent, and it is reused
// after that. On cancel, the id field is reset to the confirmed id, which pickMember has just
// emptied.
void TfrmEditData::chooseMember(const QString &statement)
{
    if (!m_select)
        m_select = new TfrmSelectFrom(this);
    m_select->setStatement(statement);
    if (m_select->exec() != QDialog::Accepted) {
        _CodeID->setText(m_confirmedMember);
        return;
    }
    _CodeID->setText(m_select->chosenId());
    _Tagname->setText(m_select->chosenName());
    m_confirmedMember = m_select->chosenId();
}

// Writes into r even when it returns false, so save passes a copy and m_record stays untouched.
// Only the time format is checked here; other rules come from CorpDataStore::check. An empty time
// field yields 0.
bool TfrmEditData::collect(CorpDataRecord &r)
{
    r.kind = _DataTag->currentData().toInt();
    r.tag = _Keyword->text();
    r.agentId = _Agentid->currentData().toString();
    r.title = _title->text();
    r.userId = _CodeID->text().trimmed();
    r.templateId = _Template->currentData().toLongLong();
    r.content = _Content->toPlainText();
    const qint64 start = ParseTime(_StartTime->text(), false);
    const qint64 expire = ParseTime(_ExpireTime->text(), true);
    // The start is checked before the end, as the fields stand.
    if (start < 0) {
        Prompt::instance().warning(tr("提示"), tr("请输入有效开始时间."));
        _StartTime->setFocus();
        return false;
    }
    r.startTime = start;
    if (expire < 0) {
        Prompt::instance().warning(tr("提示"), tr("有效结束时间格式不正确."));
        _ExpireTime->setFocus();
        return false;
    }
    r.expireTime = expire;
    return true;
}

void TfrmEditData::accept()
{
    // Enter reaches here without a guarded slot: a link error is shown and the dialog stays.
    RunGuarded([this] { save(); });
}

// The order is member lookup, then collect, then CorpDataStore::check, then CorpDataStore::save.
// Each step returns early and leaves the dialog open.
void TfrmEditData::save()
{
    // A typed id that was never looked up (Enter straight from the field) is looked up now; one that
    // matches no member is not saved.
    if (_DataTag->currentData().toInt() != ConsoleKind::PublicData && !_CodeID->text().trimmed().isEmpty()
        && _CodeID->text().trimmed() != m_confirmedMember) {
        // If the typed text matches several members and the list is cancelled, the field goes back
        // to the previously confirmed id, which then passes the check below. If nothing matches,
        // the text stays as typed and the save stops.
        memberLeft();
        if (_CodeID->text().trimmed() != m_confirmedMember)
            return;
    }
    CorpDataRecord r = m_record;
    if (!collect(r))
        return;
    // An empty refusal text means the record passed. Otherwise the warning is shown and focus
    // moves to the named field, with every other field value sending focus to the content.
    const CorpDataStore::Refusal refusal = CorpDataStore::check(r);
    if (!refusal.text.isEmpty()) {
        Prompt::instance().warning(tr("提示"), refusal.text);
        switch (refusal.field) {
        case CorpDataStore::Field::Kind:
            _DataTag->setFocus();
            break;
        case CorpDataStore::Field::Tag:
            _Keyword->setFocus();
            break;
        case CorpDataStore::Field::Agent:
            _Agentid->setFocus();
            break;
        case CorpDataStore::Field::Start:
            _StartTime->setFocus();
            break;
        case CorpDataStore::Field::Title:
            _title->setFocus();
            break;
        default:
            _Content->setFocus();
            break;
        }
        return;
    }
    QString error;
    // m_record is replaced only after the server save succeeds, so record() reports exactly what
    // was saved.
    if (!CorpDataStore::save(r, &error)) {
        Prompt::instance().error(tr("提示"), error);
        return;
    }
    m_record = r;
    QDialog::accept();
}
