/*
 * Edits one template record in a modal dialog. setTemplate loads the record and its picture bytes,
 * edits to the fields and picture mark the record changed, and save validates with
 * TemplateStore::check before calling TemplateStore::save. Picture state is split three ways:
 * m_newPicture holds bytes chosen in this session, m_record.picUrl is the URL the record keeps,
 * and m_storedPicUrl is the URL last saved. The close action, the window frame and Escape all lead
 * to reject. reject offers to save unsaved changes and keeps the dialog open while
 * m_lastSaveFailed is set.
 */
#include "console/ui/TfrmTemplateModi.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmTemplateModi::TfrmTemplateModi(QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
    auto *root = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *saveAction = tools->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("保存"));
    saveAction->setObjectName(QStringLiteral("_Save"));
    QAction *closeAction = tools->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("关闭"));
    root->addWidget(tools);

    m_picturePanel = new QGroupBox(this);
    auto *pictureLayout = new QHBoxLayout(m_picturePanel);
    m_picture = new QLabel(m_picturePanel);
    m_picture->setObjectName(QStringLiteral("_picture"));
    m_picture->setFixedSize(240, 120);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAlignment(Qt::AlignCenter);
    auto *pictureButtons = new QVBoxLayout;
    auto *choose = new QPushButton(tr("选择图片..."), m_picturePanel);
    auto *remove = new QPushButton(tr("删除图片"), m_picturePanel);
    pictureButtons->addWidget(choose);
    pictureButtons->addWidget(remove);
    pictureButtons->addStretch();
    pictureLayout->addWidget(m_picture);
    pictureLayout->addLayout(pictureButtons);
    root->addWidget(m_picturePanel);

    auto *form = new QFormLayout;
    _name = new QLineEdit(this);
    _name->setObjectName(QStringLiteral("_name"));
    // Both line edits cap input at 800 characters.
    _name->setMaxLength(800);
    _url = new QLineEdit(this);
    _url->setObjectName(QStringLiteral("_url"));
    _url->setMaxLength(800);
    auto *links = new QToolButton(this);
    links->setObjectName(QStringLiteral("btnLinkTemplates"));
    links->setArrowType(Qt::DownArrow);
    links->setPopupMode(QToolButton::InstantPopup);
    auto *linkMenu = new QMenu(links);
    // Each entry pairs a menu caption with a URL pattern that replaces the link field's text when
    // chosen. The placeholders in the patterns are left for the user to fill in.
    const QList<QPair<QString, QString>> linkTemplates {
        {tr("列表样式链接地址(默认)"), QStringLiteral("http://域名:端口/tpl/index.aspx?id=[%s] ")},
        {tr("文章样式链接地址(tplArticle)"), QStringLiteral("http://域名:端口/tpl/tplArticle.aspx?id=%s")},
        {tr("表格样式链接地址(tplTable)"), QStringLiteral("http://域名:端口/tpl/tplTable.aspx?id=%s")},
        {tr("带权限验证链接"),
         QStringLiteral(
             "https://open.weixin.qq.com/connect/oauth2/authorize?appid=CORPID&redirect_uri=REDIRECT_URI"
             "&response_type=code&scope=SCOPE&state=STATE#wechat_redirect")}};
    for (const auto &[caption, link] : linkTemplates)
        linkMenu->addAction(caption, this, [this, link = link] { _url->setText(link); });
    links->setMenu(linkMenu);
    auto *urlRow = new QHBoxLayout;
    urlRow->addWidget(_url, 1);
    urlRow->addWidget(links);
    chkdescription = new QCheckBox(tr("指定摘要"), this);
    chkdescription->setObjectName(QStringLiteral("chkdescription"));
    _description = new QPlainTextEdit(this);
    _description->setObjectName(QStringLiteral("_description"));
    _description->setMaximumHeight(90);
    form->addRow(tr("模版名称"), _name);
    form->addRow(tr("链接地址:"), urlRow);
    form->addRow(chkdescription, _description);
    root->addLayout(form);

    connect(saveAction, &QAction::triggered, this, Guarded([this] { save(); }));
    connect(closeAction, &QAction::triggered, this, &QDialog::close);
    connect(choose, &QPushButton::clicked, this, Guarded([this] {
                const QString file = Prompt::instance().openFile(
                    tr("选择图片"), tr("图片文件 (*.jpg *.jpeg *.png *.gif *.bmp)"));
                if (!file.isEmpty())
                    choosePicture(file);
            }));
    connect(remove, &QPushButton::clicked, this, [this] { removePicture(); });
    // The name uses textEdited, which fires only when the user types. The URL uses textChanged, so
    // a link picked from the menu also marks the template changed.
    connect(_name, &QLineEdit::textEdited, this, [this] { markChanged(); });
    connect(_url, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(_description, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });
    connect(chkdescription, &QCheckBox::toggled, this, [this](bool on) {
        // Unchecking keeps the summary text but makes it read-only; the text still goes to check
        // and save, with hasDescription false.
        _description->setReadOnly(!on);
        markChanged();
    });
    resize(520, 440);
}

void TfrmTemplateModi::setTemplate(const TemplateRecord &r, const QByteArray &picture)
{
    m_record = r;
    // m_storedPicUrl keeps the URL saved on the server, while removePicture may clear
    // m_record.picUrl; save needs both.
    m_storedPicUrl = r.picUrl;
    m_newPicture.clear();
    setWindowTitle(r.id == 0 ? tr("新建模版") : tr("修改模版"));
    // These setText calls can fire the change signals, so m_changed is set only afterwards, and
    // loading a record does not count as an edit.
    _name->setText(r.name);
    _url->setText(r.url);
    chkdescription->setChecked(r.hasDescription);
    _description->setPlainText(r.description);
    _description->setReadOnly(!r.hasDescription);
    showPicture(picture);
    // A new template counts as changed until saved.
    m_changed = r.id == 0;
    m_lastSaveFailed = false;
}

void TfrmTemplateModi::showPicture(const QByteArray &bytes)
{
    QPixmap pixmap;
    // An empty array and bytes that do not load as an image both leave the label blank under the
    // recommendation title.
    if (!bytes.isEmpty() && pixmap.loadFromData(bytes)) {
        m_picture->setPixmap(pixmap.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_picturePanel->setTitle(tr("图片链接(大图 640*320,小图 80*80)"));
    } else {
        m_picture->clear();
        m_picturePanel->setTitle(tr("图片链接(推荐大图 640*320,小图 80*80)"));
    }
}

void TfrmTemplateModi::choosePicture(const QString &file)
{
    QByteArray bytes;
    const QString refusal = TemplateStore::readPicture(file, &bytes);
    if (!refusal.isEmpty()) {
        Prompt::instance().warning(tr("提示"), refusal);
        // Only a bad-format refusal also drops the current picture; other refusals leave it as it
        // was. The comparison is against the translated text, so it must match TemplateStore's
        // message exactly.
        if (refusal == tr("图片格式不正确."))
            removePicture();
        return;
    }
    m_newPicture = bytes;
    showPicture(bytes);
    markChanged();
}

void TfrmTemplateModi::removePicture()
{
    m_newPicture.clear();
    // Clearing picUrl on the record while keeping m_storedPicUrl lets save tell the server which
    // stored picture to drop.
    m_record.picUrl.clear();
    showPicture(QByteArray());
    markChanged();
}

bool TfrmTemplateModi::save()
{
    TemplateRecord r = m_record;
    r.name = _name->text();
    r.url = _url->text();
    r.hasDescription = chkdescription->isChecked();
    r.description = _description->toPlainText();
    // An empty text means the record passes. Otherwise focus goes to the field the refusal names,
    // and the summary gets focus for any other field.
    const TemplateStore::Refusal refusal = TemplateStore::check(r);
    if (!refusal.text.isEmpty()) {
        m_lastSaveFailed = true;
        Prompt::instance().warning(tr("提示"), refusal.text);
        if (refusal.field == TemplateStore::Field::Name)
            _name->setFocus();
        else if (refusal.field == TemplateStore::Field::Url)
            _url->setFocus();
        else
            _description->setFocus();
        return false;
    }
    QString error;
    // Set before the call so that a failure leaves it true; reject uses it to keep the dialog
    // open.
    m_lastSaveFailed = true;
    // The picture stored before, for the server to drop when replaced or removed.
    if (!TemplateStore::save(r, m_newPicture, m_storedPicUrl, &error)) {
        Prompt::instance().error(tr("提示"), error);
        return false;
    }
    m_lastSaveFailed = false;
    m_record = r;
    // After a successful save the record's URL becomes the stored picture and the pending bytes
    // are cleared, so a second save passes no new picture.
    m_storedPicUrl = r.picUrl;
    m_newPicture.clear();
    Prompt::instance().information(tr("提示"), tr("保存完成,请确定"));
    m_changed = false;
    return true;
}

void TfrmTemplateModi::closeEvent(QCloseEvent *event)
{
    // The close event is ignored and sent through reject, so the window's close button gets the
    // same save prompt as the close action and Escape.
    event->ignore();
    reject();
}

void TfrmTemplateModi::reject()
{
    RunGuarded([this] {
        // If the user declines the prompt, save is skipped, and the dialog then closes unless an
        // earlier save attempt had failed.
        if (m_changed && Prompt::instance().question(tr("提示"), tr("数据已被修改，是否保存?")))
            save();
        if (m_lastSaveFailed)
            return;
        // Ends with accept, not reject, so the caller's exec returns Accepted and
        // TfrmTemplateAdmin reloads its list even when nothing was saved.
        QDialog::accept();
    });
}
