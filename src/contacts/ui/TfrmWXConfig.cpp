/*
 * Edits the corporation and self-built application settings used for messaging. It offers a list
 * of stored application configurations, a form for the corp ID and secret, a button that fetches
 * an access token, and a hidden page for choosing which users take part in customer contact. The
 * dialog reads and writes through m_logic, built once from a settings side and an application list
 * store, both chosen by the current corporation's server mode. Showing the dialog clears the form
 * and later fills it from CurrentCorp; the list's current row then drives the form fields.
 * Fetching a token disables the controls until it finishes and rebuilds the list afterwards.
 */
#include "contacts/ui/TfrmWXConfig.h"

#include "console/ServerAgentList.h"
#include "console/ServerCorpSettings.h"
#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "link/TextError.h"
#include "wecom/FollowUsers.h"
#include "wecom/WxCorp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// SubCorpId and SubAgent are the list columns for the corp ID and the agent text. Column 0 holds
// the default mark and the row data.
enum Sub { SubCorpId = 1, SubAgent = 2, SubAgentId, SubName, SubSecret, SubToken, SubUniqid };
// This role stores on column 0 a six-item list in the order corp ID, agent ID, name, secret,
// access token, uniqid. rowSelected and _DelAgentClick read it by these positions.
const int kRowRole = Qt::UserRole + 1;

// In server mode the settings and the application list live on the server.
std::shared_ptr<CorpSettingsSide> SettingsSide()
{
    // Server mode is checked when the dialog is constructed, and the same test chooses the
    // application list store below.
    if (CurrentCorp().ServerMode)
        return std::make_shared<ServerCorpSettings>();
    return std::make_shared<LocalCorpSettings>();
}

std::unique_ptr<AgentListStore> AgentStore()
{
    if (CurrentCorp().ServerMode)
        return std::make_unique<ServerAgentList>();
    return std::make_unique<LocalAgentList>();
}
} // namespace

TfrmWXConfig::TfrmWXConfig(QWidget *parent)
    : QDialog(parent)
    , m_logic(SettingsSide(), AgentStore())
{
    setObjectName(QStringLiteral("TfrmWXConfig"));
    setWindowTitle(tr("企业微信配置"));
    setModal(true);
    buildForm();
    setFixedSize(840, 430);
}

TfrmWXConfig::~TfrmWXConfig() = default;

void TfrmWXConfig::buildForm()
{
    auto *root = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    root->addWidget(m_pages, 1);

    auto *config = new QWidget(m_pages);
    auto *row = new QHBoxLayout(config);
    auto *left = new QVBoxLayout;
    _RzListView = new QTreeWidget(config);
    _RzListView->setObjectName(QStringLiteral("_RzListView"));
    _RzListView->setHeaderLabels({QString(), tr("企业ID"), tr("自建应用")});
    _RzListView->setRootIsDecorated(false);
    _RzListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _RzListView->header()->resizeSection(0, 36);
    _RzListView->header()->resizeSection(1, 150);
    _RzListView->header()->resizeSection(2, 159);
    left->addWidget(_RzListView, 1);
    auto *leftButtons = new QHBoxLayout;
    _AddAgent = new QPushButton(tr("添加应用配置"), config);
    _AddAgent->setObjectName(QStringLiteral("_AddAgent"));
    _DelAgent = new QPushButton(tr("删除应用配置"), config);
    _DelAgent->setObjectName(QStringLiteral("_DelAgent"));
    leftButtons->addWidget(_AddAgent);
    leftButtons->addWidget(_DelAgent);
    left->addLayout(leftButtons);
    row->addLayout(left, 5);

    auto *group = new QGroupBox(tr("当前自建应用:"), config);
    auto *form = new QFormLayout(group);
    m_agentChoice = new QComboBox(group);
    m_agentChoice->setObjectName(QStringLiteral("cboAgent"));
    m_agentChoice->setToolTip(tr("企业有多个自建应用时，选择发送消息所用的应用"));
    _agentid = new QLineEdit(group);
    _agentid->setObjectName(QStringLiteral("_agentid"));
    _agentid->setReadOnly(true);
    _agentname = new QLineEdit(group);
    _agentname->setObjectName(QStringLiteral("_agentname"));
    _agentname->setReadOnly(true);
    _corpid = new QLineEdit(group);
    _corpid->setObjectName(QStringLiteral("_corpid"));
    _corpsecret = new QLineEdit(group);
    _corpsecret->setObjectName(QStringLiteral("_corpsecret"));
    _corpsecret->setEchoMode(QLineEdit::Password);
    auto *reveal = new QToolButton(group);
    reveal->setObjectName(QStringLiteral("btnRevealSecret"));
    reveal->setText(tr("显示"));
    reveal->setToolTip(tr("按住显示凭证密钥"));
    // The secret is shown in clear text only while the button is held down.
    connect(reveal, &QToolButton::pressed, this, [this] { _corpsecret->setEchoMode(QLineEdit::Normal); });
    connect(reveal, &QToolButton::released, this, [this] { _corpsecret->setEchoMode(QLineEdit::Password); });
    auto *secretRow = new QHBoxLayout;
    secretRow->addWidget(_corpsecret, 1);
    secretRow->addWidget(reveal);
    _access_token = new QPlainTextEdit(group);
    _access_token->setObjectName(QStringLiteral("_access_token"));
    _access_token->setReadOnly(true);
    _access_token->setFixedHeight(64);
    _GetAccessToken = new QPushButton(tr("获取企业微信凭证授权(AccessToken)"), group);
    _GetAccessToken->setObjectName(QStringLiteral("_GetAccessToken"));
    form->addRow(tr("发送所用应用:"), m_agentChoice);
    form->addRow(tr("应用ID(AgentId):"), _agentid);
    form->addRow(tr("应用名称:"), _agentname);
    form->addRow(tr("企业ID(CorpID):"), _corpid);
    form->addRow(tr("凭证密钥(Secret):"), secretRow);
    form->addRow(tr("凭证(AccessToken):"), _access_token);
    form->addRow(QString(), _GetAccessToken);
    auto *links = new QHBoxLayout;
    const QList<QPair<QString, QString>> linkTargets {
        {tr("如何填写企业微信配置?"),
         QStringLiteral("https://developer.work.weixin.qq.com/document/path/90665")},
        {tr("访问企业微信后台管理"), QStringLiteral("https://work.weixin.qq.com/wework_admin/frame")},
        {tr("了解企业微信限制说明"),
         QStringLiteral("https://developer.work.weixin.qq.com/document/path/90312")}};
    for (const auto &[text, url] : linkTargets) {
        // The caption is HTML-escaped because it goes into a rich-text link label.
        auto *l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url, text.toHtmlEscaped()), group);
        l->setOpenExternalLinks(true);
        links->addWidget(l);
    }
    form->addRow(links);
    m_customerContact = new QCheckBox(tr("启用客户联系功能"), group);
    m_customerContact->setObjectName(QStringLiteral("chkCustomerContact"));
    // The checkbox stays hidden; the code below sets and enables it, and its state decides whether
    // follow users are loaded.
    m_customerContact->hide();
    row->addWidget(group, 4);
    m_pages->addTab(config, tr("企业微信配置"));
    m_pages->addTab(buildCustomerPage(), tr("客户联系配置"));
    // The customer contact tab starts hidden.
    m_pages->setTabVisible(1, false);

    auto *bottom = new QHBoxLayout;
    panel_expires = new QLabel(tr(" 就绪"), this);
    panel_expires->setObjectName(QStringLiteral("panel_expires"));
    panel_expires->setFrameShape(QFrame::StyledPanel);
    _Cancel = new QPushButton(tr("退出(&C)"), this);
    _Cancel->setObjectName(QStringLiteral("_Cancel"));
    bottom->addWidget(panel_expires, 1);
    bottom->addWidget(_Cancel);
    root->addLayout(bottom);

    connect(_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_AddAgent, &QPushButton::clicked, this, Guarded([this] { _AddAgentClick(); }));
    connect(_DelAgent, &QPushButton::clicked, this, Guarded([this] { _DelAgentClick(); }));
    connect(_GetAccessToken, &QPushButton::clicked, this, Guarded([this] { _GetAccessTokenClick(); }));
    // activated fires only for a choice the user makes, not for the setCurrentIndex call in
    // fillAgentChoice, so refilling the combo does not call agentChosen again.
    connect(m_agentChoice, &QComboBox::activated, this, Guarded([this](int index) { agentChosen(index); }));
    // currentItemChanged also fires when buildList clears the list, with a null item that
    // rowSelected ignores, and again when buildList selects the default row.
    connect(_RzListView, &QTreeWidget::currentItemChanged, this,
            Guarded([this](QTreeWidgetItem *item, QTreeWidgetItem *) { rowSelected(item); }));
}

QWidget *TfrmWXConfig::buildCustomerPage()
{
    auto *page = new QWidget(m_pages);
    auto *layout = new QGridLayout(page);
    m_availableLabel = new QLabel(page);
    m_chosenLabel = new QLabel(page);
    m_available = new QListWidget(page);
    m_available->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_chosen = new QListWidget(page);
    m_chosen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_find = new QLineEdit(page);
    m_find->setPlaceholderText(tr("查找"));
    auto *buttons = new QVBoxLayout;
    const QStringList captions {QStringLiteral(">"), QStringLiteral(">>"), QStringLiteral("<"),
                                QStringLiteral("<<")};
    QList<QPushButton *> moves;
    for (const QString &c : captions) {
        auto *b = new QPushButton(c, page);
        b->setFixedWidth(48);
        buttons->addWidget(b);
        moves << b;
    }
    buttons->addStretch();
    auto *reload = new QPushButton(tr("重新获取列表"), page);
    layout->addWidget(m_availableLabel, 0, 0);
    layout->addWidget(m_chosenLabel, 0, 2);
    layout->addWidget(m_available, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(m_chosen, 1, 2);
    layout->addWidget(m_find, 2, 0);
    layout->addWidget(reload, 2, 2);
    // Collects the texts of the selected entries; FollowUsers receives these texts to choose or
    // unchoose.
    auto selected = [](QListWidget *list) {
        QStringList out;
        for (QListWidgetItem *i : list->selectedItems())
            out << i->text();
        return out;
    };
    // Each of the four move buttons changes the stored choice through FollowUsers and then reloads
    // both lists from it, so the lists show what was stored.
    connect(moves[0], &QPushButton::clicked, this, Guarded([=, this] {
                FollowUsers::choose(CurrentCorp().CorpId, selected(m_available));
                reloadFollowUsers();
            }));
    connect(moves[1], &QPushButton::clicked, this, Guarded([this] {
                FollowUsers::chooseAll(CurrentCorp().CorpId);
                reloadFollowUsers();
            }));
    connect(moves[2], &QPushButton::clicked, this, Guarded([=, this] {
                FollowUsers::unchoose(CurrentCorp().CorpId, selected(m_chosen));
                reloadFollowUsers();
            }));
    connect(moves[3], &QPushButton::clicked, this, Guarded([this] {
                FollowUsers::unchooseAll(CurrentCorp().CorpId);
                reloadFollowUsers();
            }));
    connect(reload, &QPushButton::clicked, this, Guarded([this] {
                if (!Prompt::instance().question(tr("提示"), tr("是否重新获取列表？")))
                    return;
                // Refetching needs a token, so it is refused until one has been obtained.
                if (CurrentCorp().AccessToken.isEmpty()) {
                    Prompt::instance().warning(tr("提示"), tr("请选获取[企业微信]授权凭证(AccessToken)"));
                    return;
                }
                refetchFollowUsers();
            }));
    connect(m_find, &QLineEdit::returnPressed, this, [this] {
        const QString text = m_find->text().trimmed();
        const int n = m_available->count();
        // The search starts after m_findRow and wraps, checking the previous match last. With 4
        // entries and m_findRow -1 it tries 0, 1, 2, 3; with m_findRow 2 it tries 3, 0, 1, 2. An
        // empty text or list runs no search.
        for (int k = 1; k <= n && !text.isEmpty(); ++k) {
            const int r = (m_findRow + k) % n;
            if (m_available->item(r)->text().contains(text, Qt::CaseInsensitive)) {
                m_findRow = r;
                m_available->setCurrentRow(r);
                return;
            }
        }
    });
    return page;
}

void TfrmWXConfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    for (QLineEdit *e : {_agentid, _agentname, _corpid, _corpsecret})
        e->clear();
    _access_token->clear();
    panel_expires->setText(tr(" 就绪"));
    // The form is filled 500 later through Clock, after the cleared dialog is already shown.
    Clock::instance().singleShot(500, this, Guarded([this] { fillFromCurrent(); }));
}

void TfrmWXConfig::fillFromCurrent()
{
    const TWXCORPData &c = CurrentCorp();
    _corpid->setText(c.CorpId);
    _corpsecret->setText(c.CorpSecret);
    _access_token->setPlainText(c.AccessToken);
    _agentid->setText(c.AgentId);
    // Only the value 1 counts as customer contact switched on.
    m_customerContact->setChecked(c.CustomerContact == 1);
    panel_expires->setText(WxConfigLogic::statusText());
    panel_expires->setToolTip(panel_expires->text());
    // Building the list can select the default row, which overwrites these fields through
    // rowSelected with that row's stored values.
    buildList(c.CorpId, c.AgentId);
}

void TfrmWXConfig::buildList(const QString &corpId, const QString &agentId)
{
    _RzListView->clear();
    QTreeWidgetItem *marked = nullptr;
    for (const AgentRow &r : m_logic.rows()) {
        // The default row is the one whose corp ID and agent ID both equal the given ones. If
        // several rows match, the last one becomes current.
        const bool isDefault = r.corpId == corpId && r.agentId == agentId;
        auto *item = new QTreeWidgetItem(_RzListView);
        item->setText(0, isDefault ? tr("默认") : QString());
        item->setText(SubCorpId, r.corpId);
        item->setText(SubAgent, r.agentId + QLatin1Char('.') + r.name);
        item->setData(0, kRowRole,
                      QVariantList {r.corpId, r.agentId, r.name, r.corpSecret, r.accessToken, r.uniqid});
        if (isDefault)
            marked = item;
    }
    if (marked) {
        // The name comes from the row's stored data, since fillFromCurrent does not set it.
        _agentname->setText(marked->data(0, kRowRole).toList().value(2).toString());
        _RzListView->setCurrentItem(marked);
    }
    fillAgentChoice();
    // Follow users are reloaded only when customer contact is on.
    if (m_customerContact->isChecked())
        reloadFollowUsers();
}

void TfrmWXConfig::fillAgentChoice()
{
    const TWXCORPData &c = CurrentCorp();
    m_agentChoice->clear();
    // Lists the agents known for the current corp ID and secret, with the agent ID as item data.
    for (const AgentRow &a : m_logic.agentsOf(c.CorpId, c.CorpSecret))
        m_agentChoice->addItem(a.agentId + QLatin1Char(' ') + a.name, a.agentId);
    // findData gives -1 when the current agent is not listed, which leaves no item selected. The
    // combo is disabled when it has no items.
    m_agentChoice->setCurrentIndex(m_agentChoice->findData(c.AgentId));
    m_agentChoice->setEnabled(m_agentChoice->count() > 0);
}

void TfrmWXConfig::agentChosen(int index)
{
    const QString agentId = m_agentChoice->itemData(index).toString();
    // An empty ID or a refusal from chooseAgent shows a warning and refills the combo, which puts
    // the previous choice back.
    if (agentId.isEmpty() || !m_logic.chooseAgent(agentId)) {
        Prompt::instance().warning(tr("提示"), tr("该应用不在企业的应用列表中，请重新获取凭证授权."));
        fillAgentChoice();
        return;
    }
    // The list is rebuilt from CurrentCorp after the choice. The agent ID field is set afterwards,
    // so it shows the chosen agent even if selecting the default row wrote something else.
    buildList(CurrentCorp().CorpId, CurrentCorp().AgentId);
    _agentid->setText(agentId);
}

void TfrmWXConfig::rowSelected(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QVariantList v = item->data(0, kRowRole).toList();
    _corpid->setText(v.value(0).toString());
    _agentid->setText(v.value(1).toString());
    _agentname->setText(v.value(2).toString());
    _corpsecret->setText(v.value(3).toString());
    _access_token->setPlainText(v.value(4).toString());
    // Customer contact can be changed only on the default row, the one whose column 0 shows the
    // mark.
    m_customerContact->setEnabled(!item->text(0).isEmpty());
}

void TfrmWXConfig::_AddAgentClick()
{
    // This only clears the form for a new corp ID and secret; no list row is added here.
    for (QLineEdit *e : {_agentid, _agentname, _corpid, _corpsecret})
        e->clear();
    _access_token->clear();
    _corpid->setFocus();
}

void TfrmWXConfig::_DelAgentClick()
{
    QTreeWidgetItem *item = _RzListView->currentItem();
    if (!item) {
        Prompt::instance().warning(tr("提示"), tr("没有可删除的项"));
        return;
    }
    const QVariantList v = item->data(0, kRowRole).toList();
    if (!Prompt::instance().question(tr("提示"),
                                     tr("是否要删除选中的项?\r\n\r\n企业ID: ") + v.value(0).toString()
                                         + QStringLiteral("\r\n") + tr("自建应用: ") + item->text(SubAgent)))
        return;
    // The row is deleted in m_logic by its uniqid before the list item is removed.
    m_logic.deleteRow(v.value(5).toLongLong());
    const int index = _RzListView->indexOfTopLevelItem(item);
    delete item;
    // Selects the row above the deleted one, or the new first row: deleting row 3 selects row 2,
    // and deleting row 0 selects row 0.
    if (_RzListView->topLevelItemCount() > 0)
        _RzListView->setCurrentItem(_RzListView->topLevelItem(qMax(0, index - 1)));
}

void TfrmWXConfig::setControlsEnabled(bool enabled)
{
    // Locks the form while the token fetch runs and unlocks it afterwards.
    for (QWidget *w : std::initializer_list<QWidget *> {_corpid, _corpsecret, _GetAccessToken, _AddAgent,
                                                        _DelAgent, _RzListView, _Cancel, m_agentChoice})
        w->setEnabled(enabled);
}

void TfrmWXConfig::_GetAccessTokenClick()
{
    const QString corpId = _corpid->text().trimmed();
    const QString secret = _corpsecret->text().trimmed();
    WxConfigLogic::Field field = WxConfigLogic::Field::None;
    // checkInput returns a refusal text and names the field at fault. Focus goes to the corp ID
    // field for CorpId and to the secret field otherwise.
    if (const QString refusal = WxConfigLogic::checkInput(corpId, secret, &field); !refusal.isEmpty()) {
        Prompt::instance().warning(tr("提示"), refusal);
        (field == WxConfigLogic::Field::CorpId ? _corpid : _corpsecret)->setFocus();
        return;
    }
    if (!Prompt::instance().question(tr("提示"), tr("是否要获取企业微信凭证授权(AccessToken)？")))
        return;
    _access_token->clear();
    _GetAccessToken->setText(tr("正在获取中，请稍等..."));
    setControlsEnabled(false);
    try {
        const WxConfigLogic::FetchResult r = m_logic.fetch(corpId, secret, _agentid->text().trimmed());
        // Several applications and none asked for: the last was taken, which may not be the one
        // that sends (WeCom then answers 40056 to every message).
        const bool askToChoose = r.agentsOk && r.agents.size() > 1 && r.agentId != _agentid->text().trimmed();
        // Without a token the agent name is cleared. When the agent list was fetched, the form
        // shows the agent that fetch chose.
        if (!r.tokenOk)
            _agentname->clear();
        if (r.agentsOk) {
            _agentid->setText(r.agentId);
            _agentname->setText(r.agentName);
        }
        // Messages from fetch are shown in order, each as a warning or an information box.
        for (const WxConfigLogic::Message &m : r.messages) {
            if (m.kind == WxConfigLogic::Message::Warning)
                Prompt::instance().warning(tr("提示"), m.text);
            else
                Prompt::instance().information(tr("提示"), m.text);
        }
        _access_token->setPlainText(r.token);
        panel_expires->setText(r.status);
        panel_expires->setToolTip(r.status);
        // A new token also refetches the follow users when customer contact is on.
        if (r.tokenOk && m_customerContact->isChecked())
            refetchFollowUsers();
        if (askToChoose) {
            // The list is rebuilt before asking, so the agent combo already offers every agent.
            buildList(CurrentCorp().CorpId, CurrentCorp().AgentId);
            Prompt::instance().information(tr("提示"),
                                           tr("该企业有 %1 个自建应用，当前使用“%2 "
                                              "%3”。\r\n请在“发送所用应用”中选择发送消息所用的应用。")
                                               .arg(r.agents.size())
                                               .arg(r.agentId, r.agentName));
            m_agentChoice->setFocus();
        }
    } catch (const std::exception &e) {
        // A TextError supplies its own text; any other exception shows what() decoded from the
        // local 8-bit encoding.
        const auto *text = dynamic_cast<const TextError *>(&e);
        Prompt::instance().warning(tr("提示"), text ? text->text() : QString::fromLocal8Bit(e.what()));
        panel_expires->setText(tr(" 出错"));
    }
    // Runs after success or a caught exception: it unlocks the form, restores the button caption
    // and rebuilds the list from CurrentCorp.
    setControlsEnabled(true);
    _GetAccessToken->setText(tr("获取企业微信凭证授权(AccessToken)"));
    buildList(CurrentCorp().CorpId, CurrentCorp().AgentId);
}

void TfrmWXConfig::refetchFollowUsers()
{
    const TWXCORPData &c = CurrentCorp();
    // A non-empty result is an error text. Either way, the lists are reloaded from what is stored.
    const QString result = FollowUsers::refresh(c.ApiBase, c.CorpId, c.AccessToken);
    if (!result.isEmpty())
        Prompt::instance().warning(tr("提示"),
                                   tr("启用客户联系功能，但无法获取此功能相关数据.\r\n") + result);
    reloadFollowUsers();
}

void TfrmWXConfig::reloadFollowUsers()
{
    const QString corp = CurrentCorp().CorpId;
    const QStringList available = FollowUsers::available(corp);
    const QStringList chosen = FollowUsers::chosen(corp);
    m_available->clear();
    m_available->addItems(available);
    m_chosen->clear();
    m_chosen->addItems(chosen);
    m_availableLabel->setText(tr("可选(") + QString::number(available.size()) + QStringLiteral("):"));
    m_chosenLabel->setText(tr("已选定(") + QString::number(chosen.size()) + QStringLiteral("):"));
    // Setting -1 makes the next find on the customer page start at row 0.
    m_findRow = -1;
}
