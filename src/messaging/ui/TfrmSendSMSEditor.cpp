// The message editor half of the project view: its five pages, the toolbars, loading and reading
// the fields, the preview and the keyword commands.
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/Keywords.h"
#include "messaging/MessageEditor.h"
#include "messaging/ProjectSession.h"
#include "messaging/ui/RecipientListController.h"
#include "messaging/ui/SendSMSPages.h"
#include "messaging/ui/TfrmInsertKeword.h"
#include "messaging/ui/TfrmPictureView.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "ui_TfrmSendSMS.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const char *const kPageTitles[] = {QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(文本消息)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(图文消息)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(图文消息-HTML)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(图片消息)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(文件消息)")};
constexpr int kFieldLimit = 800;
constexpr int kHtmlLimit = 8000;

QPlainTextEdit *PlainField(const char *name, int limit, QWidget *parent)
{
    auto *e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // A paste can go past the limit; what is beyond it is cut at once, as a line edit would.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, limit] {
        const QString text = e->toPlainText();
        if (text.size() <= limit)
            return;
        QTextCursor c = e->textCursor();
        const int pos = qMin(c.position(), limit);
        e->setPlainText(text.left(limit));
        c = e->textCursor();
        c.setPosition(pos);
        e->setTextCursor(c);
    });
    return e;
}

QLineEdit *LineField(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(kFieldLimit);
    return e;
}

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void SetPlain(QPlainTextEdit *e, const QString &text)
{
    e->setPlainText(text);
}

// One list item per existing file: "name (size)", with the full path, name and size text; then
// one greyed item per tagged path that is not sent, with its reason.
void FillFileList(QListWidget *list, const QStringList &files, const QStringList &refused = {})
{
    list->clear();
    QFileIconProvider icons;
    for (const QString &path : files) {
        const QFileInfo info(path);
        const QString size = FileSizeText(info.exists() ? info.size() : -1);
        auto *item = new QListWidgetItem(icons.icon(info), info.fileName() + size, list);
        item->setData(Qt::UserRole, path);
        item->setData(Qt::UserRole + 1, info.fileName());
        item->setData(Qt::UserRole + 2, size);
        item->setToolTip(path);
    }
    for (const QString &r : refused) {
        auto *item = new QListWidgetItem(QCoreApplication::translate("TfrmSendSMS", "不发送: %1").arg(r), list);
        item->setFlags(Qt::NoItemFlags);
        item->setToolTip(item->text());
    }
}

void ShowPicture(QLabel *view, const QString &file)
{
    QPixmap pm;
    if (!file.isEmpty() && QFileInfo(file).isFile() && pm.load(file)) {
        view->setPixmap(pm.scaled(view->size().boundedTo(QSize(320, 320)), Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation));
    } else {
        view->setPixmap(QPixmap());
        view->setText(file.isEmpty()
                          ? QString()
                          : QCoreApplication::translate("TfrmSendSMS", "文件不存在或已被移走\r\n位置:")
                              + file);
    }
}
} // namespace

void PicturePanel::show(const QString &ref, bool addressesAllowed)
{
    reference = ref;
    view->setPixmap(QPixmap());
    view->setText(QString());
    view->setStyleSheet(QString());
    if (ref.isEmpty()) {
        box->setTitle(emptyCaption);
        return;
    }
    if (addressesAllowed && IsPictureAddress(ref)) {
        box->setTitle(QCoreApplication::translate("TfrmSendSMS", "[图片URL]:") + ref);
        return;
    }
    box->setTitle(emptyCaption);
    QPixmap pm;
    if (QFileInfo(ref).isFile() && pm.load(ref)) {
        view->setPixmap(pm.scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        view->setStyleSheet(QStringLiteral("color:#c0392b"));
        view->setText(QCoreApplication::translate("TfrmSendSMS", "图片文件不存在:\n") + ref);
    }
}

void PicturePanel::clear()
{
    show(QString(), false);
}

namespace {
PicturePanel MakePicturePanel(const char *name, const QString &caption, bool withUrl, QWidget *parent)
{
    PicturePanel pp;
    pp.emptyCaption = caption;
    pp.box = new QGroupBox(caption, parent);
    pp.box->setObjectName(QString::fromLatin1(name) + QStringLiteral("Panel"));
    pp.box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *row = new QHBoxLayout(pp.box);
    pp.view = new QLabel(pp.box);
    pp.view->setObjectName(QString::fromLatin1(name));
    pp.view->setFixedSize(200, 100);
    pp.view->setAlignment(Qt::AlignCenter);
    pp.view->setWordWrap(true);
    pp.view->setFrameShape(QFrame::StyledPanel);
    row->addWidget(pp.view, 0, Qt::AlignTop);
    pp.commands = new QWidget(pp.box);
    auto *buttons = new QVBoxLayout(pp.commands);
    buttons->setContentsMargins(0, 0, 0, 0);
    pp.choose = new QPushButton(QCoreApplication::translate("TfrmSendSMS", "选择图片..."), pp.commands);
    pp.remove = new QPushButton(QCoreApplication::translate("TfrmSendSMS", "删除图片"), pp.commands);
    buttons->addWidget(pp.choose);
    buttons->addWidget(pp.remove);
    if (withUrl) {
        pp.url = new QPushButton(QCoreApplication::translate("TfrmSendSMS", "指定图片URL"), pp.commands);
        buttons->addWidget(pp.url);
    }
    buttons->addStretch();
    row->addWidget(pp.commands);
    row->addStretch();
    return pp;
}
} // namespace

void TfrmSendSMS::buildEditor()
{
    p = std::make_unique<Pages>();
    ui->_PageTitle->setStyleSheet(QStringLiteral("font-weight:bold"));
    buildToolbars();
    buildTextPage();
    buildNewsPage();
    buildMPNewsPage();
    buildImagePage();
    buildFilePage();
    previewStateChanged(false);
    enablednews(false);
    ShowHide_RzToolbarSMS(false);
    connect(ui->_Prev, &QToolButton::clicked, this, Guarded([this] { PrevClick(); }));
}

void TfrmSendSMS::buildToolbars()
{
    const QStyle *st = style();
    QToolBar *bar = ui->_ToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    p->newMenu = new QMenu(this);
    p->newMenu->setObjectName(QStringLiteral("_PopupMenuNew"));
    static const struct
    {
        const char *name;
        const char *caption;
    } kinds[] = {{"_Text", QT_TR_NOOP("新建文本消息")},
                 {"_News", QT_TR_NOOP("新建图文消息")},
                 {"_MPNews", QT_TR_NOOP("新建图文消息(HTML)")},
                 {"_NImage", QT_TR_NOOP("新建图片消息")},
                 {"_NFile", QT_TR_NOOP("新建文件消息")}};
    for (int kind = 0; kind < 5; ++kind) {
        if (kind == 1 || kind == 3)
            p->newMenu->addSeparator();
        QAction *a = p->newMenu->addAction(tr(kinds[kind].caption));
        a->setObjectName(QString::fromLatin1(kinds[kind].name));
        a->setData(kind);
        connect(a, &QAction::triggered, this, Guarded([this, kind] { NewSMSClick(kind); }));
    }
    p->newSMS = new QToolButton(bar);
    p->newSMS->setObjectName(QStringLiteral("_NewSMS"));
    p->newSMS->setText(tr("新建消息"));
    p->newSMS->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    p->newSMS->setMenu(p->newMenu);
    p->newSMS->setPopupMode(QToolButton::InstantPopup);
    p->newSMS->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    p->newAction = bar->addWidget(p->newSMS);

    _PopupMenuOpen_SMS = new QMenu(this);
    _PopupMenuOpen_SMS->setObjectName(QStringLiteral("_PopupMenuOpen_SMS"));
    p->openSMS = new QToolButton(bar);
    p->openSMS->setObjectName(QStringLiteral("_OpenSMS"));
    p->openSMS->setText(tr("打开消息"));
    p->openSMS->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
    p->openSMS->setMenu(_PopupMenuOpen_SMS);
    p->openSMS->setPopupMode(QToolButton::InstantPopup);
    p->openSMS->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    p->openAction = bar->addWidget(p->openSMS);

    p->editSMS = bar->addAction(st->standardIcon(QStyle::SP_FileDialogDetailedView), tr("编辑消息"));
    p->editSMS->setObjectName(QStringLiteral("_EditSMS"));
    connect(p->editSMS, &QAction::triggered, this, Guarded([this] { EditSMSClick(); }));
    p->deleteSMS = bar->addAction(st->standardIcon(QStyle::SP_TrashIcon), tr("删除消息"));
    p->deleteSMS->setObjectName(QStringLiteral("_DeleteSMS"));
    connect(p->deleteSMS, &QAction::triggered, this, Guarded([this] { DeleteSMSClick(); }));
    p->cancel = bar->addAction(st->standardIcon(QStyle::SP_ArrowBack), tr("返回"));
    p->cancel->setObjectName(QStringLiteral("_Cancel"));
    p->cancel->setVisible(false);
    connect(p->cancel, &QAction::triggered, this, Guarded([this] { CancelClick(); }));

    QToolBar *keys = ui->RzToolbarSMS;
    keys->setToolButtonStyle(Qt::ToolButtonTextOnly);
    p->insertName = keys->addAction(tr("插入{收信人名称}"));
    p->insertName->setObjectName(QStringLiteral("RzToolButton10"));
    connect(p->insertName, &QAction::triggered, this, Guarded([this] { RzToolButton10Click(); }));
    p->insertExtra = keys->addAction(tr("插入{附加消息内容}"));
    p->insertExtra->setObjectName(QStringLiteral("RzToolButton9"));
    connect(p->insertExtra, &QAction::triggered, this, Guarded([this] { RzToolButton9Click(); }));
    p->customKeyword = keys->addAction(tr("插入自定义关键字"));
    p->customKeyword->setObjectName(QStringLiteral("_CustomKeyword"));
    connect(p->customKeyword, &QAction::triggered, this, Guarded([this] { _CustomKeywordClick(); }));
    keys->addSeparator();
    p->clear = keys->addAction(st->standardIcon(QStyle::SP_DialogResetButton), tr("清空消息内容"));
    p->clear->setObjectName(QStringLiteral("RzToolButton_Clear"));
    connect(p->clear, &QAction::triggered, this, Guarded([this] { RzToolButton_ClearClick(); }));
    // The keyword buttons keep their text: in a narrow window they go to the extension menu.
    for (QToolButton *b : keys->findChildren<QToolButton *>())
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TfrmSendSMS::watchField(QWidget *field)
{
    field->installEventFilter(this);
    if (auto *e = qobject_cast<QPlainTextEdit *>(field))
        connect(e, &QPlainTextEdit::textChanged, this, &TfrmSendSMS::changed);
    else if (auto *l = qobject_cast<QLineEdit *>(field))
        connect(l, &QLineEdit::textChanged, this, &TfrmSendSMS::changed);
}

void TfrmSendSMS::changed()
{
    if (!p->loading && !m_editor->isPreview())
        m_editor->setModified();
}

bool TfrmSendSMS::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->_ListWaiting && event->type() == QEvent::Resize)
        placePanels();
    if (event->type() == QEvent::FocusIn)
        p->focusField = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::MouseButtonDblClick) {
        RunGuarded([&] {
            if (watched == p->pic.view && p->pic.commands->isVisible())
                p->pic.choose->click();
            else if (watched == p->imageResult && !p->imageResultFile.isEmpty())
                TfrmPictureView::showPicture(p->imageResultFile, this);
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmSendSMS::buildTextPage()
{
    auto *layout = new QVBoxLayout(ui->TabSheetText);
    layout->setContentsMargins(4, 4, 4, 4);
    p->smsText = PlainField("_SMSText", kFieldLimit, ui->TabSheetText);
    layout->addWidget(p->smsText);
    watchField(p->smsText);
}

void TfrmSendSMS::buildNewsPage()
{
    QWidget *page = ui->TabSheetNews;
    auto *form = new QFormLayout(page);
    form->setContentsMargins(4, 4, 4, 4);
    p->title = LineField("_title", page);
    form->addRow(Caption(tr("标题(64字):"), page), p->title);

    p->pic = MakePicturePanel("_pic", tr("图片链接(推荐大图 640*320,小图 80*80)"), true, page);
    p->pic.view->installEventFilter(this);
    form->addRow(p->pic.box);
    connect(p->pic.choose, &QPushButton::clicked, this, Guarded([this] {
                if (const auto file = m_editor->choosePicture(Prompt::instance())) {
                    p->pic.show(*file, false);
                    p->pic.box->setTitle(file->isEmpty() ? p->pic.emptyCaption : QString());
                }
            }));
    connect(p->pic.remove, &QPushButton::clicked, this, Guarded([this] {
                p->pic.clear();
                m_editor->setModified();
            }));
    connect(p->pic.url, &QPushButton::clicked, this, Guarded([this] {
                if (const auto url = m_editor->askPictureUrl(Prompt::instance()))
                    p->pic.show(*url, true);
            }));

    auto *urlRow = new QHBoxLayout;
    p->urlButton = new QToolButton(page);
    p->urlButton->setObjectName(QStringLiteral("_urlButton"));
    p->urlButton->setText(tr("链接地址:"));
    p->urlMenu = new QMenu(p->urlButton);
    p->urlMenu->setObjectName(QStringLiteral("PopupMenuUrl"));
    const QStringList styles = MessageEditor::linkStyleCaptions();
    for (int i = 0; i < styles.size(); ++i) {
        if (i == styles.size() - 1)
            p->urlMenu->addSeparator();
        connect(p->urlMenu->addAction(styles.at(i)), &QAction::triggered, this, Guarded([this, i] {
                    if (const auto url = m_editor->linkStyle(i, Prompt::instance()))
                        p->url->setText(*url);
                }));
    }
    p->url = LineField("_url", page);
    urlRow->addWidget(p->url, 1);
    urlRow->addWidget(new QLabel(tr("链接长度:"), page));
    p->urlMaxLen = new QSpinBox(page);
    p->urlMaxLen->setObjectName(QStringLiteral("_urlMaxLen"));
    p->urlMaxLen->setRange(200, 9999);
    p->urlMaxLen->setValue(500);
    urlRow->addWidget(p->urlMaxLen);
    form->addRow(p->urlButton, urlRow);
    connect(p->urlMaxLen, &QSpinBox::valueChanged, this, Guarded([this](int value) {
                if (!p->loading)
                    m_editor->setMaxLinkLength(value);
            }));

    p->chkdescription = new QCheckBox(tr("指定摘要"), page);
    p->chkdescription->setObjectName(QStringLiteral("chkdescription"));
    form->addRow(QString(), p->chkdescription);
    p->description = PlainField("_description", kFieldLimit, page);
    p->description->setMaximumHeight(70);
    p->descriptionPanel = p->description;
    form->addRow(Caption(tr("摘要(512字):"), page), p->description);
    connect(p->chkdescription, &QCheckBox::toggled, this, [this](bool on) {
        p->description->setEnabled(on);
        changed();
    });
    p->body = PlainField("_body", kFieldLimit, page);
    form->addRow(Caption(tr("正文(512字):"), page), p->body);
    for (QWidget *w : {static_cast<QWidget *>(p->title), static_cast<QWidget *>(p->url),
                       static_cast<QWidget *>(p->description), static_cast<QWidget *>(p->body)})
        watchField(w);
}

void TfrmSendSMS::buildMPNewsPage()
{
    QWidget *page = ui->TabSheetMPNews;
    auto *form = new QFormLayout(page);
    form->setContentsMargins(4, 4, 4, 4);
    p->mpTitle = LineField("_mpTitle", page);
    form->addRow(Caption(tr("标题(64字):"), page), p->mpTitle);
    p->picMp = MakePicturePanel("_pic_mp", tr("封面图片 推荐尺寸 900象素x500象素"), false, page);
    form->addRow(p->picMp.box);
    connect(p->picMp.choose, &QPushButton::clicked, this, Guarded([this] {
                if (const auto file = m_editor->choosePicture(Prompt::instance())) {
                    p->picMp.show(*file, false);
                    p->picMp.box->setTitle(file->isEmpty() ? p->picMp.emptyCaption : QString());
                }
            }));
    connect(p->picMp.remove, &QPushButton::clicked, this, Guarded([this] {
                p->picMp.clear();
                m_editor->setModified();
            }));
    p->mpAuthor = LineField("_mpAuthor", page);
    form->addRow(Caption(tr("作者(8字):"), page), p->mpAuthor);
    p->mpSource = LineField("_mpContent_source_url", page);
    form->addRow(Caption(tr("原文链接:"), page), p->mpSource);
    p->mpDigest = PlainField("_mpDigest", kFieldLimit, page);
    p->mpDigest->setMaximumHeight(60);
    form->addRow(Caption(tr("摘要(120字):"), page), p->mpDigest);
    p->mpTPL = new QComboBox(page);
    p->mpTPL->setObjectName(QStringLiteral("_mpTPL"));
    p->mpTPL->addItems({tr("文本格式"), tr("列表格式"), tr("表格格式-1"), tr("表格格式-2")});
    form->addRow(Caption(tr("正文格式:"), page), p->mpTPL);
    connect(p->mpTPL, &QComboBox::currentIndexChanged, this, &TfrmSendSMS::changed);
    p->mpContent = PlainField("_mpContent", kHtmlLimit, page);
    form->addRow(Caption(tr("正文(HTML):"), page), p->mpContent);
    for (QWidget *w : {static_cast<QWidget *>(p->mpTitle), static_cast<QWidget *>(p->mpAuthor),
                       static_cast<QWidget *>(p->mpSource), static_cast<QWidget *>(p->mpDigest),
                       static_cast<QWidget *>(p->mpContent)})
        watchField(w);
}

void TfrmSendSMS::buildImagePage()
{
    QWidget *page = ui->TabSheetImage;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("图片类型:"), page));
    p->imageType = new QComboBox(page);
    p->imageType->setObjectName(QStringLiteral("cmbImageType"));
    p->imageType->addItems({tr("文本转图片"), tr("指定图片"), tr("向导图片")});
    typeRow->addWidget(p->imageType);
    p->imageOptions = new QWidget(page);
    auto *options = new QHBoxLayout(p->imageOptions);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(new QLabel(tr("样式:"), p->imageOptions));
    p->imageStyle = new QComboBox(p->imageOptions);
    p->imageStyle->setObjectName(QStringLiteral("cmbImageStyle"));
    p->imageStyle->addItems({tr("列表样式"), tr("正文样式")});
    options->addWidget(p->imageStyle);
    options->addWidget(new QLabel(tr("标题:"), p->imageOptions));
    p->imageTitle = LineField("_imageTitle", p->imageOptions);
    options->addWidget(p->imageTitle, 1);
    typeRow->addWidget(p->imageOptions, 1);
    layout->addLayout(typeRow);

    p->imageBG = MakePicturePanel("ImageBG", tr("背景图片:"), false, page);
    layout->addWidget(p->imageBG.box);
    connect(p->imageBG.choose, &QPushButton::clicked, this, Guarded([this] {
                if (const auto file = m_editor->choosePicture(Prompt::instance()))
                    p->imageBG.show(*file, false);
            }));
    connect(p->imageBG.remove, &QPushButton::clicked, this, Guarded([this] {
                p->imageBG.clear();
                m_editor->setModified();
            }));

    p->imageResultPanel = new QWidget(page);
    auto *result = new QHBoxLayout(p->imageResultPanel);
    result->setContentsMargins(0, 0, 0, 0);
    p->imageResult = new QLabel(p->imageResultPanel);
    p->imageResult->setObjectName(QStringLiteral("imageResult"));
    p->imageResult->setMinimumSize(240, 200);
    p->imageResult->setAlignment(Qt::AlignCenter);
    p->imageResult->setWordWrap(true);
    p->imageResult->setFrameShape(QFrame::StyledPanel);
    p->imageResult->setToolTip(tr("双击查看原图"));
    p->imageResult->installEventFilter(this);
    result->addWidget(p->imageResult, 1);
    p->pictures = new QListWidget(p->imageResultPanel);
    p->pictures->setObjectName(QStringLiteral("_Pictures"));
    p->pictures->setMaximumWidth(220);
    result->addWidget(p->pictures);
    layout->addWidget(p->imageResultPanel, 1);
    connect(p->pictures, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (!item)
            return;
        p->imageResultFile = item->data(Qt::UserRole).toString();
        ShowPicture(p->imageResult, p->imageResultFile);
    });

    layout->addWidget(new QLabel(tr("文字内容:"), page));
    p->pictureText = PlainField("_pictureText", kFieldLimit, page);
    layout->addWidget(p->pictureText, 1);
    watchField(p->imageTitle);
    watchField(p->pictureText);
    connect(p->imageType, &QComboBox::currentIndexChanged, this, Guarded([this] { cmbImageTypeChange(); }));
    connect(p->imageStyle, &QComboBox::currentIndexChanged, this, &TfrmSendSMS::changed);
}

void TfrmSendSMS::buildFilePage()
{
    QWidget *page = ui->TabSheetFile;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(tr("文字内容:"), page));
    p->attachmentsText = PlainField("_AttachmentsText", kFieldLimit, page);
    layout->addWidget(p->attachmentsText, 1);
    layout->addWidget(new QLabel(tr("附件:"), page));
    p->attachments = new QListWidget(page);
    p->attachments->setObjectName(QStringLiteral("_Attachments"));
    layout->addWidget(p->attachments, 1);
    watchField(p->attachmentsText);

    const auto selectedPath = [this] {
        QListWidgetItem *item = p->attachments->currentItem();
        return item ? item->data(Qt::UserRole).toString() : QString();
    };
    const auto open = [this, selectedPath] {
        const QString path = selectedPath();
        if (path.isEmpty())
            return;
        if (!QFileInfo::exists(path))
            Prompt::instance().warning(tr("提示"), tr("文件不存或或已被移走"));
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    auto *menu = new QMenu(p->attachments);
    connect(menu->addAction(tr("打开(&O)...")), &QAction::triggered, this, Guarded(open));
    connect(menu->addAction(tr("复制文件名(&C)")), &QAction::triggered, this, Guarded([this] {
                if (QListWidgetItem *item = p->attachments->currentItem())
                    QApplication::clipboard()->setText(item->data(Qt::UserRole + 1).toString());
            }));
    connect(menu->addAction(tr("打开文件位置(&I)")), &QAction::triggered, this, Guarded([selectedPath] {
                const QString path = selectedPath();
                if (!path.isEmpty())
                    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
            }));
    p->attachments->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(p->attachments, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->popup(p->attachments->viewport()->mapToGlobal(pos)); });
    connect(p->attachments, &QListWidget::itemDoubleClicked, this, Guarded(open));
}

void TfrmSendSMS::setPageTitle(bool preview)
{
    const int page = currentPage();
    QString title = tr(kPageTitles[page]);
    if (page == 2 && (preview || p->previewTitle))
        title = tr("消息内容(图文消息(HTML))");
    ui->_PageTitle->setText(preview ? tr("预览 - ") + title : title);
}

MessageFields TfrmSendSMS::pageFields() const
{
    MessageFields f;
    f.id = m_session.currentMessageId();
    f.msgType = currentPage();
    switch (MessageKind(f.msgType)) {
    case MessageKind::News:
        f.title = p->title->text();
        f.picurl = p->pic.reference;
        f.url = p->url->text();
        f.description = p->description->toPlainText();
        f.isdescription = p->chkdescription->isChecked() ? 1 : 0;
        f.content = p->body->toPlainText();
        break;
    case MessageKind::MPNews:
        f.title = p->mpTitle->text();
        f.picurl = p->picMp.reference;
        f.author = p->mpAuthor->text();
        f.url = p->mpSource->text();
        f.description = p->mpDigest->toPlainText();
        f.isdescription = p->mpTPL->currentIndex();
        f.content = p->mpContent->toPlainText();
        break;
    case MessageKind::Image:
        f.imageType = p->imageType->currentIndex();
        f.imageStyle = p->imageStyle->currentIndex();
        f.title = p->imageTitle->text();
        f.picurl = p->imageBG.reference;
        f.content = p->pictureText->toPlainText();
        break;
    case MessageKind::File:
        f.content = p->attachmentsText->toPlainText();
        break;
    default:
        f.content = p->smsText->toPlainText();
        break;
    }
    return f;
}

void TfrmSendSMS::showFields(const MessageFields &m)
{
    p->loading = true;
    const int page = qBound(0, m.msgType, 4);
    // The other pages are emptied so a kind never shows another message's leftovers.
    SetPlain(p->smsText, page == 0 ? m.content : QString());
    p->title->setText(page == 1 ? m.title : QString());
    p->url->setText(page == 1 ? m.url : QString());
    SetPlain(p->description, page == 1 ? m.description : QString());
    p->chkdescription->setChecked(page == 1 && m.isdescription != 0);
    p->description->setEnabled(p->chkdescription->isChecked());
    SetPlain(p->body, page == 1 ? m.content : QString());
    p->pic.show(page == 1 ? m.picurl : QString(), true);
    p->mpTitle->setText(page == 2 ? m.title : QString());
    p->mpAuthor->setText(page == 2 ? m.author : QString());
    p->mpSource->setText(page == 2 ? m.url : QString());
    SetPlain(p->mpDigest, page == 2 ? m.description : QString());
    p->mpTPL->setCurrentIndex(page == 2 ? qBound(0, m.isdescription, 3) : 0);
    SetPlain(p->mpContent, page == 2 ? m.content : QString());
    p->picMp.show(page == 2 ? m.picurl : QString(), false);
    p->imageType->setCurrentIndex(page == 3 ? m.imageType : 0);
    p->imageStyle->setCurrentIndex(page == 3 ? m.imageStyle : 0);
    p->imageTitle->setText(page == 3 ? m.title : QString());
    p->imageBG.show(page == 3 ? m.picurl : QString(), false);
    SetPlain(p->pictureText, page == 3 ? m.content : QString());
    SetPlain(p->attachmentsText, page == 4 ? m.content : QString());
    p->pictures->clear();
    p->attachments->clear();
    p->imageResult->clear();
    p->imageResultFile.clear();
    if (m_editor->isEditing() && page == 1 && !m.id)
        p->urlMaxLen->setValue(500);
    else
        p->urlMaxLen->setValue(m_editor->maxLinkLength());
    ui->_PageControl->setCurrentIndex(page);
    SetPanelImage_Visiable();
    setPageTitle(m_editor->isPreview());
    ShowHide_RzToolbarSMS(m_editor->isEditing());
    p->loading = false;
    if (m_editor->isEditing()) {
        QWidget *first = page == 1 ? static_cast<QWidget *>(p->title)
            : page == 2            ? static_cast<QWidget *>(p->mpTitle)
            : page == 0            ? static_cast<QWidget *>(p->smsText)
                                   : nullptr;
        if (first)
            first->setFocus();
    }
}

void TfrmSendSMS::enablednews(bool on)
{
    const QString white = on ? QStringLiteral("background:white") : QString();
    for (QLineEdit *e : {p->title, p->url, p->mpTitle, p->mpAuthor, p->mpSource, p->imageTitle}) {
        e->setReadOnly(!on);
        e->setStyleSheet(white);
    }
    for (QPlainTextEdit *e : {p->smsText, p->description, p->body, p->mpDigest, p->mpContent, p->pictureText,
                              p->attachmentsText}) {
        e->setReadOnly(!on);
        e->setStyleSheet(on ? QStringLiteral("QPlainTextEdit{background:white}") : QString());
    }
    p->pic.commands->setVisible(on);
    p->picMp.commands->setVisible(on);
    p->imageBG.commands->setVisible(on);
    p->chkdescription->setEnabled(on);
    p->urlMaxLen->setEnabled(on);
    p->mpTPL->setEnabled(on);
    p->imageType->setEnabled(on);
    p->imageStyle->setEnabled(on);
    // The link styles are offered only while the link can be edited.
    p->urlButton->setMenu(on ? p->urlMenu : nullptr);
    p->urlButton->setPopupMode(on ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
}

void TfrmSendSMS::ShowHide_RzToolbarSMS(bool on)
{
    const int page = currentPage();
    bool show = on;
    if (page == 3 && p->imageType->currentIndex() != 0)
        show = false;
    ui->RzToolbarSMS->setVisible(show);
    p->clear->setVisible(page == 0 || page == 1 || page == 4);
    if (page == 3)
        p->imageBG.box->setVisible(p->imageType->currentIndex() != 2 && !m_editor->isPreview());
}

void TfrmSendSMS::SetPanelImage_Visiable()
{
    static const char *const labels[] = {QT_TR_NOOP("背景图片:"), QT_TR_NOOP("指定图片:"),
                                         QT_TR_NOOP("向导图片:")};
    const int type = p->imageType->currentIndex();
    p->imageBG.emptyCaption = tr(labels[qBound(0, type, 2)]);
    p->imageBG.box->setTitle(p->imageBG.emptyCaption);
    p->imageOptions->setVisible(type == 0);
    p->pictures->setVisible(type == 2);
    p->imageBG.box->setVisible(type != 2 && !m_editor->isPreview());
    p->imageResultPanel->setVisible(m_editor->isPreview() || type == 2);
}

void TfrmSendSMS::cmbImageTypeChange()
{
    SetPanelImage_Visiable();
    if (m_editor->isEditing())
        ShowHide_RzToolbarSMS(true);
    changed();
}

void TfrmSendSMS::editingStateChanged(bool editing)
{
    p->newAction->setVisible(!editing);
    p->openAction->setVisible(!editing);
    p->deleteSMS->setVisible(!editing);
    p->cancel->setVisible(editing);
    p->editSMS->setText(editing ? tr("保存消息内容") : tr("编辑消息"));
    ui->_SendPanel->setVisible(!editing);
    enablednews(editing);
    ShowHide_RzToolbarSMS(editing);
    emit editingChanged(editing);
}

void TfrmSendSMS::NewSMSClick(int kind)
{
    if (m_editor->isPreview())
        m_editor->setPreview(false);
    m_editor->newMessage(kind);
}

void TfrmSendSMS::EditSMSClick()
{
    m_editor->editOrSave();
    if (currentPage() == 0)
        p->smsText->setFocus();
    else if (currentPage() == 1)
        p->title->setFocus();
}

void TfrmSendSMS::CancelClick()
{
    m_editor->leave(Prompt::instance());
}

void TfrmSendSMS::DeleteSMSClick()
{
    m_editor->deleteCurrent(Prompt::instance());
}

void TfrmSendSMS::RzToolButton_ClearClick()
{
    if (!m_editor->confirmClear(Prompt::instance()))
        return;
    switch (currentPage()) {
    case 0:
        p->smsText->clear();
        break;
    case 1:
        p->title->clear();
        p->pic.clear();
        p->url->clear();
        p->description->clear();
        p->body->clear();
        break;
    case 2:
        p->mpTitle->clear();
        p->picMp.clear();
        p->mpSource->clear();
        p->mpDigest->clear();
        p->mpContent->clear();
        break;
    case 4:
        p->attachmentsText->clear();
        break;
    default:
        break; // the image page is left as it is
    }
    m_editor->setModified();
}

void TfrmSendSMS::PrevClick()
{
    m_editor->setPreview(!m_editor->isPreview());
}

void TfrmSendSMS::CancelPrev()
{
    if (!m_editor->isPreview())
        return;
    const RecipientListModel *active = m_lists->activeList() == RecipientListModel::Kind::Pending
        ? m_session.pendingModel()
        : m_session.sentModel();
    if (active->rowCount() == 0)
        m_editor->setPreview(false);
}

void TfrmSendSMS::previewStateChanged(bool on)
{
    ui->_TitleBar->setStyleSheet(on ? QStringLiteral("#_TitleBar{background:#c8f0c8}")
                                    : QStringLiteral("#_TitleBar{background:#dfe8f6}"));
    ui->_Prev->setText(on ? tr("普通模式") : tr("预览模式"));
    ui->_ToolBar->setVisible(!on);
    p->previewTitle = !on && currentPage() == 2 && ui->_PageTitle->text().startsWith(tr("预览 - "));
    setPageTitle(on);
    if (on) {
        // The recipient selected in the active list, when there is one.
        const RecipientListModel::Kind kind = m_lists->activeList();
        const QList<int> rows = m_lists->selectedRows(kind);
        const RecipientListModel *m =
            kind == RecipientListModel::Kind::Pending ? m_session.pendingModel() : m_session.sentModel();
        if (rows.size() == 1)
            showPreviewCopy(m->item(rows.first()).id);
    } else {
        p->pictures->clear();
        p->attachments->clear();
    }
    SetPanelImage_Visiable();
}

void TfrmSendSMS::showPreviewCopy(int sendSmsId)
{
    QString name;
    for (const RecipientListModel *m : {m_session.pendingModel(), m_session.sentModel()}) {
        const int row = m->rowOfId(sendSmsId);
        if (row >= 0)
            name = m->item(row).name;
    }
    applyPreview(m_editor->previewFor(sendSmsId, name));
}

void TfrmSendSMS::applyPreview(const PreviewCopy &copy)
{
    p->loading = true;
    const MessageTemplates &t = copy.texts;
    switch (MessageKind(currentPage())) {
    case MessageKind::News:
        p->title->setText(t.title);
        p->url->setText(t.url);
        SetPlain(p->description, t.description);
        SetPlain(p->body, t.content);
        break;
    case MessageKind::MPNews:
        p->mpTitle->setText(t.title);
        p->mpAuthor->setText(t.author);
        p->mpSource->setText(t.sourceUrl);
        SetPlain(p->mpDigest, t.description);
        SetPlain(p->mpContent, t.content);
        break;
    case MessageKind::Image:
        if (p->imageType->currentIndex() == 0)
            p->imageTitle->setText(t.title);
        SetPlain(p->pictureText, t.content);
        FillFileList(p->pictures, copy.pictures, copy.refused);
        p->imageResultFile = copy.picture;
        ShowPicture(p->imageResult, copy.picture);
        if (!copy.pictures.isEmpty())
            p->pictures->setCurrentRow(0);
        break;
    case MessageKind::File:
        SetPlain(p->attachmentsText, t.content);
        FillFileList(p->attachments, copy.files, copy.refused);
        break;
    default:
        SetPlain(p->smsText, t.content);
        break;
    }
    p->loading = false;
}

void TfrmSendSMS::restoreTemplates(const MessageTemplates &t)
{
    PreviewCopy copy;
    copy.texts = t;
    applyPreview(copy);
    p->imageResult->clear();
    p->imageResultFile.clear();
}

void TfrmSendSMS::insertKeyword(const QString &keyword, bool anyField)
{
    QWidget *target = p->focusField;
    const int page = currentPage();
    if (!anyField) {
        if (page == 0)
            target = p->smsText;
        else if (page == 1 && target != p->body && target != p->title && target != p->url
                 && !(target == p->description && p->description->isEnabled()))
            target = nullptr;
    }
    // A field of another page is not where the user is writing.
    if (!target || !ui->_PageControl->widget(page)->isAncestorOf(target))
        return;
    if (auto *e = qobject_cast<QPlainTextEdit *>(target)) {
        if (e->isReadOnly())
            return;
        e->setFocus();
        e->insertPlainText(keyword);
    } else if (auto *l = qobject_cast<QLineEdit *>(target)) {
        if (l->isReadOnly())
            return;
        l->setFocus();
        l->insert(keyword);
    }
    m_editor->setModified();
}

void TfrmSendSMS::RzToolButton10Click()
{
    insertKeyword(Keywords::RecipientName, true);
}

void TfrmSendSMS::RzToolButton9Click()
{
    insertKeyword(Keywords::ExtraContent, false);
}

void TfrmSendSMS::_CustomKeywordClick()
{
    const RecipientListModel *pending = m_session.pendingModel();
    int source = 0;
    const QList<int> rows = m_lists->selectedRows(RecipientListModel::Kind::Pending);
    if (!rows.isEmpty())
        source = pending->item(rows.first()).id;
    else if (pending->rowCount())
        source = pending->item(0).id;
    const QStringList keys = m_editor->customKeywords(source, Prompt::instance());
    if (keys.isEmpty())
        return;
    TfrmInsertKeword dialog(keys, this);
    if (dialog.exec() == QDialog::Accepted)
        insertKeyword(dialog.keyword(), false);
}
